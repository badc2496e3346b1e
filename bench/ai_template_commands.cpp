// An AI template and plug-in script: 10,000 lines of blocks that make a
// plug-in of each kind and set its values, an AI template that takes them,
// and a weapon and a kit template, against the same number of lines to a
// registry holding one plain property. The report gives each one's time a
// line, the reference's time over ours ("speed_vs_ref", above 1 ours is
// faster) and the allocations a line of each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "ai/commands/AIModule.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"

using vhbench::g_allocations;

namespace {

using namespace kelv::sarn;

constexpr int c_lines = 10000;
constexpr auto c_scriptAccess = static_cast<AccessType>(endUserAccess | fullAccess);

std::vector<std::string> templateScript()
{
    const char* const block[] = {
        "AITemplatePlugIn.create Mobile m#",
        "AITemplatePlugIn.maxSpeed 20",
        "AITemplatePlugIn.lodHeight 1.5",
        "AITemplatePlugIn.isTurnable 1",
        "AITemplatePlugIn.setSoundSphereRadius 5 50",
        "AITemplatePlugIn.maxSpeed",
        "AITemplatePlugIn.create Cover c#",
        "AITemplatePlugIn.coverValue 0.5",
        "AITemplatePlugIn.create Unit u#",
        "AITemplatePlugIn.setBattleStrength 5 40",
        "AITemplatePlugIn.selectKey PIFire",
        "AITemplatePlugIn.create ControlInfo3d i#",
        "AITemplatePlugIn.driveThrottleControl PIThrottle",
        "AITemplatePlugIn.yawSensitivity 0.7",
        "AITemplatePlugIn.setCameraRelativeMaxRotationDeg 90/45/0",
        "AITemplatePlugIn.driveControls",
        "AITemplate.create t#",
        "AITemplate.addPlugIn m#",
        "AITemplate.addPlugIn c#",
        "AITemplate.addPlugIn u#",
        "AITemplate.addPlugIn i#",
        "AITemplate.addType ITGround",
        "AITemplate.degeneration 0.1",
        "weaponTemplate.create w#",
        "weaponTemplate.deviation 2",
        "weaponTemplate.setStrength CSTAir 5",
        "weaponTemplate.weaponFire PIFire",
        "kitTemplate.create k# Medic",
        "kitTemplate.setBattleStrength Infantry 3",
        "kitTemplate.allowedAxis 0",
    };
    std::vector<std::string> lines;
    for (int i = 0; static_cast<int>(lines.size()) < c_lines; ++i)
        for (std::string line : block) {
            if (static_cast<int>(lines.size()) == c_lines)
                break;
            if (const auto at = line.find('#'); at != std::string::npos)
                line.replace(at, 1, std::to_string(i));
            lines.push_back(line);
        }
    return lines;
}

float g_plain = 0.0f;

std::vector<std::string> plainScript()
{
    std::vector<std::string> lines;
    for (int i = 0; i < c_lines; ++i)
        lines.push_back(i % 2 ? "Bench.value" : "Bench.value 1.5");
    return lines;
}

// Every line once; false (and the run skipped) when one is refused.
bool runs(benchmark::State& state, io::OldConsole& console, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::string result;
        if (console.handleCommand(line, result, c_scriptAccess) == io::c_COError) {
            state.SkipWithError((line + ": " + result).c_str());
            return false;
        }
    }
    return true;
}

struct Timed {
    double seconds = 0;
    std::uint64_t allocations = 0;
};

template <class Work>
void measure(Timed& into, Work&& work)
{
    const std::uint64_t before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    work();
    into.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    into.allocations += g_allocations.load() - before;
}

void BM_AITemplateScriptAgainstOnePlainProperty(benchmark::State& state)
{
    Debug::setHookForAll(nullptr);
    kelv::vh::ai::Module::createManagers();
    kelv::vh::ai::Module::reset();
    ConsoleObjects registry;
    registry.registerConsoleObjects(kelv::vh::ai::aiCommands());
    io::OldConsole ours(true, registry);
    ConsoleObjects plainRegistry;
    cmd::CommandList plain{cmd::group("Bench", fullAccess),
                           cmd::property<"float">("value", cmd::Static, cmd::always, cmd::field(&g_plain))};
    plainRegistry.registerConsoleObjects(plain.list());
    io::OldConsole reference(true, plainRegistry);

    const std::vector<std::string> script = templateScript();
    const std::vector<std::string> plainLines = plainScript();
    if (!runs(state, ours, script) || !runs(state, reference, plainLines))
        return;
    kelv::vh::ai::Module::reset();

    std::string result;
    const auto all = [&result](io::OldConsole& console, const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            console.handleCommand(line, result, c_scriptAccess);
    };
    Timed o, r;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            measure(o, [&] { all(ours, script); });
            measure(r, [&] { all(reference, plainLines); });
        } else {
            measure(r, [&] { all(reference, plainLines); });
            measure(o, [&] { all(ours, script); });
        }
        oursFirst = !oursFirst;
        state.PauseTiming();
        kelv::vh::ai::Module::reset(); // each pass makes its templates anew
        state.ResumeTiming();
    }
    const double lines = static_cast<double>(state.iterations()) * c_lines;
    state.counters["ours_ns/line"] = o.seconds / lines * 1e9;
    state.counters["ref_ns/line"] = r.seconds / lines * 1e9;
    state.counters["speed_vs_ref"] = o.seconds > 0 ? r.seconds / o.seconds : 0;
    state.counters["ours_allocs/line"] = static_cast<double>(o.allocations) / lines;
    state.counters["ref_allocs/line"] = static_cast<double>(r.allocations) / lines;
}
BENCHMARK(BM_AITemplateScriptAgainstOnePlainProperty)->Unit(benchmark::kMillisecond);

} // namespace
