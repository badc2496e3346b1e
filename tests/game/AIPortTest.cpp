// The AI's port to the game: the start-up lists the AI's stage first, so a
// bot's input that the AI hands in during its step is applied in the same
// tick, through the bot's action buffer like a client's actions; the game
// view and the perception read the session and the world; the rules reach
// the AI's faces through the context; the port is the process-wide
// context's while its server works on that context.
#include <algorithm>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/ai/GameAIPort.h"
#include "support/FakeAILODManager.h"
#include "support/FakeAIMain.h"
#include "support/FakeAISettings.h"
#include "support/FakeBotManager.h"
#include "support/FakeBotPlacementManager.h"
#include "support/FakeBotSpawner.h"
#include "support/FakeTerrain.h"
#include "world/IRenderView.h"

namespace vhtest::game {
namespace {

// Installs a fake AI for the length of a test. The destructor body runs before the member aiMain
// is destroyed and before the base fixture is taken down, so the global pointer never outlives the
// fake.
class AIPortTest : public GameTest {
protected:
    AIPortTest() { ai::IAIMain::instance = &aiMain; }
    ~AIPortTest() override { ai::IAIMain::instance = nullptr; }
    FakeAIMain aiMain;
};

// An object nobody controls.
class Rock : public StubObject {
public:
    // The object lives on the stack, so reference counting must never delete it; both calls return
    // a constant.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // Answers only as a plain world object. A request for any other interface gets null, which is
    // how the port can tell that nobody can control it.
    IBase* queryInterface(u32 iid) override { return iid == world::IID_IObject ? this : nullptr; }
};

// Button bits are counted from PIFire, so fire itself is bit 0 and the mask is 1.
constexpr std::uint32_t c_fireBit = 1u << (io::PIFire - io::PIFire);

TEST_F(AIPortTest, TheStartUpListsEveryStageInItsOrderWithTheAIFirst)
{
    const world::Simulation& simulation = server->getSimulation();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < simulation.getStageCount(); ++i)
        names.emplace_back(simulation.getStage(i).getName());
    // The order carries meaning: "ai" stands before "player input", so input added in the first
    // stage is consumed by the second within one tick.
    EXPECT_EQ(names, (std::vector<std::string>{"ai", "player input", "objects", "player physics", "physics",
                                               "collision", "player collision", "death cameras", "rules",
                                               "portals"}));
    // Parts missing: nothing is added.
    world::Simulation other;
    // One set of parts lacks all but the simulation, the other comes from a null server. Both are
    // refused as a whole, as the stage count of 0 confirms.
    EXPECT_FALSE(addSimulationStages(GameStageParts{&other, nullptr, nullptr, nullptr}));
    EXPECT_FALSE(addSimulationStages(gameStagePartsOf(nullptr)));
    EXPECT_EQ(other.getStageCount(), 0u);
}

TEST_F(AIPortTest, ABotActsThroughItsActionBufferInTheTickItsAIDecides)
{
    server->setGameStatus(GameStatus::Playing);
    ASSERT_GE(server->createPlayer("Bot", 1, nullptr, Pos3{}, true), 0);
    VHPlayer* bot = getVHPlayer(players.getPlayerFromName("Bot"));
    VHPlayer* ann = human("Ann", 1);
    ai::IBotActions* actions = io::Services::process().botActions;
    ASSERT_NE(actions, nullptr);
    io::PlayerInput fire;
    fire.setInputIsMapped(io::PIFire, true);
    fire.setInput(io::PIFire, 1.0f);
    // Runs inside the AI stage of the frame below. It captures locals by reference, so it must not
    // be called after this test body ends.
    aiMain.onTick = [&] {
        EXPECT_TRUE(actions->addBotInput(bot->getId(), fire));
        // Only bots act through the AI.
        EXPECT_FALSE(actions->addBotInput(ann->getId(), fire));
        // No player has the id 200, so the input is refused.
        EXPECT_FALSE(actions->addBotInput(200, fire));
    };
    server->simulateFrame(1.0f / 30.0f);
    ASSERT_EQ(cameraOf(bot)->inputs.size(), 1u);
    // The fire input has passed from the AI through the buffer to the camera in a single frame.
    EXPECT_EQ(cameraOf(bot)->inputs[0].values[io::PIFire], 1.0f);
    // The buffer is drained in the same tick, while the last action remains readable with its fire
    // bit set.
    EXPECT_TRUE(bot->getActionBuffer()->empty());
    EXPECT_EQ(bot->getActionBuffer()->getLastAction().buttons & c_fireBit, c_fireBit);
    // Ann also gets one input this tick, but with fire at 0, since the input offered in her name
    // was refused.
    ASSERT_EQ(cameraOf(ann)->inputs.size(), 1u);
    EXPECT_EQ(cameraOf(ann)->inputs[0].values[io::PIFire], 0.0f);
    server->destroyPlayer(bot);
}

TEST_F(AIPortTest, ABotsInputIsTakenOnlyWhileTheRoundPlaysAndItsQueueStaysBounded)
{
    ASSERT_GE(server->createPlayer("Bot", 1, nullptr, Pos3{}, true), 0);
    VHPlayer* bot = getVHPlayer(players.getPlayerFromName("Bot"));
    ai::IBotActions* actions = io::Services::process().botActions;
    ASSERT_NE(actions, nullptr);
    const io::PlayerInput idle;
    // In each of these states the input is refused and nothing is queued, so no old action waits
    // for the round to start.
    for (GameStatus status : {GameStatus::PreGame, GameStatus::EndGame, GameStatus::Paused}) {
        server->setGameStatus(status);
        EXPECT_FALSE(actions->addBotInput(bot->getId(), idle)) << static_cast<int>(status);
    }
    EXPECT_TRUE(bot->getActionBuffer()->empty());
    server->setGameStatus(GameStatus::Playing);
    // Every call answers true, even once the queue is full: a true result means that the input was
    // accepted, not that the queue has grown.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(actions->addBotInput(bot->getId(), idle));
    EXPECT_EQ(bot->getActionBuffer()->size(), ai::GameAIPort::c_maxQueuedBotActions);
    server->destroyPlayer(bot);
}

// Values are set on the server and read back through the AI's view. Bob is on team 2 and so
// missing from the list of team 1, and team 3, which was given no tickets, reads 0.
TEST_F(AIPortTest, TheGameViewAndThePerceptionReadTheSessionAndTheWorld)
{
    const io::Services& process = io::Services::process();
    ASSERT_NE(process.aiGameView, nullptr);
    ASSERT_NE(process.aiPerception, nullptr);
    const ai::IAIGameView& view = *process.aiGameView;
    server->setGameStatus(GameStatus::Playing);
    server->setGamePlayMode(GPM_COOP);
    server->setGameLevelPath("mods/test/Levels/island/");
    server->setNumberOfTickets(2, 40);
    server->setMaterialToGiveDamage(9);
    VHPlayer* ann = human("Ann", 1, 1);
    human("Bob", 2, 2);
    VHPlayer* cid = human("Cid", 3, 1);
    EXPECT_EQ(view.getGameStatus(), GameStatus::Playing);
    // The view gives the mode as a plain number; GPM_COOP reads as 4.
    EXPECT_EQ(view.getGamePlayMode(), 4);
    EXPECT_EQ(view.getGameLevelPath(), "mods/test/Levels/island/");
    EXPECT_EQ(view.getNumberOfTickets(2), 40);
    EXPECT_EQ(view.getNumberOfTickets(3), 0);
    EXPECT_EQ(view.getTeamPlayers(1), (std::vector<const world::IPlayer*>{ann, cid}));
    EXPECT_TRUE(view.getControlPoints().empty());
    EXPECT_EQ(view.getRootObjective(1), nullptr);
    EXPECT_EQ(view.getMaterialToGiveDamage(), 9);

    FakeTerrain terrain;
    terrain.height = 12.5f;
    // A second context that holds nothing but the fake terrain, so the port built on it can be
    // told apart from the process's port.
    const io::Services own{.terrain = &terrain};
    world::Simulation simulation(own);
    const ai::GameAIPort port(*server, simulation, own);
    EXPECT_FLOAT_EQ(port.getTerrainHeight(1.0f, 2.0f), 12.5f);
    EXPECT_EQ(port.getObject(1), nullptr);
    EXPECT_TRUE(port.getObjects().empty());
    // The simulation of this port is empty, so nothing can stand in the way of the line.
    EXPECT_FALSE(port.isLineBlocked(Pos3{}, Vec3{1.0f, 0.0f, 0.0f}));
    // The process's port does not see the fake terrain and answers 0, which shows that each port
    // reads its own context.
    EXPECT_FLOAT_EQ(process.aiPerception->getTerrainHeight(1.0f, 2.0f), 0.0f);
}

TEST_F(AIPortTest, TheAIsConsoleSetsTheLevelsFlagAndTheSwitchesAndSeatsOnlyGamePlayersInControllableObjects)
{
    ai::IAIGameCommands* commands = io::Services::process().aiCommands;
    ASSERT_NE(commands, nullptr);
    commands->setIsAiLevel(true);
    EXPECT_TRUE(server->getIsAiLevel());
    commands->setIsAiLevel(false);
    EXPECT_FALSE(server->getIsAiLevel());

    VHPlayer* ann = human("Ann", 1);
    Rock rock;
    // Three refusals: no object, no player, and an object that cannot be controlled. None of them
    // may move Ann out of her default vehicle.
    EXPECT_FALSE(commands->putIntoVehicle(ann, nullptr));
    EXPECT_FALSE(commands->putIntoVehicle(nullptr, &rock));
    EXPECT_FALSE(commands->putIntoVehicle(ann, &rock));
    EXPECT_EQ(ann->getVehicle(), ann->getDefaultVehicle());

    // The code words' switches are the session's own.
    commands->setGodMode(true);
    commands->setSpawnAtCameraPosition(true);
    EXPECT_TRUE(server->getGodMode());
    EXPECT_TRUE(server->getSpawnAtCameraPosition());
    EXPECT_TRUE(commands->getGodMode() && commands->getSpawnAtCameraPosition());
    // No player has this id, so there is nobody to kill and the answer is false.
    EXPECT_FALSE(commands->killPlayer(ann->getId() + 100));
    EXPECT_EQ(commands->getRandomNameForTeam(0), "");
    // No start-up keeps the AI statistics switch here.
    commands->setShowAIStats(true);
    // The value set just above is dropped, so the switch still reads false.
    EXPECT_FALSE(commands->getShowAIStats());
}

// Each fake stands behind one global pointer and records what the rules ask of it. The checks
// therefore look both at the server and at the calls the fakes received.
TEST_F(AIPortTest, TheRulesReachTheAIsFacesThroughTheContext)
{
    FakeAISettings settings;
    FakeBotManager bots;
    FakeBotPlacementManager placement;
    FakeBotSpawner spawner;
    FakeAILODManager lod;
    ai::IAISettings::instance = &settings;
    ai::IBotManager::instance = &bots;
    ai::IBotPlacementManager::instance = &placement;
    ai::IBotSpawner::instance = &spawner;
    ai::IAILODManager::instance = &lod;
    server->setIsAiLevel(true);
    server->setMaxNrOfPlayers(2);
    // A delay of 10 against a step of 0.1 keeps the round in its pre-game phase, where the fill
    // takes place.
    server->setDelayBeforeStartingGame(10.0f);
    settings.maxBots = 5;
    settings.viewDistance = 250.0f;
    spawner.group = 7;

    // The pre-game fill asks placement first, then makes the bots itself.
    server->runRoundRules(0.1f);
    // Placement is asked once for each of the two free places. The player limit of 2 decides here,
    // as it is below the 5 bots the settings allow.
    EXPECT_EQ(placement.teams.size(), 2u);
    EXPECT_EQ(server->getNrOfPlayers(), 2);
    // Finding the word at position 0 means that the call text begins with "activate"; one such
    // call is expected for each bot.
    EXPECT_EQ(std::count_if(aiMain.calls.begin(), aiMain.calls.end(),
                            [](const std::string& call) { return call.rfind("activate", 0) == 0; }),
              2);
    // A bot the console places takes the spawn group the AI picks.
    server->setMaxNrOfPlayers(3);
    server->createAIPlayer("Cid", 2, 1, Pos3{});
    VHPlayer* cid = getVHPlayer(players.getPlayerFromName("Cid"));
    ASSERT_NE(cid, nullptr);
    EXPECT_EQ(cid->m_spawnGroup, 7);
    // It sees as far as the AI says bots see, not as far as a client's view reaches.
    ASSERT_NE(cid->getRenderView(), nullptr);
    EXPECT_EQ(cid->getRenderView()->getViewDistance(), 250.0f);
    // Only one entry, for Cid's team 2: the bots of the pre-game fill did not ask the spawner for
    // a group.
    EXPECT_EQ(spawner.teams, std::vector<int>{2});
    server->destroyPlayer(cid);
    // Destroying a bot also tells the level-of-detail manager, by the bot's name.
    EXPECT_EQ(lod.removed, std::vector<std::string>{"Cid"});

    // The fakes are locals and end with this body, while the server lives on until the fixture is
    // taken down, so the pointers are cleared first.
    ai::IAISettings::instance = nullptr;
    ai::IBotManager::instance = nullptr;
    ai::IBotPlacementManager::instance = nullptr;
    ai::IBotSpawner::instance = nullptr;
    ai::IAILODManager::instance = nullptr;
}

// A server on a context of its own must neither take over the process's port when it is created
// nor clear it when it is released. Only the release of the fixture's server empties the
// process-wide entries.
TEST_F(AIPortTest, OnlyAServerOfTheProcessContextIsTheProcesssPort)
{
    const io::Services own;
    auto* other = new TestServer(own);
    EXPECT_NE(io::Services::process().aiGameView, nullptr);
    const ai::IAIGameView* mine = io::Services::process().aiGameView;
    other->release();
    EXPECT_EQ(io::Services::process().aiGameView, mine);
    server->release();
    // The pointer is cleared because the release above has ended the server it named.
    server = nullptr;
    EXPECT_EQ(io::Services::process().aiGameView, nullptr);
    EXPECT_EQ(io::Services::process().botActions, nullptr);
    // Whatever runs after the test body finds a working server again: it gets the clock and
    // becomes the global game before init() is called.
    server = new TestServer;
    server->setClock(clock);
    kelv::vh::game = static_cast<IGame*>(server);
    server->init();
}

} // namespace
} // namespace vhtest::game
