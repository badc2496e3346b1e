// The AI's handle on a game player: one shared identity for players
// without a camera, and the input that it hands to the game as a bot's.
#include <gtest/gtest.h>

#include <vector>

#include "ai/knowledge/AIPlayer.h"
#include "io/Services.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeBotActions.h"
#include "support/StubPlayer.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AIPlayer;

TEST(AIPlayerTest, PlayersWithoutACameraShareOneIdentity)
{
    StubPlayer a;
    StubPlayer b;
    const AIPlayer first(&a);
    const AIPlayer second(&b);
    const AIPlayer empty;
    EXPECT_EQ(&first.getCameraTransformation(), &second.getCameraTransformation());
    EXPECT_EQ(&first.getCameraTransformation(), AIPlayer::identityMatrix);
    EXPECT_EQ(first.getCameraTransformation().getRow(2), kelv::sarn::Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(&empty.getCameraTransformation(), AIPlayer::identityMatrix);
}

TEST(AIPlayerTest, InputReachesTheGameAsTheWrappedPlayersInOrder)
{
    FakeAIGamePlayers game;
    FakeBotActions actions;
    kelv::sarn::io::Services::s_process.botActions = &actions;
    StubPlayer p;
    AIPlayer bot;
    kelv::sarn::io::PlayerInput input;
    input.setInputIsMapped(kelv::sarn::io::PIYaw, true);
    input.setInput(kelv::sarn::io::PIYaw, 0.5f);
    bot.addInput(&input); // no player yet: nothing reaches the game
    bot.removePlayerFromGame();
    bot.setPlayer(&p);
    bot.addInput(&input);
    input.setInput(kelv::sarn::io::PIYaw, -0.25f);
    bot.addInput(&input);
    kelv::sarn::io::Services::s_process.botActions = nullptr;
    ASSERT_EQ(actions.inputs.size(), 2u);
    EXPECT_EQ(actions.inputs[0].first, p.getId());
    EXPECT_EQ(actions.inputs[0].second.values[kelv::sarn::io::PIYaw], 0.5f);
    EXPECT_EQ(actions.inputs[1].second.values[kelv::sarn::io::PIYaw], -0.25f);
    bot.setSide(2);
    EXPECT_EQ(bot.getSide(), 2);
    bot.removePlayerFromGame();
    EXPECT_EQ(game.removed, std::vector<kelv::sarn::world::IPlayer*>{&p});
}

} // namespace
} // namespace vhtest::ai
