// Script execution throughput against a registry of 3,000 commands: plain
// command lines, the interpreter's fixed cost per line (goal: 3 million lines
// a second, the same from 1,000 to 100,000 lines), and a level-load-like
// script of command lines with variables.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"

using vhbench::g_allocations;

namespace {

using namespace kelv::sarn;

// A command that does next to no work, so the measured time is mostly the interpreter's own.
class BenchCommand : public ConsoleObjectBaseImpl {
public:
    BenchCommand(const std::string& group, const std::string& name, int kind, int maxArgs)
    {
        m_objectName = group;
        m_functionName = name;
        m_type = kind;
        m_access = endUserAccess;
        m_maxNoArgs = maxArgs;
    }
    bool isObjectActive() override { return true; }
    std::string execute(std::string* args, int count) override
    {
        m_noArgs = count;
        // Echoes the first argument, which gives a line with "->" a value to store. With no
        // arguments args is not touched.
        return count > 0 ? args[0] : std::string();
    }
};

constexpr int c_groups = 100;
constexpr int c_commandsPerGroup = 30;
constexpr double c_goalLinesPerSecond = 3e6;

// Commands 0, 3, 6 up to 27 are properties, 10 of the 30 in a group. The registry and the script
// writers must agree on this, since it decides how many arguments a line may carry.
bool isProperty(int command)
{
    return command % 3 == 0;
}

// Filled on the first call and shared by all later ones; a non-empty owned marks it as done. The
// registry gets plain pointers, so owned is declared first and, as a static, destroyed after it.
ConsoleObjects& benchRegistry()
{
    static std::vector<std::unique_ptr<BenchCommand>> owned;
    static ConsoleObjects registry;
    if (!owned.empty())
        return registry;
    std::list<ConsoleObject*> list;
    for (int g = 0; g < c_groups; ++g) {
        for (int c = 0; c < c_commandsPerGroup; ++c) {
            const int kind = isProperty(c) ? c_COTProperty : c_COTMethod;
            // A property takes one argument and a method up to four, as many as the longest line
            // of levelScript passes.
            owned.push_back(std::make_unique<BenchCommand>("BenchGroup" + std::to_string(g),
                                                           "command" + std::to_string(c), kind,
                                                           kind == c_COTProperty ? 1 : 4));
            list.push_back(owned.back().get());
        }
    }
    registry.registerConsoleObjects(list);
    return registry;
}

// Runs the script once unmeasured; false when a line of it failed.
bool checkedPass(benchmark::State& state, io::OldConsole& console, const std::string& script)
{
    console.incDepth();
    console.executeLine(script, io::Console::ignoredString_, false, false, false, false, true);
    console.decDepth();
    // An empty history is the sign of success, so the console must come in with nothing in it;
    // both callers pass one they have just constructed.
    if (console.getHistory().empty())
        return true;
    state.SkipWithError(console.getHistory().front().c_str());
    return false;
}

// Times the measured loop and counts its allocations; the report gives lines
// a second, that rate over the goal, and allocations a line.
class LineCounter {
public:
    // Construct it right before the loop, after checkedPass, so that the script's building and the
    // unmeasured run are not counted.
    LineCounter() : m_allocations(g_allocations.load()), m_start(std::chrono::steady_clock::now()) {}

    void report(benchmark::State& state, int lineCount) const
    {
        // The clock is read before anything else, so filling in the counters is not timed.
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
        const double lines = static_cast<double>(state.iterations()) * lineCount;
        // For example, 300 iterations of a 10,000-line script in one second are 3 million lines a
        // second, and "of goal" reads 1.
        const double perSecond = lines / elapsed.count();
        state.counters["lines/s"] = perSecond;
        state.counters["of goal"] = perSecond / c_goalLinesPerSecond;
        state.counters["allocs/line"] = static_cast<double>(g_allocations.load() - m_allocations) / lines;
    }

private:
    // Declared before m_start and therefore initialized before it: the count is taken first and
    // the clock starts last.
    std::uint64_t m_allocations;
    std::chrono::steady_clock::time_point m_start;
};

// Group and command spread over the whole registry; properties get one
// argument, methods two.
std::string plainLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        // 37 shares no factor with 100, nor 11 with 30, so every group comes up within 100 lines
        // and every command within 30.
        const int g = (i * 37) % c_groups;
        const int c = (i * 11) % c_commandsPerGroup;
        text += "BenchGroup";
        text += std::to_string(g);
        text += ".command";
        text += std::to_string(c);
        text += isProperty(c) ? " " : " a";
        text += std::to_string(isProperty(c) ? i % 100 : i % 10);
        text += isProperty(c) ? "\n" : " b\n";
    }
    return text;
}

void BM_PlainCommandLines(benchmark::State& state)
{
    const int lineCount = static_cast<int>(state.range(0));
    const std::string script = plainLines(lineCount);
    io::OldConsole console(true, benchRegistry());
    if (!checkedPass(state, console, script))
        return;
    const LineCounter counter;
    for (auto _ : state)
        console.executeLine(script, io::Console::ignoredString_, false, false, false, false, true);
    counter.report(state, lineCount);
}
BENCHMARK(BM_PlainCommandLines)->Arg(1000)->Arg(10000)->Arg(100000);

// Object blocks as a level's object script writes them.
std::string levelScript(int objects, int& lineCount)
{
    std::string text = "var v_team = 1\nconst c_scale = 2.5\n";
    // Counts the two declarations above; each object then adds six lines, the rem line included,
    // so 100 objects make 602. Keep it in step with the text, as the reported rates depend on it.
    lineCount = 2;
    for (int i = 0; i < objects; ++i) {
        const std::string g = "BenchGroup" + std::to_string(i % c_groups);
        const std::string n = std::to_string(i);
        text += "rem object " + n + "\n";
        text += g + ".command1 object" + n + " v_team\n";
        text += g + ".command3 " + n + "/0/" + n + "\n";
        // The quoted name is a single argument, which brings this method to its limit of four.
        text += g + ".command4 \"a name with blanks\" c_scale 0 1\n";
        text += g + ".command6 v_team -> v_last\n";
        // Alternates between 1 and 2, so v_team is assigned again between its uses by successive
        // objects.
        text += "v_team = " + std::to_string(i % 2 + 1) + "\n";
        lineCount += 6;
    }
    return text;
}

void BM_LevelScript(benchmark::State& state)
{
    int lineCount = 0;
    const std::string script = levelScript(static_cast<int>(state.range(0)), lineCount);
    io::OldConsole console(true, benchRegistry());
    if (!checkedPass(state, console, script))
        return;
    const LineCounter counter;
    for (auto _ : state) {
        // Every pass runs the two declarations again. The depth is raised and lowered around it,
        // as in checkedPass, so each pass starts at the same depth.
        console.incDepth();
        std::string result;
        console.executeLine(script, result, false, false, false, true, true);
        console.decDepth();
        benchmark::DoNotOptimize(result);
    }
    counter.report(state, lineCount);
}
BENCHMARK(BM_LevelScript)->Arg(100)->Arg(1000);

} // namespace
