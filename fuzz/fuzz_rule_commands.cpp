// Runs command lines of the "ScoreManager" and "MaterialManager" groups with
// arbitrary arguments against the real managers: the first byte of each line
// picks the command, the rest is its argument text. After each line the
// managers are asked what the game asks of them: a hit between materials, a
// score event, and a state update written and read back. Any crash or
// sanitizer report is a fault: typed and remote lines are outside input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "net/BitStream.h"
#include "rules/MaterialManager.h"
#include "rules/ScoreManager.h"
#include "rules/ScoreSystemModule.h"
#include "rules/VHMaterialSystemModule.h"
#include "support/FakeGamePlayer.h"

using namespace kelv::sarn;
using namespace kelv::vh::rules;

namespace {

// Every command of the two groups but the dump, which writes a file.
const char* const c_commands[] = {
    "ScoreManager.death",       "ScoreManager.kill",          "ScoreManager.TK",
    "ScoreManager.attack",      "ScoreManager.defence",       "ScoreManager.capture",
    "ScoreManager.Objective",   "ScoreManager.ObjectiveTK",   "MaterialManager.material",
    "MaterialManager.materialDefGroup", "MaterialManager.materialAttGroup", "MaterialManager.materialDamage",
    "MaterialManager.materialFriction", "MaterialManager.materialElasticity", "MaterialManager.materialResistance",
    "MaterialManager.attGroup", "MaterialManager.defGroup",   "MaterialManager.damageMod",
    "MaterialManager.getDamageMod", "MaterialManager.setEffectTemplate", "MaterialManager.setCell",
};

struct Harness {
    ConsoleObjects commands;
    Harness()
    {
        commands.registerConsoleObjects(scoreModuleCommands());
        commands.registerConsoleObjects(materialModuleCommands());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    auto* materials = new MaterialManager;
    auto* scores = new ScoreManager;
    ScoreManager client;
    materialManager = materials;
    world::scoreManager = scores;
    scores->init(nullptr);
    io::OldConsole console(true, harness.commands);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;
        if (line.empty())
            continue;
        const auto pick = static_cast<std::uint8_t>(line[0]);
        const std::string command = std::string(c_commands[pick % std::size(c_commands)]) + " " + line.substr(1);
        std::string result;
        console.handleCommand(command, result, static_cast<AccessType>(endUserAccess | fullAccess));

        const int a = static_cast<std::int8_t>(pick);
        (void)materials->getDamageMod(a, a / 3);
        (void)materials->getEffectTemplate(a / 5, a, static_cast<float>(a) / 64.0f);
        (void)materials->getDamageForMaterial(a);
        vhtest::FakeGamePlayer player(1, "p", a % 4);
        scores->scoreEvent(&player, a % 12);
        if (pick & 1)
            scores->setWinner(static_cast<std::uint8_t>(a));
        unsigned mask = 0;
        scores->updateStateMask(&mask);
        io::BitStream stream(16 + (pick & 63));
        if (scores->getNetUpdate(stream, nullptr, mask, 0, false)) {
            stream.setMode(io::BSRead);
            client.setNetUpdate(stream, 0.0f, (pick & 2) != 0, nullptr, false);
        }
    }
    (void)materials->materialListScript();
    materialManager = nullptr;
    world::scoreManager = nullptr;
    materials->release();
    scores->release();
    return 0;
}
