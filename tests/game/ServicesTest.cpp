// The services context: the process-wide one is the globals, and a game
// server made with a context of its own steps, blasts and loads in that
// context's world while another server in the same process keeps the globals'.
#include <algorithm>
#include <cstddef>

#include "game/ai/IAICollisionHandler.h"
#include "game/ai/IAILODManager.h"
#include "game/ai/IAIRadio.h"
#include "game/ai/IAISettings.h"
#include "game/ai/IBotManager.h"
#include "game/ai/IBotPlacementManager.h"
#include "game/ai/IBotSpawner.h"
#include "world/IAIMain.h"
#include "game/DamageFakes.h"
#include "io/Clock.h"
#include "io/FileManager.h"
#include "game/IHostMatchmaking.h"
#include "net/SocketManager.h"
#include "world/IPhysicsSystem.h"
#include "rules/IScoreManager.h"
#include "world/ISpawnPointManager.h"

namespace vhtest::game {
namespace {

// Setting the global is seen through the process-wide context, clearing it
// too; the global is left as it was.
template <class T, class Read>
void expectSeen(const char* name, T*& global, Read read)
{
    SCOPED_TRACE(name);
    // The mark is only an address to compare. The cell is aligned for ordinary types, so the cast
    // pointer is valid for T, and nothing here reads through it.
    static std::max_align_t cell;
    T* const saved = global;
    T* const mark = reinterpret_cast<T*>(&cell);
    global = mark;
    // These checks are EXPECT, not ASSERT, because a mismatch must not return early and leave the
    // mark or null in the global for later tests.
    EXPECT_EQ(read(), mark);
    global = nullptr;
    EXPECT_EQ(read(), nullptr);
    global = saved;
}

TEST(ProcessServices, EachEntryIsItsGlobal)
{
    // The reference is taken once, before any global changes. A context that copied the pointers
    // at this moment would fail the checks below, as each lambda reads its entry again after every
    // write.
    const io::Services& p = io::Services::process();
    expectSeen("socketManager", kelv::network::socketManager, [&] { return p.socketManager; });
    expectSeen("fileManager", io::fileManager, [&] { return p.fileManager; });
    expectSeen("objectManager", world::objectManager, [&] { return p.objectManager; });
    expectSeen("basicPhysicsSystem", physics::basicPhysicsSystem, [&] { return p.physicsSystem; });
    expectSeen("physicsNodeManager", physics::physicsNodeManager, [&] { return p.physicsNodeManager; });
    expectSeen("responsePhysicsManager", physics::responsePhysicsManager, [&] { return p.responseManager; });
    expectSeen("terrainBase", collision::terrainBase, [&] { return p.terrain; });
    expectSeen("scoreManager", world::scoreManager, [&] { return p.scoreManager; });
    expectSeen("spawnPointManager", world::spawnPointManager, [&] { return p.spawnPointManager; });
    expectSeen("materialManager", kelv::vh::rules::materialManager, [&] { return p.materialManager; });
    expectSeen("IAIMain::instance", ai::IAIMain::instance, [&] { return p.ai; });
    expectSeen("IBotManager::instance", ai::IBotManager::instance, [&] { return p.botManager; });
    expectSeen("IAISettings::instance", ai::IAISettings::instance, [&] { return p.aiSettings; });
    expectSeen("IBotPlacementManager::instance", ai::IBotPlacementManager::instance, [&] { return p.botPlacement; });
    expectSeen("IBotSpawner::instance", ai::IBotSpawner::instance, [&] { return p.botSpawner; });
    expectSeen("IAICollisionHandler::instance", ai::IAICollisionHandler::instance,
               [&] { return p.aiCollisionHandler; });
    expectSeen("IAILODManager::instance", ai::IAILODManager::instance, [&] { return p.aiLODManager; });
    expectSeen("IAIRadio::instance", ai::IAIRadio::instance, [&] { return p.aiRadio; });
    expectSeen("hostMatchmaking", kelv::vh::listing::hostMatchmaking, [&] { return p.listing; });
    // The clock is not paired with a global here, so only its presence and a positive time are
    // checked. The ASSERT stops the test before a null clock is dereferenced.
    ASSERT_NE(p.clock, nullptr);
    EXPECT_GT(p.clock->now(), 0.0);
}

// Two servers side by side: the inherited one works on the globals, own on a context with separate
// fakes. Since each set of fakes records its calls, a test can tell which world a server touched.
class ServicesTest : public DamageTest {
protected:
    ServicesTest()
    {
        // The global gets a recording manager too, so that physics steps of the inherited server
        // show up in nodes and not in ownNodes.
        physics::physicsNodeManager = &nodes;
        own = new DamageServer(services);
        own->setClock(clock);
    }
    ~ServicesTest() override
    {
        // The destructor body runs before the members are destroyed, so the fakes behind the
        // context still exist while the server is released.
        own->release();
        physics::physicsNodeManager = nullptr;
    }
    static long count(const Log& log, const std::string& entry) { return std::count(log.begin(), log.end(), entry); }

