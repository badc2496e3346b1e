/*
 * Steps a test server through whole updates, single frames and owed ticks, and checks which input
 * each player's camera gets and which steps run. Actions pushed into a player's buffer are taken
 * by the server tick by tick and end up as inputs recorded by the camera. The order of work is
 * read from the server's step log, while AI calls go to a log of their own. The game status and
 * the readiness of the client's connection decide how much of this happens, so tests set both
 * before they step.
 */
#include <algorithm>
#include <string>

#include "game/GameFixture.h"
#include "support/FakeAIMain.h"

namespace vhtest::game {
namespace {

// Puts a recording AI in the global instance for the length of a test and clears it before the
// fake itself is destroyed.
class SimulationTest : public GameTest {
protected:
    SimulationTest() { ai::IAIMain::instance = &aiMain; }
    ~SimulationTest() override { ai::IAIMain::instance = nullptr; }

    // A client's player, its connection ready.
    VHPlayer* client(const std::string& name, int id)
    {
        VHPlayer* p = human(name, id);
        p->setIsRemote(true);
        // The connection shares the player's id, which is how a test finds it again to make it
        // unready.
        server->connect(id).player = p;
        return p;
    }
    static PlayerAction action(int index, std::uint32_t buttons)
    {
        // Starting from the neutral action leaves the other channels at rest, so tests can expect
        // a yaw of 0.
        PlayerAction a = ActionBuffer::neutralAction(index);
        a.buttons = buttons;
        return a;
    }
    FakeAIMain aiMain;
};

// Button bits are counted from PIFire, so the shift is 0 and the mask is 1.
constexpr std::uint32_t c_fireBit = 1u << (io::PIFire - io::PIFire);

TEST_F(SimulationTest, EachTickAppliesTheOldestActionOfAReadyPlayer)
{
    server->setGameStatus(GameStatus::Playing);
    VHPlayer* ann = client("Ann", 1);
    ActionBuffer& actions = *ann->getActionBuffer();
    // Fire goes down, up and down again, so the recorded values show the order in which actions
    // were applied. Two ticks use up 10 and 11, and 12 stays in the buffer.
    actions.pushBack(action(10, c_fireBit));
    actions.pushBack(action(11, 0));
    actions.pushBack(action(12, c_fireBit));

    server->update(2, 1.0f / 30.0f);
    const auto& inputs = cameraOf(ann)->inputs;
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].values[io::PIFire], 1.0f);
    EXPECT_EQ(inputs[1].values[io::PIFire], 0.0f);
    EXPECT_EQ(inputs[0].values[io::PIYaw], 0.0f);
    EXPECT_TRUE(inputs[0].isInputMapped(io::PICommunication));
    EXPECT_EQ(server->getCurrentInputIndex(), 11);
    EXPECT_EQ(actions.getLastIndex(), 11);
    EXPECT_EQ(actions.size(), 1);
    EXPECT_FALSE(ann->m_fireDown);
    EXPECT_EQ(std::count(aiMain.calls.begin(), aiMain.calls.end(), "tick"), 2);
    // Update, physics and collision once per tick, in this order.
    const Log oneTick{"simulate", "handleUpdate Ann_Camera", "physics Ann_Camera", "collision Ann_Camera",
                      "deathCamera Ann", "gameLogic"};
    // Receiving happens once before the ticks, and masks, votes, bans and sending once after them,
    // however many ticks the update runs. Two ticks therefore give 1 + 2 * 6 + 4 = 17 entries.
    Log expected{"receive 2"};
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), oneTick.begin(), oneTick.end());
    expected.insert(expected.end(), {"stateMasks", "votes", "bans", "send"});
    EXPECT_EQ(server->steps, expected);
}

TEST_F(SimulationTest, AnEmptyBufferStopsThePlayerAndCountsTheIndexOn)
{
    server->setGameStatus(GameStatus::Playing);
    VHPlayer* ann = client("Ann", 1);
    server->update(1, 0.1f);
    EXPECT_EQ(server->getCurrentInputIndex(), 0);

    ann->getActionBuffer()->pushBack(action(41, c_fireBit));
    server->update(2, 0.1f);
    const auto& inputs = cameraOf(ann)->inputs;
    // The first update also recorded an input although the buffer was empty, so action 41 is at
    // position 1 and the tick without an action at position 2.
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[1].values[io::PIFire], 1.0f);
    // Released: every channel the action carries is there, at 0.
    EXPECT_EQ(inputs[2].values[io::PIFire], 0.0f);
    EXPECT_TRUE(inputs[2].isInputMapped(io::PIFire));
    EXPECT_TRUE(inputs[2].isInputMapped(io::PIYaw));
    // The server's index moves on to 42 without an action, while the buffer still reports 41 as
    // the last one taken.
    EXPECT_EQ(server->getCurrentInputIndex(), 42);
    EXPECT_EQ(ann->getActionBuffer()->getLastIndex(), 41);
}

