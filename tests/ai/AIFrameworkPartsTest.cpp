// The AI framework's smaller parts: bot placement and its script, the query
// functions, the debug renderer, the AI mesh loader and the strategic world
// state.
#include <gtest/gtest.h>

#include "ai/core/BotBehaviour.h"
#include "ai/framework/AIDebugRenderer.h"
#include "ai/framework/AIMeshLoader.h"
#include "ai/framework/BotPlacement.h"
#include "ai/framework/SmartFunctionContainer.h"
#include "ai/framework/StrategicWorldState.h"
#include "geometry/StandardMesh.h"
#include "io/FileManager.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeBehaviourFactory.h"
#include "support/FakeGameLink.h"
#include "support/MemFiles.h"
#include "support/MeshFileWriter.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

namespace {

// ---- bot placement -----------------------------------------------------------------------

class AIBotPlacementTest : public ::testing::Test {
protected:
    // Declared before the placement manager, which keeps its address, so the game is destroyed
    // after it.
    vhtest::FakeGameLink game;
    vhtest::FakeAIBotManager bots;
    BotPlacementManager placements{&game};
    // Owns the bots; the bot manager's list holds plain pointers to them.
    std::vector<std::unique_ptr<vhtest::FakeBot>> made;

    // The script makes a bot, as "ai/spawnBot" does through the AI commands.
    void scriptMakesBots()
    {
        // The hook stays in place until replaced and runs for each script. A new bot's id is the
        // number made before it, so ids count up from 0.
        game.onScript = [this] {
            made.push_back(std::make_unique<vhtest::FakeBot>(static_cast<unsigned>(made.size()), nullptr));
            bots.bots.push_back(made.back().get());
        };
    }
};

TEST_F(AIBotPlacementTest, ThePlacedBotIsMadeByTheScriptFromItsEightTexts)
{
    scriptMakesBots();
    // Calling the hook directly adds bots without a script being recorded, so game.scripts is
    // still empty when the placements are tried. The ids 0 to 2 are then taken, and the sixth
    // script text is expected to be 3.
    for (int i = 0; i < 3; ++i)
        game.onScript(); // three bots before
    EXPECT_TRUE(placements.addPlacement("sniper", Pos3(100.5f, 20, -3.25f), Vec3(0, 90, 0), "kitA", 2, "groupB"));
    EXPECT_TRUE(placements.addPlacement("second", Pos3(1, 2, 3), Vec3(), "", 2, ""));
    EXPECT_FALSE(placements.addPlacement("nowhere", Pos3(), Vec3(), "", 3, "")) << "sides 1 and 2 only";
    // Placements are kept by side. Both valid ones are for side 2, so side 1 has nothing to spawn
    // and no script may run.
    EXPECT_FALSE(placements.spawnBot(1));
    EXPECT_TRUE(game.scripts.empty());
    EXPECT_TRUE(placements.spawnBot(2));
    ASSERT_EQ(game.scripts.size(), 1u);
    EXPECT_EQ(game.scripts[0].file, "ai/spawnBot");
    EXPECT_EQ(game.scripts[0].arguments, (std::vector<std::string>{"sniper", "100.5/20/-3.25", "0/90/0", "kitA", "2",
                                                                   "3", "groupB", ""}));
    EXPECT_EQ(made.back()->name, "random2") << "the random name replaces the script's";
    // Placements of a side are used in the order they were added, one a call: "sniper" first, then
    // "second". The third call finds none left and runs no script.
    EXPECT_TRUE(placements.spawnBot(2));
    EXPECT_EQ(game.scripts[1].arguments[0], "second");
    EXPECT_FALSE(placements.spawnBot(2));
    EXPECT_EQ(game.scripts.size(), 2u);
}

TEST_F(AIBotPlacementTest, AScriptThatMakesNoBotGivesFalseAndRenamesNone)
{
    scriptMakesBots();
    // Makes one bot and then removes the hook, so the next script adds nothing. The existing bot
    // is still the last in the list, and it would wrongly get the new name if the manager did not
    // notice that no bot was added.
    game.onScript();
    game.onScript = nullptr;
    made.back()->name = "earlier";
    placements.addPlacement("x", Pos3(), Vec3(), "", 1, "");
    EXPECT_FALSE(placements.spawnBot(1));
    EXPECT_EQ(made.back()->name, "earlier");
    EXPECT_EQ(placements.getPlacementCount(1), 0u) << "the placement is used up all the same";
    scriptMakesBots();
    // The hook that makes bots is back, so the false result has to come from the script failing to
    // run.
    game.scriptRuns = false;
    placements.addPlacement("y", Pos3(), Vec3(), "", 1, "");
    EXPECT_FALSE(placements.spawnBot(1)) << "a script that cannot be read";
}

// ---- queries -----------------------------------------------------------------------------------

class Urgent : public vhtest::FakeBehaviour {
public:
    // A quarter is exact in binary, so the urgency prints as "0.25" with no rounding digits.
    explicit Urgent(std::uint8_t id) : FakeBehaviour(id, 0) { urgency = 0.25f; }
};

TEST(AIQueries, BotsAreAnsweredByIdAndMissingOnesByTheFallbacks)
{
    vhtest::ScopedInformationPool pool;
    // The module's own container is the instance again afterwards.
    SmartFunctionContainer* const module = SmartFunctionContainer::m_instance;
    // Declared before the local container, so its destructor runs after that container is gone.
    // Whatever the container's own destructor does to the instance pointer, the module's container
    // ends up there again, also when the test leaves early.
    struct Restore {
        SmartFunctionContainer* previous;
        ~Restore() { SmartFunctionContainer::m_instance = previous; }
    } restore{module};
    SmartFunctionContainer queries;
    vhtest::FakeAIBotManager bots;
    EXPECT_EQ(queries.getAllBots(), "");
    vhtest::AITestPlayer ann(4, "Ann"), bob(5, "Bob");
    vhtest::FakeBot first(0, nullptr), second(1, nullptr);
    first.player.player = &ann;
    second.player.player = &bob;
    bots.bots = {&first, &second};
    EXPECT_EQ(queries.getAllBots(), "0 Ann\n1 Bob\n");

    vhtest::FakeAIObject soldier, tank;
    tank.typeName = "tank_m1";
    // A bot on foot has its soldier as its vehicle too. The query compares the two and answers
    // "NoVehicle" when they are the same, and otherwise the vehicle's type name.
    first.player.soldier = first.player.vehicle = &soldier;
    second.player.soldier = &soldier;
    second.player.vehicle = &tank;
    EXPECT_EQ(queries.getBotVehicle(0), "NoVehicle");
    EXPECT_EQ(queries.getBotVehicle(1), "tank_m1");
    EXPECT_EQ(queries.getBotVehicle(9), "NoBot");
    EXPECT_EQ(queries.getBotSide(9), 0);
    // The fallback is itself a valid kit, so the caller cannot tell a missing bot from a scout by
    // this answer.
    EXPECT_EQ(queries.getBotKit(9), kelv::vh::KTScout);
    EXPECT_FALSE(queries.getBotVitals(9));
    EXPECT_EQ(queries.getBotGoalPosition(0), Vec3()) << "no waypoints";
    first.waypoints = std::make_unique<vhtest::FakeWaypoints>(Pos3(3, 4, 5));
    EXPECT_EQ(queries.getBotGoalPosition(0), Vec3(3, 4, 5));

    Urgent fire(1);
    // Behaviours and modifiers are parallel lists: place 0 is empty but has the modifier 0.5, and
    // place 1 holds the urgent behaviour with 2.
    first.behaviours = {nullptr, &fire};
    first.mods = {0.5f, 2.0f};
    first.activeBehaviour = &fire;
    // The first argument is the place in the bot's list and the second is the bot's id. The text
    // is urgency, then modifier, so an empty place gives "0 0.5", place 1 gives "0.25 2", and a
    // place past both lists gives zeros.
    EXPECT_EQ(queries.getBehaviourInfo(0, 0), "0 0.5\n") << "an empty place";
    EXPECT_EQ(queries.getBehaviourInfo(1, 0), "0.25 2\n");
    EXPECT_EQ(queries.getBehaviourInfo(2, 0), "0 0\n") << "past the bot's behaviours";
    EXPECT_EQ(queries.getBehaviourInfo(0, 9), "NoBot");
    EXPECT_EQ(queries.getActiveBehaviour(0), 1);
    EXPECT_EQ(queries.getBotBehaviourList(9), "NoBot");
    // This test sets up no strategies, and the strategy queries answer with zeros instead of
    // failing.
    EXPECT_EQ(queries.getStrategyHeat(0, 1), kelv::sarn::Vec2(0, 0));
    EXPECT_EQ(queries.listSAIStrategies(1), "0");
    EXPECT_EQ(queries.getActiveStrategy(2), "0");
}

// ---- debug drawing ---------------------------------------------------------------------------

class CountingRenderer : public AIDebugRenderer {
public:
    // Counts the calls and still runs the base class's reset, so the renderer behaves as usual
    // while being watched.
    bool reset() override
    {
        ++resets;
        return AIDebugRenderer::reset();
    }
    int resets = 0;
};

TEST(AIDebugRenderer, SwitchingOffEmptiesItOnceAndDrawingChangesNothing)
{
    CountingRenderer renderer;
    EXPECT_EQ(IAIDebugRenderer::instance, &renderer);
    renderer.renderLine(Vec3(), Vec3(1, 1, 1), 0xff, 1.0f);
    renderer.renderSphereOutline(Vec3(), 3.0f, 0xff, 1.0f);
    renderer.renderAreaLineStrip({Pos3(), Pos3(1, 0, 0)}, 0xff, 1.0f, 1.0f);
    renderer.renderText(Vec3(), "x", 0xff, 1.0f);
    EXPECT_EQ(renderer.getElementCount(), 0u);
    renderer.setEnable(true);
    // Switching on must not empty the renderer. Only the change from on to off does, so the
    // repeated setEnable(false) below leaves the count at 1.
    EXPECT_EQ(renderer.resets, 0);
    renderer.setEnable(false);
    renderer.setEnable(false);
    EXPECT_EQ(renderer.resets, 1);
    EXPECT_FALSE(renderer.isEnabled());
    EXPECT_TRUE(AIRenderUtil::init());
}

// ---- AI meshes ---------------------------------------------------------------------------------

class AIMeshLoaderTest : public ::testing::Test {
protected:
    // The global file manager is remembered before the body replaces it.
    AIMeshLoaderTest() : m_previous(kelv::sarn::io::fileManager)
    {
        kelv::sarn::geom::StandardMesh::initMemory();
        // One readable mesh and one file too short to be a mesh; "missing_a1" has no entry, which
        // gives the third case.
        vhtest::MemFileTable files{{"AIMeshes/tank_hull_a1.sm", vhtest::writeMeshFile({})},
                                   {"AIMeshes/broken_a1.sm", "short"}};
        m_disk = kelv::sarn::SmartPtr<vhtest::MemDisk>::adopt(new vhtest::MemDisk(std::move(files), &opened));
        m_manager = kelv::sarn::SmartPtr<kelv::sarn::io::FileManager>::adopt(new kelv::sarn::io::FileManager);
        m_manager->setBaseSystem(m_disk.get());
        kelv::sarn::io::fileManager = m_manager.get();
    }
    // Runs before the members are released, so the global pointer does not outlast the manager it
    // was set to.
    ~AIMeshLoaderTest() override { kelv::sarn::io::fileManager = m_previous; }

