// Script execution throughput: a level-load-like script of group.command
// lines with variables, against a registry of a few thousand commands.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"

namespace {

using namespace kelv::sarn;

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
        return count > 0 ? args[0] : std::string();
    }
};

constexpr int c_groups = 100;
constexpr int c_commandsPerGroup = 30;

void registerBenchCommands()
{
    static std::vector<std::unique_ptr<BenchCommand>> owned;
    if (!owned.empty())
        return;
    std::list<ConsoleObject*> list;
    for (int g = 0; g < c_groups; ++g) {
        for (int c = 0; c < c_commandsPerGroup; ++c) {
            const int kind = c % 3 == 0 ? c_COTProperty : c_COTMethod;
            owned.push_back(std::make_unique<BenchCommand>("BenchGroup" + std::to_string(g),
                                                           "command" + std::to_string(c), kind,
                                                           kind == c_COTProperty ? 1 : 4));
            list.push_back(owned.back().get());
        }
    }
    mainConsoleObjects.registerConsoleObjects(list);
}

// Object blocks as a level's object script writes them.
std::string levelScript(int objects, int& lineCount)
{
    std::string text = "var v_team = 1\nconst c_scale = 2.5\n";
    lineCount = 2;
    for (int i = 0; i < objects; ++i) {
        const std::string g = "BenchGroup" + std::to_string(i % c_groups);
        const std::string n = std::to_string(i);
        text += "rem object " + n + "\n";
        text += g + ".command1 object" + n + " v_team\n";
        text += g + ".command3 " + n + "/0/" + n + "\n";
        text += g + ".command4 \"a name with blanks\" c_scale 0 1\n";
        text += g + ".command6 v_team -> v_last\n";
        text += "v_team = " + std::to_string(i % 2 + 1) + "\n";
        lineCount += 6;
    }
    return text;
}

void BM_LevelScript(benchmark::State& state)
{
    registerBenchCommands();
    int lineCount = 0;
    const std::string script = levelScript(static_cast<int>(state.range(0)), lineCount);
    io::OldConsole console(true);
    // One checked pass first: a script whose lines fail would measure errors.
    console.incDepth();
    console.executeLine(script, io::Console::ignoredString_, false, false, false, false, true);
    console.decDepth();
    if (!console.getHistory().empty()) {
        state.SkipWithError(console.getHistory().front().c_str());
        return;
    }
    for (auto _ : state) {
        console.incDepth();
        std::string result;
        console.executeLine(script, result, false, false, false, true, true);
        console.decDepth();
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * lineCount,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelScript)->Arg(100)->Arg(1000);

} // namespace