    FakePhysicsNodeManager nodes;
    ListWorld ownWorld;
    Ground ownGround;
    FakeMaterialManager ownMaterials;
    FakePhysicsNodeManager ownNodes;
    // Declared after the fakes it points to. Designators must keep the order of the members in
    // io::Services, and entries left out take their defaults.
    const io::Services services{.objectManager = &ownWorld,
                                .physicsNodeManager = &ownNodes,
                                .terrain = &ownGround,
                                .materialManager = &ownMaterials};
    DamageServer* own = nullptr;
};

TEST_F(ServicesTest, EachServerStepsTheWorldAndPhysicsOfItsOwnContext)
{
    own->simulateFrame(0.1f);
    EXPECT_EQ(count(ownWorld.steps, "objects 0 3"), 1);
    EXPECT_EQ(count(ownWorld.steps, "grid"), 1);
    EXPECT_EQ(ownNodes.stepped.size(), 1u);
    EXPECT_TRUE(worldList.steps.empty());
    EXPECT_TRUE(nodes.stepped.empty());

    // The other server now steps the globals' world. The own world must stay at the two steps and
    // one physics step of the first frame.
    server->simulateFrame(0.1f);
    EXPECT_EQ(count(worldList.steps, "objects 0 3"), 1);
    EXPECT_EQ(nodes.stepped.size(), 1u);
    EXPECT_EQ(ownWorld.steps.size(), 2u);
    EXPECT_EQ(ownNodes.stepped.size(), 1u);
}

TEST_F(ServicesTest, ABlastMeetsTheObjectsAndMaterialsOfItsServersContext)
{
    // The two factors differ so that the damage shows which materials were asked: 100 at half the
    // radius is 50, which gives 12.5 with 0.25 but would give 25 with 0.5.
    materials.mod = 0.5f;
    ownMaterials.mod = 0.25f;
    Part crate;
    Armor armor;
    armoured(crate, armor, crateTemplate);
    crate.m_position = Pos3(5.0f, 0.0f, 0.0f);
    ownWorld.place(crate, 11);
    Part source;
    own->handleExplosion(Pos3(), 10.0f, 4, 100.0f, -1, nullptr, 0, 5, 100.0f, &source, 1.0f, true, false);
    EXPECT_TRUE(worldList.queries.empty());
    ASSERT_EQ(ownWorld.queries.size(), 1u);
    // Asserted before the entry is indexed below; an empty queue would make that access undefined.
    ASSERT_EQ(own->getRules().getExplosionRules().getQueuedDamage().size(), 1u);
    EXPECT_FLOAT_EQ(own->getRules().getExplosionRules().getQueuedDamage()[0].damage, 12.5f); // half way, a quarter through the material
    EXPECT_TRUE(server->getRules().getExplosionRules().getQueuedDamage().empty());
}

} // namespace
} // namespace vhtest::game
