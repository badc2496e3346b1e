// Descriptor lookup and execution per command line, against a registry of a
// few thousand generated descriptors.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"

using namespace kelv::sarn;
using namespace kelv::sarn::cmd;

namespace {

struct Settings {
    int count = 0;
    float ratio = 0;
    std::string name;
    Vec3 pos;
};

Settings g_settings;
// onSettings holds this function's address, so every property in all 400 groups reads and writes
// the one g_settings.
Settings* settings() { return &g_settings; }
const Target<Settings> onSettings{"settings", &settings};

constexpr int c_groups = 400; // ten commands each

struct Registry {
    ConsoleObjects objects;
    // Adding to the end of a deque leaves its existing elements where they are, so each c_str()
    // taken while building stays valid. A vector would move the strings as it grew, and short ones
    // keep their characters inside the object itself.
    std::deque<std::string> texts; // names outlive the descriptors that point at them
    // The unique_ptr keeps each CommandList at one address while this vector grows.
    std::vector<std::unique_ptr<CommandList>> lists;

    Registry()
    {
        for (int g = 0; g < c_groups; ++g) {
            const char* group = texts.emplace_back("Group" + std::to_string(g)).c_str();
            // Each call stores a fresh copy, so groups share no name pointers: one group name and
            // ten command names per pass, 4,400 strings in all.
            auto name = [&](const char* base) { return texts.emplace_back(std::string(base)).c_str(); };
            lists.push_back(std::make_unique<CommandList>(std::initializer_list<CommandRow>{
                cmd::group(group, fullAccess),
                property<"int">(name("count"), Dynamic, onSettings, field(&Settings::count)),
                property<"float">(name("ratio"), Dynamic, onSettings, field(&Settings::ratio)),
                property<"std::string">(name("name"), Dynamic, onSettings, field(&Settings::name)),
                property<"Vec3">(name("pos"), Dynamic, onSettings, field(&Settings::pos)),
                readOnly<"int">(name("doubled"), Static, onSettings, [](Settings& s) { return 2 * s.count; }),
                method<"int", "int", "int">(name("add"), Static, always, [](int a, int b) { return a + b; }),
                method<"void", "std::string">(name("echo"), Static, always, [](const std::string&) {}),
                method<"float", "float">(name("half"), Static, always, [](float f) { return f / 2; }),
                method<"bool", "bool">(name("not"), Static, always, [](bool b) { return !b; }),
                method<"std::string", "std::string", "int">(name("pad"), Static, always,
                                                            [](const std::string& s, int) { return s; }),
            }));
            objects.registerConsoleObjects(lists.back()->list());
        }
    }
};

Registry& registry()
{
    // Built on the first call. The benchmarks call registry() ahead of their timed loops so that
    // this construction is not measured.
    static Registry r;
    return r;
}

// Splits "Group.command a b" as the interpreter would, looks the command up and runs it.
std::string runLine(const std::string& line)
{
    // The line must not be empty, as words[0] is read unchecked. Two spaces in a row yield an
    // empty word, while a single trailing space adds none.
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = line.find(' ', at);
        // For "Group399.add 3 4" the spaces are at 12 and 14, so the words start at 0, 13 and 15,
        // and the last one runs to the end of the line.
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    // Without a dot, find gives npos and npos + 1 wraps to 0, so the whole word serves as both
    // object and command name.
    const std::size_t dot = words[0].find('.');
    ConsoleObject* command = registry().objects.getConsoleObject(words[0].substr(0, dot), words[0].substr(dot + 1));
    if (!command)
        return "Unknown object or method!";
    // The command word is left out of the arguments; "group42.count" passes a count of 0.
    return command->execute(words.data() + 1, static_cast<int>(words.size()) - 1);
}

void BM_LookupHit(benchmark::State& state)
{
    Registry& r = registry();
    std::vector<std::pair<std::string, std::string>> keys;
    // Groups 0, 7, 14 up to 399 give 58 keys. Their case differs from the registered "Group0" and
    // "ratio", so a hit depends on the lookup ignoring case.
    for (int g = 0; g < c_groups; g += 7)
        keys.emplace_back("group" + std::to_string(g), "RATIO");
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [object, function] = keys[i++ % keys.size()];
        benchmark::DoNotOptimize(r.objects.getConsoleObject(object, function));
    }
}
BENCHMARK(BM_LookupHit);

void BM_LookupGetFallback(benchmark::State& state)
{
    Registry& r = registry();
    // No row is called "getCount"; the group only has "count", so the name as given matches
    // nothing registered.
    for (auto _ : state)
        benchmark::DoNotOptimize(r.objects.getConsoleObject("group123", "getCount"));
}
BENCHMARK(BM_LookupGetFallback);

void BM_LookupMiss(benchmark::State& state)
{
    Registry& r = registry();
    // The group exists, so the miss comes from the command name.
    for (auto _ : state)
        benchmark::DoNotOptimize(r.objects.getConsoleObject("group123", "nothing"));
}
BENCHMARK(BM_LookupMiss);

void BM_LineProperty(benchmark::State& state)
{
    registry();
    for (auto _ : state) {
        benchmark::DoNotOptimize(runLine("group42.count 17"));
        benchmark::DoNotOptimize(runLine("group42.count"));
    }
    // Each pass runs two lines, one with an argument and one without, so the rate is per line.
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_LineProperty);

// One command line run over and over.
void BM_Line(benchmark::State& state, const char* line)
{
    registry();
    const std::string text = line;
    for (auto _ : state)
        benchmark::DoNotOptimize(runLine(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Line, Method, "Group399.add 3 4");
// Text arguments are copied for the call; the result is a text too.
BENCHMARK_CAPTURE(BM_Line, Text, "group250.pad some-longer-text-argument 3");
// The vector has no spaces, so it reaches the command as a single argument.
BENCHMARK_CAPTURE(BM_Line, Vector, "group7.pos 1.5/2/-3");

} // namespace
