// The radio: subscriptions, hearings, delivery by side and range, and
// fading with game time.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/core/AIStreamOperators.h"
#include "ai/framework/AIRadio.h"
#include "support/DebugRecorder.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeAITimer.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;
using kelv::vh::menu::RadioMessage;

namespace {

// Shared by every test here, so a test that needs another message number names it itself.
constexpr auto c_roger = kelv::vh::menu::RMRoger;

// Four bots, all on side 1, stand ready before each test. Tests change side, death, position or
// clock on the fakes, call the radio, then read the result back through strength().
class AIRadioTest : public vhtest::AIFixture {
protected:
    AIRadioTest()
    {
        // The four is also the number of bot rows the radio answers for, so bot numbers 0 to 3 are
        // valid and 4 is the first one past the end.
        makeSettings(4);
        radio = AIRadio::m_instance;
        for (int i = 0; i < 4; ++i) {
            bots.push_back(std::make_unique<vhtest::FakeBot>(static_cast<unsigned>(i), nullptr));
            players.push_back(std::make_unique<vhtest::AITestPlayer>(10 + i));
            // The bot and the manager get raw pointers; the fixture's vectors own the objects.
            // Holding them by unique_ptr keeps each address fixed while the vectors grow.
            bots.back()->player.player = players.back().get();
            bots.back()->side = 1;
            manager.bots.push_back(bots.back().get());
        }
    }

    // Puts the bot at the position; its equipment names the record there.
    void place(int bot, float x)
    {
        // The record must outlive the bot's use of its handle, so it is kept in the fixture, not
        // in a local.
        records.push_back(std::make_unique<vhtest::FakeInformation>(nullptr, kelv::sarn::Pos3(x, 0, 0)));
        bots[static_cast<std::size_t>(bot)]->equipment = records.back()->handle;
    }

    float strength(int bot, RadioMessage m = c_roger) const { return radio->getMessageStrength(m, bot); }

    AIRadio* radio = nullptr;
    vhtest::FakeAIBotManager manager;
    vhtest::FakeAITimer timer;
    std::vector<std::unique_ptr<vhtest::FakeBot>> bots;
    std::vector<std::unique_ptr<vhtest::AITestPlayer>> players;
    std::vector<std::unique_ptr<vhtest::FakeInformation>> records;
};

} // namespace

// With the default gain of 0.5 a broadcast adds half of the gap to 1: 0 becomes 0.5, then 0.5 +
// 0.5 * 0.5 = 0.75. No bot has a position here, since a broadcast ignores range.
TEST_F(AIRadioTest, ABroadcastAddsHalfOfWhatIsMissingAndFadesWithGameTime)
{
    radio->subscribeToMessage(c_roger);
    radio->sendMessage(c_roger, 1, -1, {}, 70.0f, true);
    EXPECT_FLOAT_EQ(strength(0), 0.5f);
    radio->sendMessage(c_roger, 1, -1, {}, 70.0f, true);
    EXPECT_FLOAT_EQ(strength(0), 0.75f);
    radio->reset();
    radio->subscribeToMessage(c_roger);
    radio->receiveBroadCast(c_roger, 0);
    timer.gameTime = 0.4f;
    radio->update(); // within half a second: nothing fades
    EXPECT_FLOAT_EQ(strength(0), 0.5f);
    // The skipped update must not use up its time: the fade covers the full 2 s at 0.1 a second,
    // 0.5 - 0.2 = 0.3. Counting only from 0.4 s would give 0.34.
    timer.gameTime = 2.0f;
    radio->update();
    EXPECT_NEAR(strength(0), 0.3f, 1e-6);
    // Five more seconds would take off 0.5 from the 0.3 left, so the strength stops at zero.
    timer.gameTime = 7.0f;
    radio->update();
    EXPECT_EQ(strength(0), 0.0f);
}

// From an empty strength, a directed message gives gain times range over distance: 0.5 * 70 / 35 =
// 1 and 0.5 * 70 / 70 = 0.5. The range itself still counts as heard, while 70.5 does not.
TEST_F(AIRadioTest, ADirectedMessageReachesBotsInRangeByRangeOverDistance)
{
    radio->subscribeToMessage(c_roger);
    const float at[] = {35.0f, 70.0f, 70.5f, 0.0f};
    for (int i = 0; i < 4; ++i)
        place(i, at[i]);
    radio->sendMessage(c_roger, 1, -1, {}, 70.0f, false);
    EXPECT_FLOAT_EQ(strength(0), 1.0f);
    EXPECT_FLOAT_EQ(strength(1), 0.5f);
    EXPECT_EQ(strength(2), 0.0f);
    // Standing on the sender counts as a hundredth of a metre: finite, and no other bot disturbed.
    EXPECT_TRUE(std::isfinite(strength(3)));
    EXPECT_GT(strength(3), 1.0f);
}