    // The disk gets this list's address and records opened files in it. It is declared before the
    // disk, so it is still there while the disk is destroyed.
    std::vector<std::string> opened;

private:
    kelv::sarn::io::IFileManager* m_previous;
    kelv::sarn::SmartPtr<vhtest::MemDisk> m_disk;
    kelv::sarn::SmartPtr<kelv::sarn::io::FileManager> m_manager;
};

TEST_F(AIMeshLoaderTest, AnAIMeshIsNamedAfterTheMeshFileAndLoadedOncePerName)
{
    // A closing "_m1" becomes "_a1" and the rest of the name stays; a name without such an ending
    // gets "_a1" added. The stem may be empty, as in "_m1".
    EXPECT_EQ(AIMeshLoader::aiMeshName("tank_hull_m1"), "tank_hull_a1");
    EXPECT_EQ(AIMeshLoader::aiMeshName("crate"), "crate_a1");
    EXPECT_EQ(AIMeshLoader::aiMeshName("_m1"), "_a1");
    AIMeshLoader loader;
    EXPECT_EQ(IAIMeshLoader::instance, &loader);
    kelv::sarn::collision::ICollisionMesh* mesh = loader.getAIMesh("tank_hull_a1");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(loader.getAIMesh("tank_hull_a1"), mesh);
    // No file has this name, so neither request adds to the opened list checked below.
    EXPECT_EQ(loader.getAIMesh("missing_a1"), nullptr);
    EXPECT_EQ(loader.getAIMesh("missing_a1"), nullptr);
    EXPECT_EQ(loader.getAIMesh("broken_a1"), nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"AIMeshes/tank_hull_a1.sm", "AIMeshes/broken_a1.sm"}))
        << "a name is read once, one that failed too";
    // The cast picks the overload that takes a geometry instead of the one that takes a name.
    EXPECT_EQ(loader.getAIMesh(static_cast<kelv::sarn::geom::IGeometry*>(nullptr)), nullptr);
    loader.reset();
    EXPECT_EQ(loader.getCacheSize(), 0u);
    ASSERT_NE(loader.getAIMesh("tank_hull_a1"), nullptr);
    // Two files were opened before the reset and the hull mesh once more after it, which makes
    // three.
    EXPECT_EQ(opened.size(), 3u) << "read again after the reset";
}