TEST_F(SimulationTest, APlayerWhoseClientIsNotReadyWaitsAndIsTrimmedToFourActions)
{
    server->setGameStatus(GameStatus::Playing);
    VHPlayer* ann = client("Ann", 1);
    static_cast<FakeConnection*>(server->getClient(1))->ready = false;
    for (int i = 1; i <= 7; ++i)
        ann->getActionBuffer()->pushBack(action(i, 0));
    ann->m_outstandingTicks = 3;

    server->update(1, 0.1f);
    EXPECT_TRUE(cameraOf(ann)->inputs.empty());
    // The vehicle update, physics and collision steps are absent for the waiting player, but the
    // rest of the tick and the cycle runs.
    EXPECT_EQ(server->steps, (Log{"receive 1", "simulate", "deathCamera Ann", "gameLogic", "stateMasks", "votes",
                                  "bans", "send"}));
    // Of seven actions the oldest three are dropped and 4 to 7 remain, so the last action taken
    // out is number 3.
    EXPECT_EQ(ann->getActionBuffer()->size(), 4);
    EXPECT_EQ(ann->getActionBuffer()->getLastAction().index, 3);
    // An update forgets the owed ticks of an unready player, whereas processOutstandingTicks
    // leaves them standing.
    EXPECT_EQ(ann->m_outstandingTicks, 0);
}

TEST_F(SimulationTest, OutsidePlayOnlyBotsInPreGameDriveTheirVehicle)
{
    const struct {
        GameStatus status;
        bool botDrives;
    } cases[] = {{GameStatus::PreGame, true},
                 {GameStatus::EndGame, false},
                 {GameStatus::Paused, false},
                 {GameStatus::Restart, false}};
    for (const auto& c : cases) {
        server->setGameStatus(c.status);
        ASSERT_GE(server->createPlayer("Bot", 1, nullptr, Pos3{}, true), 0);
        VHPlayer* bot = getVHPlayer(players.getPlayerFromName("Bot"));
        VHPlayer* ann = human("Ann", 1);
        server->steps.clear();
        server->simulateFrame(0.1f);
        // The camera gets its input in each of these statuses; what differs is whether the vehicle
        // update follows.
        EXPECT_EQ(cameraOf(bot)->inputs.size(), 1u) << static_cast<int>(c.status);
        EXPECT_EQ(cameraOf(ann)->inputs.size(), 1u);
        const bool botUpdated =
            std::find(server->steps.begin(), server->steps.end(), "handleUpdate Bot_Camera") != server->steps.end();
        EXPECT_EQ(botUpdated, c.botDrives) << static_cast<int>(c.status);
        EXPECT_EQ(std::count(server->steps.begin(), server->steps.end(), "handleUpdate Ann_Camera"), 0);
        EXPECT_TRUE(aiMain.calls.empty());
        // Both players go so that the next case can create the same names again, with cameras that
        // have recorded nothing yet.
        server->destroyPlayer(bot);
        server->destroyPlayer(ann);
    }
}

TEST_F(SimulationTest, PausedTicksOnlyCountAndMoveCameras)
{
    server->setGameStatus(GameStatus::Paused);
    VHPlayer* ann = human("Ann", 1);
    ASSERT_GE(server->createPlayer("Bot", 1, nullptr, Pos3{}, true), 0);
    const int before = server->getSimulationTick();
    server->simulateFrame(0.1f);
    EXPECT_EQ(server->getSimulationTick(), before + 1);
    // The tick counter advances, but neither game logic nor the death camera runs while paused.
    EXPECT_EQ(server->steps, Log{"simulate"});
    EXPECT_EQ(cameraOf(ann)->inputs.size(), 1u);
    EXPECT_TRUE(aiMain.calls.empty());

    // Unpaused, a dead human's camera follows its death view; a dead bot's does not.
    server->setGameStatus(GameStatus::PreGame);
    server->steps.clear();
    server->simulateFrame(0.1f);
    EXPECT_EQ(std::count(server->steps.begin(), server->steps.end(), "deathCamera Ann"), 1);
    EXPECT_EQ(std::count(server->steps.begin(), server->steps.end(), "deathCamera Bot"), 0);
}

TEST_F(SimulationTest, OwedTicksAreCaughtUpUnlessTooManyAreOwed)
{
    server->setGameStatus(GameStatus::Playing);
    VHPlayer* ann = client("Ann", 1);
    const struct {
        int owed;
        // Up to ten owed ticks are all applied; with eleven none is, rather than the first ten.
        // The debt is cleared either way.
        std::size_t applied;
    } cases[] = {{3, 3}, {10, 10}, {11, 0}};
    for (const auto& c : cases) {
        // The same player serves all cases, so inputs of the previous case must not be counted
        // again.
        cameraOf(ann)->inputs.clear();
        ann->m_outstandingTicks = c.owed;
        server->processOutstandingTicks(0.1f);
        EXPECT_EQ(cameraOf(ann)->inputs.size(), c.applied) << c.owed;
        EXPECT_EQ(ann->m_outstandingTicks, 0);
    }
    // Only players of ready clients catch up.
    static_cast<FakeConnection*>(server->getClient(1))->ready = false;
    ann->m_outstandingTicks = 2;
    server->processOutstandingTicks(0.1f);
    EXPECT_EQ(ann->m_outstandingTicks, 2);
}

} // namespace
} // namespace vhtest::game
