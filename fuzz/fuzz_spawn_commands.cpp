// Spawn command lines with any arguments: each input line's first byte picks
// one of the spawn commands and the rest is its argument text. The lines run
// as a script's, with a spawn point template active; then a point is made
// from it, placed and destroyed. Any crash, sanitizer report or error-type
// diagnostic is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"
#include "rules/VHSpawnPointManager.h"
#include "rules/VHSpawnPointTemplate.h"
#include "rules/VHSpawnSystemModule.h"
#include "support/FakePhysicsWorld.h"
#include "world/ObjectManager.h"
#include "world/culler/BinTreeCuller.h"
#include "world/culler/QuadTreeCuller.h"
#include "world/ObjectMemory.h"
#include "world/templ/ObjectTemplateManager.h"

using namespace kelv::sarn;
using namespace kelv::vh;

namespace {

// A line's first byte modulo 24, the length of this table, is the index here. The character 0 has
// the code 48, and 48 % 24 is 0, so the line "02" runs "SpawnPointManager.group 2". Adding,
// removing or moving an entry changes what stored inputs mean.
const char* const c_commands[] = {
    "SpawnPointManager.group",
    "SpawnPointManager.groupTeam",
    "SpawnPointManager.groupPos",
    "SpawnPointManager.groupIcon",
    "SpawnPointManager.groupActive",
    "SpawnPointManager.groupEnableToChangeTeam",
    "SpawnPointManager.onlyForAI",
    "SpawnPointManager.onlyForHuman",
    "SpawnPointManager.showDummy",
    "SpawnPointManager.createLines",
    "SpawnPointManager.listSpawnPoints",
    "SpawnPointManager.listControlPoints",
    "SpawnPointManager.listObjectSpawners",
    "ObjectTemplate.setSpawnRotation",
    "ObjectTemplate.setSpawnPositionOffset",
    "ObjectTemplate.setSpawnPreventionDelay",
    "ObjectTemplate.setSpawnId",
    "ObjectTemplate.setGroup",
    "ObjectTemplate.getSpawnId",
    "ObjectTemplate.getGroup",
    "ObjectTemplate.setSpawnAsParaTroper",
    "ObjectTemplate.setAIEnterOnSpawn",
    "ObjectTemplate.setEnterOnSpawn",
    "ObjectTemplate.setMinSpawnHeight",
};

// Hooked to errors and asserts, so that a diagnostic ends the process and the fuzzer records the
// input as a crash.
void abortOnError(const DebugRecord&)
{
    std::abort();
}

struct Harness {
    // The points' physics nodes come from it.
    vhtest::FakePhysicsWorld physics;
    ConsoleObjects registry;
    // Built with a reference to the registry, which must therefore stay declared above it: members
    // are constructed in declaration order.
    io::OldConsole console{true, registry};
    rules::VHSpawnPointTemplate* point = nullptr;
    rules::VHSpawnPointManager* spawns = nullptr;

    Harness()
    {
        // The hooks come first, so an error raised during the set-up below aborts as well.
        Debug::setHook(c_DTError, &abortOnError);
        Debug::setHook(c_DTAssert, &abortOnError);
        world::createObjectPools();
        classManager.registerClass(
            {world::CID_BinTreeCuller, "fuzz.Culler.Bin", &ClassFactory<world::BinTreeCuller>::create});
        classManager.registerClass(
            {world::CID_QuadTreeCuller, "fuzz.Culler.Quad", &ClassFactory<world::QuadTreeCuller>::create});
        classManager.registerClass({gameobjects::CID_VHSpawnPointTemplate, "fuzz.VHSpawnPoint",
                                    &ClassFactory<rules::VHSpawnPointTemplate>::create});
        auto* templates = new world::ObjectTemplateManager;
        world::objectTemplateManager = templates;
        // Ties the script name to the class id registered above; createTemplate() below asks for
        // the template by this name.
        templates->registerTemplateClass(gameobjects::CID_VHSpawnPointTemplate, "SpawnPoint");
        world::objectManager = new world::ObjectManager;
        spawns = new rules::VHSpawnPointManager;
        world::spawnPointManager = spawns;
        registry.registerConsoleObjects(rules::VHSpawnSystemModule::commands());
        point = dynamic_cast<rules::VHSpawnPointTemplate*>(templates->createTemplate("SpawnPoint", "fuzzPoint"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first call and kept for the process, so the registrations run once and the
    // inputs share one template and one manager.
    static Harness h;
    h.spawns->removeAll();
    // Set again for each input, since the ObjectTemplate commands carry no template name of their
    // own.
    world::objectTemplateManager->setActiveObjectTemplate(h.point);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further newline find() gives npos, and the minimum turns that into the end of
        // the text. The start then lands one past the end, which closes the loop.
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;
        // An empty line has no first byte to pick a command with.
        if (line.empty())
            continue;
        const std::size_t pick = static_cast<unsigned char>(line[0]) % std::size(c_commands);
        std::string result;
        // A line of one byte is valid: substr(1) is then empty and the command runs without
        // arguments.
        h.console.handleCommand(std::string(c_commands[pick]) + " " + line.substr(1), result,
                                static_cast<AccessType>(endUserAccess | fullAccess));
    }
    // Made after the lines have run, so that the point is built from whatever settings they left
    // in the template.
    if (world::IObject* o = h.point->createObject()) {
        o->setAbsolutePosition(Pos3(1.0f, 2.0f, 3.0f));
        o->init();
        // The harness outlives the input, so the point must go before the next one starts.
        o->immediateDestroy();
    }
    return 0;
}
