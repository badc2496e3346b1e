// The AI's handle on a game player: one shared identity for players
// without a camera, and the input that it hands to the game as a bot's.
#include <gtest/gtest.h>

#include <vector>

#include "ai/knowledge/AIPlayer.h"
#include "game/ai/IAIGamePlayers.h"
#include "io/Services.h"
#include "support/FakeBotActions.h"
#include "support/StubPlayer.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AIPlayer;
using kelv::vh::ai::IAIGamePlayers;

// The game's players as the AI reaches them, keeping the teams it is given
// and the players it removes.
class RecordingPlayers final : public IAIGamePlayers {
public:
    RecordingPlayers() : m_previous(instance) { instance = this; }
    ~RecordingPlayers() override { instance = m_previous; }
    RecordingPlayers(const RecordingPlayers&) = delete;
    RecordingPlayers& operator=(const RecordingPlayers&) = delete;

    bool getIsAlive(const kelv::sarn::world::IPlayer&) const override { return true; }
    void setIsAlive(kelv::sarn::world::IPlayer&, bool) override {}
    int getTeam(const kelv::sarn::world::IPlayer&) const override { return team; }
    void setTeam(kelv::sarn::world::IPlayer&, int t) override { team = t; }
    int getSpawnKit(const kelv::sarn::world::IPlayer&) const override { return 0; }
    int getSpawnGroup(const kelv::sarn::world::IPlayer&) const override { return 0; }
    void setSpawnGroup(kelv::sarn::world::IPlayer&, int) override {}
    kelv::sarn::world::IObject* getDefaultVehicle(kelv::sarn::world::IPlayer&) override { return nullptr; }
    kelv::sarn::world::IObject* getDefaultCamera(kelv::sarn::world::IPlayer&) override { return nullptr; }
    kelv::sarn::rend::IRenderView* getRenderView(kelv::sarn::world::IPlayer&) override { return nullptr; }
    unsigned getBulletsFired(const kelv::sarn::world::IPlayer&, kelv::sarn::u32) const override { return 0; }
    bool removePlayer(kelv::sarn::world::IPlayer& p) override
    {
        removed.push_back(&p);
        return true;
    }
    void reSpawnPlayer(kelv::sarn::world::IPlayer&) override {}
    void giveDamage(kelv::sarn::world::IObject*, float, int, int) override {}

    std::vector<kelv::sarn::world::IPlayer*> removed;
    int team = 1;

private:
    IAIGamePlayers* m_previous;
};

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
    RecordingPlayers game;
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
