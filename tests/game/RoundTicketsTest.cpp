// A conquest round on a server without a score manager: no team can run out
// of tickets it never had, so the round does not end by itself (it would
// restart the program for a change of map every few seconds).
#include "game/GameFixture.h"
#include "rules/IScoreManager.h"

namespace vhtest::game {
namespace {

class RoundServer : public TestServer {
protected:
    void updateGameLogic(float dt) override { GameServer::updateGameLogic(dt); }
};

class RoundTicketsTest : public GameTest {
protected:
    RoundTicketsTest()
    {
        rounds = new RoundServer;
        rounds->setClock(clock);
        kelv::vh::game = static_cast<IGame*>(rounds);
        rounds->init();
    }
    ~RoundTicketsTest() override
    {
        kelv::vh::game = nullptr;
        rounds->release();
    }

    RoundServer* rounds = nullptr;
};

TEST_F(RoundTicketsTest, ConquestWithoutAScoreManagerKeepsPlaying)
{
    ASSERT_EQ(kelv::sarn::world::scoreManager, nullptr);
    rounds->setGamePlayMode(GPM_CQ);
    rounds->setGameStatus(GameStatus::Playing);
    for (int tick = 0; tick < 30; ++tick)
        rounds->update(1, 1.0f / 30.0f);
    EXPECT_EQ(rounds->getGameStatus(), GameStatus::Playing);
}

} // namespace
} // namespace vhtest::game
