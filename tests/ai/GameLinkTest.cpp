// The AI's link reaches the game's round, vehicles and switches only through
// the game's faces in its context: without them it answers as if no game
// server ran, and with them it passes each call on.
#include <gtest/gtest.h>

#include "ai/framework/GameLink.h"
#include "support/FakeAIGameCommands.h"
#include "support/FakeAIGameView.h"

namespace vhtest::ai {
namespace {

using kelv::vh::GameStatus;
using kelv::vh::ai::GameLink;

// The same link class is run over two sets of services. With an empty set, questions get neutral
// answers and switches do not stick; with a fake view and fake commands, the round is read from
// the view and orders land in the commands. The services hold plain addresses, so the fakes are
// declared first and outlive the link.
TEST(GameLinkTest, WithoutTheGamesFacesItAnswersAsWithNoGameServer)
{
    const kelv::sarn::io::Services none;
    GameLink link(none);
    EXPECT_FALSE(link.hasGameServer());
    EXPECT_FALSE(link.killPlayer(1));
    EXPECT_FALSE(link.putIntoVehicle(nullptr, nullptr));
    EXPECT_EQ(link.getRandomNameForTeam(1), "");
    // All three are turned on before they are read: a link that kept its own copy of a switch
    // would answer true below.
    link.setGodMode(true);
    link.setShowAIStats(true);
    link.setIsAiLevel(true);
    EXPECT_FALSE(link.getGodMode());
    EXPECT_FALSE(link.getShowAIStats());
    EXPECT_FALSE(link.getIsAiLevel());
    EXPECT_EQ(link.getGameStatus(), 0);
    EXPECT_EQ(link.getGameLevelPath(), "");
}

TEST(GameLinkTest, ItPassesTheRoundTheVehiclesAndTheSwitchesToTheGamesFaces)
{
    FakeAIGameCommands commands;
    FakeAIGameView view;
    view.status = GameStatus::EndGame;
    view.gamePlayMode = 4;
    view.levelPath = "mods/test/Levels/island/";
    const kelv::sarn::io::Services services{.aiGameView = &view, .aiCommands = &commands};
    GameLink link(services);

    ASSERT_TRUE(link.hasGameServer());
    EXPECT_EQ(link.getGameStatus(), static_cast<int>(GameStatus::EndGame));
    EXPECT_EQ(link.getGamePlayMode(), 4);
    EXPECT_EQ(link.getGameLevelPath(), "mods/test/Levels/island/");
    // This is already true before the link sets it, so the set is checked on the commands instead.
    EXPECT_TRUE(link.getIsAiLevel());
    link.setIsAiLevel(true);
    EXPECT_TRUE(commands.aiLevel);

    EXPECT_TRUE(link.killPlayer(3));
    // The refusal now comes from the commands themselves: the call is still logged, and its false
    // is handed back.
    commands.seats = false;
    EXPECT_FALSE(link.putIntoVehicle(nullptr, nullptr));
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"killPlayer 3", "putIntoVehicle"}));
    EXPECT_EQ(link.getRandomNameForTeam(2), "Bot");

    link.setGodMode(true);
    link.setSpawnAtCameraPosition(true);
    link.setShowAIStats(true);
    EXPECT_TRUE(link.getGodMode() && link.getSpawnAtCameraPosition() && link.getShowAIStats());
    EXPECT_TRUE(commands.godMode && commands.spawnAtCamera && commands.showAIStats);
}

} // namespace
} // namespace vhtest::ai
