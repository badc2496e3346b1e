// Client spawn requests with any group and kit bytes, each followed by the
// spawn of that player, against spawn groups of both teams, one of them
// holding a point. Any crash, sanitizer report or error-type diagnostic is a
// fault.
#include <cstddef>
#include <cstdint>

#include "FuzzServer.h"
#include "rules/VHSpawnPoint.h"
#include "rules/VHSpawnPointManager.h"
#include "rules/VHSpawnPointTemplate.h"
#include "support/FakePhysicsWorld.h"
#include "world/ObjectMemory.h"

using namespace vhfuzz;

namespace {

constexpr int c_connectionId = 1;

class SpawnServer : public FuzzServer {
public:
    void request(int id, std::uint8_t group, std::uint8_t kit)
    {
        SpawnRequestEvent event(group, kit);
        getClientEvents().handleGameEventManagerEvent(id, &event);
    }
};

rules::VHSpawnPointManager* makeSpawnGroups()
{
    // The point's physics node comes from it.
    static vhtest::FakePhysicsWorld physics;
    world::createObjectPools();
    classManager.registerClass({gameobjects::CID_VHSpawnPointTemplate, "fuzz.VHSpawnPoint",
                                &ClassFactory<rules::VHSpawnPointTemplate>::create});
    auto* spawns = new rules::VHSpawnPointManager;
    world::spawnPointManager = spawns;
    for (unsigned g = 0; g < 4; ++g) {
        spawns->setGroup(g);
        spawns->getGroupPtr()->m_team = static_cast<int>(g % 2 + 1);
    }
    world::objectTemplateManager->registerTemplateClass(gameobjects::CID_VHSpawnPointTemplate, "SpawnPoint");
    auto* t = dynamic_cast<rules::VHSpawnPointTemplate*>(
        world::objectTemplateManager->createTemplate("SpawnPoint", "fuzzPoint"));
    t->m_group = 1;
    world::IObject* point = t->createObject();
    point->setAbsolutePosition(Pos3(10.0f, 1.0f, 10.0f));
    point->init();
    return spawns;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SpawnServer* server = makeServer<SpawnServer>();
    static rules::VHSpawnPointManager* spawns = makeSpawnGroups();
    (void)spawns;
    vhtest::stubCameraShelf().clear();
    server->join(c_connectionId);
    server->ready(c_connectionId);
    server->setGameStatus(GameStatus::Playing);
    for (std::size_t i = 0; i + 1 < size && i < 64; i += 2) {
        server->setTeam(c_connectionId, static_cast<int>(i / 2 % 2 + 1));
        server->request(c_connectionId, data[i], data[i + 1]);
        server->spawnPlayer(c_connectionId);
    }
    server->leave(c_connectionId);
    return 0;
}
