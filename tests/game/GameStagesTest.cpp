// The game's stages of the simulation step on their own, over a fake session:
// the players' input, physics and collision passes, the death views and the
// round rules, each as the round state of the step allows.
#include <string>

#include "game/DeathCameraStage.h"
#include "game/GameFixture.h"
#include "game/IPlayerStepHost.h"
#include "game/PlayerStage.h"
#include "game/PlayerSteps.h"
#include "game/RulesStage.h"

namespace vhtest::game {
namespace {

// The session's side of the players' steps, each call on record by player.
class StepHost : public IPlayerStepHost, public IRoundStep {
public:
    // Gives null for an id with no entry. Ann and the bot have none in these tests and are still
    // driven, so a missing client does not hold a player back; one that is present but not ready
    // does.
    IClientConnection* getClient(int id) const override
    {
        const auto found = clients.find(id);
        return found == clients.end() ? nullptr : found->second.get();
    }
    void setCurrentInputIndex(int index) override { inputIndex = index; }
    void checkPlayerTriggers(VHPlayer* player, const io::PlayerInput&) override
    {
        calls.push_back("triggers " + player->getName());
    }
    void performHandleUpdate(float, world::IPlayerObject*) override { calls.push_back("update"); }
    void performMobilePhysicsUpdate(float, world::IPlayerObject*) override { calls.push_back("physics"); }
    void performMobileCollisionUpdate(float, world::IPlayerObject*) override { calls.push_back("collision"); }
    void updateDeathCamera(VHPlayer* player) override { calls.push_back("death " + player->getName()); }
    // std::to_string writes a float with six decimals, so a step of 0.25 is recorded as "rules
    // 0.250000".
    void updateGameLogic(float dt) override { calls.push_back("rules " + std::to_string(dt)); }

    std::map<int, std::unique_ptr<FakeConnection>> clients;
    int inputIndex = -1;
    Log calls;
};

// Holds a player manager, the recording host and the steps that call it. Tests build a stage, hand
// it a hand-made simulation step and compare the host's log, so no server or clock is involved.
class GameStagesTest : public ::testing::Test {
protected:
    GameStagesTest()
    {
        registerGameClasses();
        players.registerPlayerClass(CID_VHPlayer, "VHPlayer");
        // The manager is a member of the fixture, so this global is valid only while a test runs
        // and is cleared again in the destructor.
        world::playerManager = &players;
    }
    ~GameStagesTest() override
    {
        // Each removal shrinks the list, so the loop takes the front player anew instead of
        // iterating. The pointer is kept in a local because the release comes after the player has
        // left the list.
        while (!players.getPlayers().empty()) {
            world::IPlayer* p = players.getPlayers().front();
            players.removePlayer(p);
            p->release();
        }
        world::playerManager = nullptr;
    }
    VHPlayer* player(const std::string& name, int id, bool bot)
    {
        VHPlayer* p = getVHPlayer(players.createPlayer(CID_VHPlayer, name, id));
        p->setIsAIPlayer(bot);
        return p;
    }
    // The three flags are set independently, so a test can also describe a round that is neither
    // playing, paused nor before its start.
    static world::SimulationStep step(bool playing, bool paused, bool preGame)
    {
        world::SimulationStep s;
        s.dt = 0.25f;
        s.playing = playing;
        s.paused = paused;
        s.preGame = preGame;
        return s;
    }

    world::PlayerManager players;
    StepHost host;
    // Declared after the host because it is built from it; members are constructed in the order of
    // declaration.
    PlayerSteps steps{host, io::Services::process()};
};

TEST_F(GameStagesTest, TheInputPassDrivesWhatTheRoundStateAllowsAndSkipsAClientNotReady)
{
    player("Ann", 1, false);
    player("Bot", 2, true);
    VHPlayer* late = player("Late", 3, false);
    host.clients[3] = std::make_unique<FakeConnection>(3);
    host.clients[3]->ready = false;
    // One waiting action gives the test something to lose: if the pass drove this player in spite
    // of the client not being ready, the buffer would not keep its size of 1.
    late->getActionBuffer()->pushBack(ActionBuffer::neutralAction(7));
    PlayerStage input(steps, PlayerStage::Pass::Input);
    EXPECT_STREQ(input.getName(), "player input");
    const struct {
        const char* name;
        bool playing, paused, preGame;
        Log drives;
    } cases[] = {
        {"playing: everybody", true, false, false, {"triggers Ann", "update", "triggers Bot", "update"}},
        {"before the round: only bots", false, false, true, {"triggers Bot", "update"}},
        {"paused: nobody", false, true, false, {}},
        {"after the round: nobody", false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied per case, so an expected empty list really means that the pass drove
        // nobody.
        host.calls.clear();
        input.step(step(c.playing, c.paused, c.preGame));
        EXPECT_EQ(host.calls, c.drives);
    }
    // The client that does not have the world yet keeps its action.
    EXPECT_EQ(late->getActionBuffer()->size(), 1);
    // Without the mark the later physics and collision passes leave this player out as well.
    EXPECT_FALSE(late->m_simulated);
}

TEST_F(GameStagesTest, PhysicsAndCollisionStepOnlyPlayersWhoseInputWasAppliedAndNotWhilePaused)
{
    VHPlayer* ann = player("Ann", 1, false);
    VHPlayer* bob = player("Bob", 2, false);
    PlayerStage physics(steps, PlayerStage::Pass::Physics);
    PlayerStage collision(steps, PlayerStage::Pass::Collision);
    // The marks are set by hand in place of an input pass, so Ann counts as having had her input
    // applied and Bob does not.
    ann->m_simulated = true;
    bob->m_simulated = false;
    physics.step(step(true, true, false));
    collision.step(step(true, true, false));
    EXPECT_TRUE(host.calls.empty());
    // A paused step must not use up the mark, or Ann would miss her physics once the game goes on.
    EXPECT_TRUE(ann->m_simulated);

    physics.step(step(true, false, false));
    collision.step(step(true, false, false));
    collision.step(step(true, false, false));
    // The collision pass takes the mark: a second one this tick does nothing.
    EXPECT_EQ(host.calls, (Log{"physics", "collision"}));
    EXPECT_FALSE(ann->m_simulated);
    EXPECT_STREQ(physics.getName(), "player physics");
    EXPECT_STREQ(collision.getName(), "player collision");
}

TEST_F(GameStagesTest, DeadHumansFollowTheirDeathViewAndTheRulesRunUnlessPaused)
{
    // Ann alone is set alive; the other two stay as created, which counts as dead. DeadBot is
    // missing from the log because bots have no death view to follow.
    player("Ann", 1, false)->m_isAlive = true;
    player("Dead", 2, false);
    player("DeadBot", 3, true);
    DeathCameraStage deaths(host);
    RulesStage rules(host);
    // The paused round comes first, and the log ends with one entry of each kind, so only the
    // running round added to it.
    for (bool paused : {true, false}) {
        deaths.step(step(!paused, paused, false));
        rules.step(step(!paused, paused, false));
    }
    EXPECT_EQ(host.calls, (Log{"death Dead", "rules 0.250000"}));
}

} // namespace
} // namespace vhtest::game
