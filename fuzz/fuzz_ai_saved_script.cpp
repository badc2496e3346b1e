// Builds a strategic set-up from command lines of the AI's area, zone and
// settings groups with arbitrary arguments (the first byte of each line
// picks the command, the rest is its argument text), saves it as the script
// that AIStrategicArea.saveAll writes, and runs that script back after a
// reset, twice: the second save must equal the first saved one run back,
// byte for byte. Any crash or sanitizer report is a fault too.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "ai/commands/AIModule.h"
#include "ai/framework/AIConsole.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"

using namespace kelv::sarn;
using kelv::vh::ai::Module;

namespace {

const char* const c_commands[] = {
    "aiSettings.setNVehiclesTypes",    "aiSettings.setVehicle",          "aiSettings.createVehicleGroup",
    "aiSettings.addVehicleToVehicleGroup", "AIStrategicArea.create",     "AIStrategicArea.setActive",
    "AIStrategicArea.createNewCategory", "AIStrategicArea.addNeighbour", "AIStrategicArea.addObjectTypeFlag",
    "AIStrategicArea.setSide",          "AIStrategicArea.vehicleSearchRadius", "AIStrategicArea.setTakeable",
    "AIStrategicArea.attachLandingZone", "AIStrategicArea.addAllowedVehicleGroup", "AIStrategicArea.addAllowedUnit",
    "AIStrategicArea.addExpelledUnit",  "AIStrategicArea.addLandingZoneUnit", "AILandingZone.createLandingZone",
    "AILandingZone.activeZone",         "AIStrategicArea.setOrderPosition",
};

struct Harness {
    ConsoleObjects commands;
    io::OldConsole console{true, commands};
    Harness()
    {
        Debug::setHookForAll(nullptr);
        Module::createManagers();
        commands.registerConsoleObjects(kelv::vh::ai::aiCommands());
    }
    void run(const std::string& line)
    {
        std::string result;
        console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
    }
    // A fresh AI with the level's vehicle types, the saved lines run back, and their save.
    std::string runBack(const std::vector<std::string>& types, const std::string& script)
    {
        Module::reset();
        for (const std::string& line : types)
            run(line);
        std::size_t start = 0;
        while (start < script.size()) {
            const std::size_t stop = std::min(script.find('\n', start), script.size());
            const std::string line = script.substr(start, stop - start);
            start = stop + 1;
            if (!line.empty() && line.rfind("rem ", 0) != 0)
                run(line);
        }
        return kelv::vh::ai::aiConsole->makeStrategicAreasScript();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    Module::reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> types;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;
        if (line.empty())
            continue;
        const auto pick = static_cast<std::uint8_t>(line[0]) % std::size(c_commands);
        const std::string command = std::string(c_commands[pick]) + " " + line.substr(1);
        // The vehicle types come from the level's own AI script, not the saved one.
        if (pick < 2)
            types.push_back(command);
        harness.run(command);
    }
    const std::string saved = kelv::vh::ai::aiConsole->makeStrategicAreasScript();
    const std::string again = harness.runBack(types, saved);
    if (harness.runBack(types, again) != again)
        __builtin_trap();
    return 0;
}