// ---- the strategic world state ---------------------------------------------------------------

TEST(AIStrategicWorldState, ASideGetsTheRecordsItHoldsOfTheGridsObjects)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeGameLink game;
    vhtest::FakeAIObject known, unknown, stale;
    vhtest::FakeInformation record(&known);
    unsigned staleHandle = 0;
    {
        // Lives just for this block, so its handle is freed at the closing brace and the number
        // kept outside refers to no record.
        vhtest::FakeInformation gone(&stale);
        staleHandle = gone.handle;
    }
    // Information is indexed by side, so this record belongs to side 2 and side 1 holds none.
    known.information[2] = record.handle;
    stale.information[2] = staleHandle;
    // The four objects cover the cases: a live record, no record, a stale handle and an object
    // with no AI object. Only the first may appear in the result.
    vhtest::AITestObject a(&known), b(&unknown), c(&stale), d(nullptr);
    game.gridObjects = {&a, &b, &c, &d};
    StrategicWorldState state(game);
    // The list starts with a record in it, so finding it empty for side 1 shows that getObjects
    // clears it before filling.
    std::list<Information*> out{&record};
    state.getObjects(1, out);
    EXPECT_TRUE(out.empty());
    state.getObjects(2, out);
    EXPECT_EQ(out, (std::list<Information*>{&record}));
    EXPECT_TRUE(state.reset());
}

} // namespace
