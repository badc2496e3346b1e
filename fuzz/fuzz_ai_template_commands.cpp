// Lines of the AI's template, plug-in, weapon and kit, area, landing-zone,
// radio, bot-manager and code-word groups with arbitrary words and
// arguments, through the real interpreter: a byte picks either a set-up step
// (the AI started, killed or reset, the bot limit, an item of each kind made
// or selected, a plug-in of each kind) or one of the groups' commands, and
// the bytes after it its arguments. No line in any order may crash or trip
// a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/commands/AIModule.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"

using namespace kelv::sarn;
using kelv::vh::ai::Module;

namespace {

const char* const c_groups[] = {"aibotmanager",  "aistrategicarea", "ailandingzone", "aitemplate", "aitemplateplugin",
                                "airadio",       "weapontemplate",  "kittemplate",   "aicheats",   "object"};

const char* const c_setUp[] = {
    "AI.init 0", "AI.kill", "AI.reset", "aiSettings.setMaxNBots 4",
    "AITemplatePlugIn.create Cover c", "AITemplatePlugIn.create Physical p", "AITemplatePlugIn.create Mobile m",
    "AITemplatePlugIn.create Unit u", "AITemplatePlugIn.create Armament a", "AITemplatePlugIn.create ControlInfo i",
    "AITemplatePlugIn.create ControlInfo3d d", "AITemplate.create t", "AITemplate.addPlugIn m",
    "weaponTemplate.create w", "kitTemplate.create k Medic", "AILandingZone.createLandingZone z 0/0 9/9 XMin",
    "AIStrategicArea.create s 0/0 9/9 1", "AITemplatePlugIn.active i", "AITemplatePlugIn.active d",
};

const char* const c_words[] = {"0", "1", "2", "3", "-1", "5", "6", "60", "40", "41", "1e+09", "nan", "-inf",
                               "abc", "PIFire", "PINone", "CSTAir", "All", "ITAir", "Medic", "KTNoKit",
                               "RMShipSpotted", "RMNumberOfRadioMessages", "ZMax", "Owned", "Captured",
                               "ControlPoint", "Harbour", "10/20", "7", "1/2/3", "90/200/-400", "t", "m", "d",
                               "s", "z", "w", "k", "2147483648", "-2147483649", "4294967295", "", "a b"};

struct Harness {
    ConsoleObjects commands;
    io::OldConsole console{true, commands};
    std::vector<std::string> lines; // "group.name" of each command of the groups
    Harness()
    {
        Debug::setHookForAll(nullptr);
        Module::createManagers();
        commands.registerConsoleObjects(kelv::vh::ai::aiCommands());
        for (ConsoleObject* command : kelv::vh::ai::aiCommands()) {
            std::string group = command->getObjectName();
            for (char& c : group)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            // saveAll would write into the folder the target runs in.
            if (command->getFunctionName() == "saveAll")
                continue;
            for (const char* mine : c_groups)
                if (group == mine)
                    lines.push_back(command->getObjectName() + "." + command->getFunctionName());
        }
    }
    void run(const std::string& line)
    {
        std::string result;
        console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    Module::reset();
    std::size_t at = 0;
    auto byte = [&] { return at < size ? data[at++] : std::uint8_t{0}; };
    while (at < size) {
        const std::uint8_t pick = byte();
        if (pick < 64) {
            harness.run(c_setUp[pick % std::size(c_setUp)]);
            continue;
        }
        std::string line = harness.lines[pick % harness.lines.size()];
        for (int n = byte() % 4; n > 0; --n) {
            const std::uint8_t w = byte();
            if (w < 200) {
                line += std::string(" ") + c_words[w % std::size(c_words)];
            } else {
                line += ' ';
                for (int k = w % 6; k > 0; --k)
                    line += static_cast<char>(byte());
            }
        }
        harness.run(line);
    }
    return 0;
}