// The gap to 1 is scaled by range over distance. The first message gives 0.5 * 70 / 0.01 = 3500;
// for the second the gap is 1 - 3500, so the addition is hugely negative and the result is held at
// zero.
TEST_F(AIRadioTest, ASecondMessageFromRightBesideABotLeavesItsStrengthAtZeroNotBelow)
{
    radio->subscribeToMessage(c_roger);
    place(0, 0.0f);
    radio->sendMessage(c_roger, 1, -1, {}, 70.0f, false);
    EXPECT_FLOAT_EQ(strength(0), 3500.0f);
    radio->sendMessage(c_roger, 1, -1, {}, 70.0f, false);
    EXPECT_EQ(strength(0), 0.0f);
    // A NaN must not get into the table, as every later sum or fade on that entry would stay NaN.
    radio->receiveMessage(c_roger, NAN, 0);
    EXPECT_EQ(strength(0), 0.0f);
}

TEST_F(AIRadioTest, TheSenderTheOtherSideTheDeadAndUnsubscribedMessagesHearNothing)
{
    // Sent before any subscription, so even bots that qualify in every other way record nothing.
    radio->sendMessage(c_roger, 1, -1, {}, 70.0f, true);
    EXPECT_EQ(strength(0), 0.0f);
    radio->subscribeToMessage(c_roger);
    bots[1]->side = 2;
    bots[2]->dead = true;
    // Naming player 0 as the sender rules out bot 0; the -1 used elsewhere matches no player. Bot
    // 3 is the only one left to hear it, which shows the filters do not stop the whole delivery.
    radio->sendMessage(c_roger, 1, players[0]->id, {}, 70.0f, true);
    EXPECT_EQ(strength(0), 0.0f);
    EXPECT_EQ(strength(1), 0.0f);
    EXPECT_EQ(strength(2), 0.0f);
    EXPECT_FLOAT_EQ(strength(3), 0.5f);
    radio->unsubscribeToMessage(c_roger);
    EXPECT_EQ(strength(3), 0.0f);
}

// Every entry point must check its numbers by itself. The subscriptions are tried first so that a
// zero strength afterwards does not merely come from a missing subscription.
TEST_F(AIRadioTest, NumbersOutsideTheTableAndBotsPastTheRowsAreIgnored)
{
    for (const int m : {-1, 60, 65535})
        radio->subscribeToMessage(static_cast<RadioMessage>(m));
    for (const int m : {-1, 60, 65535, 2147483647}) {
        const auto message = static_cast<RadioMessage>(m);
        radio->sendMessage(message, 1, -1, {}, 70.0f, true);
        radio->receiveMessage(message, 1.0f, 0);
        radio->receiveBroadCast(message, 0);
        EXPECT_EQ(radio->getMessageStrength(message, 0), 0.0f);
    }
    radio->subscribeToMessage(c_roger);
    // The bot stays in the manager's list with a number that has no row, so delivery meets it and
    // must pass over it while bot 2 is still served.
    bots[3]->botId = 4; // past the four rows
    radio->sendMessage(c_roger, 1, -1, {}, 70.0f, true);
    radio->receiveBroadCast(c_roger, -5);
    radio->clearMessagesForBot(99);
    EXPECT_EQ(radio->getMessageStrength(c_roger, 4), 0.0f);
    EXPECT_FLOAT_EQ(strength(2), 0.5f);
}

// The second argument is the time a full strength takes to fade and the third is the gain. Zero
// would mean a division by zero in the decay, and NaN would spread into the strengths, so each bad
// call leaves a warning and no subscription.
TEST_F(AIRadioTest, ASubscriptionTimeOrGainThatIsNoPositiveNumberIsRefused)
{
    vhtest::DebugRecorder debug;
    radio->subscribeToMessage(c_roger, 0.0f);
    radio->subscribeToMessage(c_roger, 2.0f, NAN);
    EXPECT_FALSE(radio->isSubscribed(c_roger));
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 2u);
    radio->subscribeToMessage(c_roger, 4.0f, 0.25f);
    radio->receiveBroadCast(c_roger, 0);
    EXPECT_FLOAT_EQ(strength(0), 0.25f);
    timer.gameTime = 2.0f;
    radio->update();
    EXPECT_FLOAT_EQ(strength(0), 0.0f); // decay 1/4 a second for 2 s
}

// The stream operator turns the ship name into the unit message, so the subscription lands on the
// unit entry and the ship entry stays unsubscribed.
TEST_F(AIRadioTest, TheShipMessageReadsAsTheUnitMessageSoNoScriptSubscribesToEighteen)
{
    std::istringstream in("RMShipSpotted");
    RadioMessage m{};
    in >> m;
    radio->subscribeToMessage(m);
    EXPECT_TRUE(radio->isSubscribed(kelv::vh::menu::RMUnitSpotted));
    EXPECT_FALSE(radio->isSubscribed(kelv::vh::menu::RMShipSpotted));
}
