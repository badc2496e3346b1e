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

#include "ScriptAgainstPlainProperty.h"
#include "ai/commands/AIModule.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"


namespace {

using namespace kelv::sarn;

constexpr int c_lines = 10000;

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

void BM_AITemplateScriptAgainstOnePlainProperty(benchmark::State& state)
{
    Debug::setHookForAll(nullptr);
    kelv::vh::ai::Module::createManagers();
    kelv::vh::ai::Module::reset();
    ConsoleObjects registry;
    registry.registerConsoleObjects(kelv::vh::ai::aiCommands());
    vhbench::scriptAgainstOnePlainProperty(state, registry, templateScript(), [] { kelv::vh::ai::Module::reset(); });
}
BENCHMARK(BM_AITemplateScriptAgainstOnePlainProperty)->Unit(benchmark::kMillisecond);

} // namespace
