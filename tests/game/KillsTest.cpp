#include <algorithm>
#include <iterator>
#include <string>

#include "base/math/MatrixFunctions.h"
#include "game/RulesFakes.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "support/FakeAIMain.h"
#include "support/FakeObjectiveManager.h"

namespace vhtest::game {
namespace {

class KillsTest : public RulesTest {
protected:
    KillsTest()
    {
        server->setKit(1, 0, "MedicKit");
        server->setKit(2, 0, "MedicKit");
    }
    // A living player on foot, its kit lying in the grid.
    VHPlayer* alive(const std::string& name, int id, int team = 1, bool isAI = false)
    {
        VHPlayer* p = ready(name, id, team, isAI);
        EXPECT_TRUE(server->spawnPlayer(p));
        // The kit is made just before its soldier.
        RuleObject* kit = rules->made[rules->made.size() - 2].get();
        objects().grid.push_back(kit);
        soldierOf(p)->kitId = static_cast<int>(kit->m_id);
        take();
        return p;
    }
};

const Log c_toldAndWatched = {"AnnUSSoldier message 5", "AnnUSSoldier message 3", "AnnCam deathCamera on AnnUSSoldier"};

// A kill of a soldier at rest: scored, its kit taken away, its soldier told
// and finished off, and the player looks through its death camera.
TEST_F(KillsTest, AKillFinishesTheSoldierAndMovesTheCamera)
{
    VHPlayer* ann = alive("Ann", 5);
    RuleObject* soldier = soldierOf(ann);
    soldier->m_matrix.setTranslation(Pos3{3.0f, 4.0f, 5.0f});
    client->sent.clear();
    client->queued.clear();
    setup.log.events.clear();

    rules->kills.killPlayer(ann, false);
    EXPECT_FALSE(ann->m_isAlive);
    EXPECT_EQ(scores.events, (Log{"Ann 4"}));
    // The soldier hears first that its occupant is gone, then the camera turns to it.
    const auto told = std::search(log.begin(), log.end(), c_toldAndWatched.begin(), c_toldAndWatched.end());
    EXPECT_NE(told, log.end()) << ::testing::PrintToString(log);
    // The dead occupant leaves its soldier and sits in its camera.
    EXPECT_EQ(steps(), (Log{"AnnUSSoldier dropKit", "destroy MedicKit", "AnnCam deathCamera on AnnUSSoldier",
                            "AnnUSSoldier exitPlayer", "AnnCam enter", "damage AnnUSSoldier 100040 tk",
                            "AnnUSSoldier thirdPerson"}));
    EXPECT_EQ(ann->getDefaultCamera()->getAbsoluteTransformation().getTranslation(), (Pos3{3.0f, 4.0f, 5.0f}));
    EXPECT_EQ(ann->getVehicle(), ann->getDefaultCamera());
    EXPECT_EQ(ann->getDefaultVehicle(), ann->getDefaultCamera());
    EXPECT_EQ(client->sent, types({GEScoreMsg, GEExitVehicle, GESetDefaultVehicle}));
    EXPECT_EQ(client->queuedEvent<ScoreMsgEvent>()->kind, 4);

    // The dead are not killed again.
    rules->kills.killPlayer(ann, true);
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(scores.events.size(), 1u);
}

// Moving faster than 0.05 a second, the camera sits a quarter second behind
// and looks along the motion; straight up it keeps the soldier's view; the
// end of a round leaves the soldier whole; a remote player stays in its view;
// no message scores the death as kind 5.
TEST_F(KillsTest, TheWayOfDeathDecidesTheCameraAndTheSoldier)
{
    struct Case {
        const char* name;
        Vec3 speed;
        GameStatus status;
        bool remote;
        bool noMessage;
        Pos3 cameraAt;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"slow", {0.04f, 0.0f, 0.0f}, GameStatus::Playing, false, false, {10.0f, 1.0f, 20.0f}, true},
        {"moving", {4.0f, 0.0f, 0.0f}, GameStatus::Playing, false, false, {9.0f, 1.0f, 20.0f}, true},
        {"falling straight", {0.0f, -8.0f, 0.0f}, GameStatus::Playing, false, false, {10.0f, 1.0f, 20.0f}, true},
        {"end of round", {0.0f, 0.0f, 0.0f}, GameStatus::EndGame, false, true, {10.0f, 1.0f, 20.0f}, false},
        {"restart notice", {0.0f, 0.0f, 0.0f}, GameStatus::Restart, false, false, {10.0f, 1.0f, 20.0f}, false},
        {"remote", {0.0f, 0.0f, 0.0f}, GameStatus::Playing, true, false, {10.0f, 1.0f, 20.0f}, true},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VHPlayer* p = alive("P" + std::to_string(id), id);
        RuleObject* soldier = soldierOf(p);
        soldier->m_matrix.setTranslation(soldier->getAbsolutePosition());
        static_cast<FakePhysicsNode*>(soldier->m_physicsNode)->positionalSpeed = c.speed;
        p->setIsRemote(c.remote);
        server->setGameStatus(c.status);
        scores.events.clear();
        rules->kills.killPlayer(p, c.noMessage);
        const Log happened = steps();
        const Mat4& view = p->getDefaultCamera()->getAbsoluteTransformation();
        EXPECT_EQ(view.getTranslation(), c.cameraAt);
        if (c.name == std::string("moving")) {
            EXPECT_EQ(view.getRow(2), (Vec3{1.0f, 0.0f, 0.0f}));
        }
        const std::string name = soldier->getName();
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "damage " + name + " 100040 tk"), c.finished);
        EXPECT_EQ(std::count(happened.begin(), happened.end(), name + " thirdPerson"), c.finished && !c.remote);
        EXPECT_EQ(scores.events, Log{p->getName() + (c.noMessage ? " 5" : " 4")});
        ++id;
    }
}

TEST_F(KillsTest, ACarriedFlagIsDroppedUnlessItsCarrierIsTagged)
{
    for (bool tagged : {false, true}) {
        SCOPED_TRACE(tagged ? "tagged" : "carrier");
        const int id = tagged ? 6 : 5;
        VHPlayer* p = alive(tagged ? "Tag" : "Ann", id);
        RuleObject* flag = static_cast<RuleObject*>(
            server->createObjectOnAllClients(templates->getTemplate("RedFlag"), Pos3{}, Vec3{}, true, 0));
        soldierOf(p)->items[7] = flag;
        p->m_hasFlag = true;
        server->setTagPlayerId(tagged ? id : -1);
        client->sent.clear();
        take();
        rules->kills.killPlayer(p, false);
        const Log happened = take();
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "RedFlag droppedBy " + p->getName()), tagged ? 0 : 1);
        EXPECT_EQ(std::count(client->sent.begin(), client->sent.end(), std::to_string(GEFlagHolder)), tagged ? 0 : 1);
    }
}

// The wait before the next spawn, with and without waves, kept within 0 to 127.
TEST_F(KillsTest, TheRespawnCountdownFollowsTheDelayOrTheWaves)
{
    struct Case {
        const char* name;
        bool waves;
        float delay;
        float untilWave;
        float waveTime;
        float betweenWaves;
        int penalties;
        float penalty;
        float countdown;
        int penaltiesAfter;
    };
    const std::vector<Case> cases = {
        {"delay", false, 3.0f, 0, 0, 0, 1, 0.5f, 3.0f, 1},
        {"long delay", false, 200.0f, 0, 0, 0, 0, 0, 127.0f, 0},
        {"negative delay", false, -5.0f, 0, 0, 0, 0, 0, 0.0f, 0},
        // The wave time also sets the open wave's time left.
        {"before the next wave", true, 0, 10.0f, 5.0f, 20.0f, 1, 0.5f, 35.0f, 0},
        {"wave open", true, 0, 0.0f, 5.0f, 20.0f, 0, 0.5f, 25.0f, 0},
        {"two penalties", true, 0, 0.0f, 5.0f, 20.0f, 2, 1.0f, 75.0f, 0},
        {"penalties beyond the cap", true, 0, 10.0f, 5.0f, 20.0f, 9, 1.0f, 127.0f, 0},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VHPlayer* p = alive("P" + std::to_string(id), id);
        server->setSpawnWaves(c.waves);
        server->setSpawnDelay(c.delay);
        server->setSpawnWaveTime(c.waveTime);
        server->getSpawnRules().setSpawnWaveTimer(c.untilWave);
        server->setTimeToNextWave(c.betweenWaves);
        server->setSpawnDelayPenaltyForTK(c.penalty);
        p->m_teamKillPunishCount = c.penalties;
        rules->kills.killPlayer(p, false);
        EXPECT_EQ(p->m_timeToSpawn, c.countdown);
        EXPECT_EQ(p->m_teamKillPunishCount, c.penaltiesAfter);
        ++id;
    }
}

// What a death costs a team, by mode and by who dies.
TEST_F(KillsTest, TicketsPerDeath)
{
    struct Case {
        const char* name;
        GamePlayMode mode;
        int setupMode;
        bool ai;
        GameStatus status;
        int team1After;
    };
    const std::vector<Case> cases = {
        {"conquest on the server", GPM_CQ, 2, false, GameStatus::Playing, 99},
        {"cooperative bot on the server", GPM_COOP, 2, true, GameStatus::Playing, 99},
        {"conquest single player", GPM_CQ, 0, false, GameStatus::Playing, 96},
        {"conquest single player bot", GPM_CQ, 0, true, GameStatus::Playing, 99},
        {"deathmatch", GPM_TDM, 2, false, GameStatus::Playing, 100},
        {"capture the flag", GPM_CTF, 0, false, GameStatus::Playing, 100},
        {"end of round", GPM_CQ, 2, false, GameStatus::EndGame, 100},
    };
    server->getRules().getTicketRules().setTicketLosePerDeath(4);
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VHPlayer* p = alive("P" + std::to_string(id), id);
        p->setIsAIPlayer(c.ai);
        server->setGamePlayMode(c.mode);
        server->setGameStatus(c.status);
        setup.gameMode = c.setupMode;
        scores.teams[1].tickets = 100;
        scores.teams[2].tickets = 100;
        rules->kills.killPlayer(p, false);
        EXPECT_EQ(scores.teams[1].tickets, c.team1After);
        EXPECT_EQ(scores.teams[2].tickets, 100);
        ++id;
    }
    // Single player: a human's loss stops at 0.
    VHPlayer* last = alive("Last", 30);
    server->setGamePlayMode(GPM_CQ);
    setup.gameMode = 0;
    scores.teams[1].tickets = 2;
    rules->kills.killPlayer(last, false);
    EXPECT_EQ(scores.teams[1].tickets, 0);
}

// A living bot that makes room for a human leaves at once but is no death:
// its side keeps its tickets and the bot no death in its score. A kicked
// bot still dies as a death.
TEST_F(KillsTest, ABotThatGivesWayToAHumanCostsItsSideNothingAndAKickStillDoes)
{
    FakeAIMain aiMain;
    ai::IAIMain::instance = &aiMain;
    server->setGamePlayMode(GPM_CQ);
    setup.gameMode = 2;
    scores.teams[1].tickets = 100;
    server->setMaxNrOfPlayers(2);
    VHPlayer* b = alive("Bot", 20, 1, true);
    ASSERT_NE(alive("Ann", 21), nullptr);
    ASSERT_TRUE(b->m_isAlive);
    take();
    ASSERT_NE(human("Cid", 22), nullptr);
    EXPECT_EQ(players.getPlayerFromName("Bot"), nullptr);
    EXPECT_EQ(server->getNrOfPlayers(), 2);
    EXPECT_EQ(scores.teams[1].tickets, 100);
    EXPECT_EQ(std::count(aiMain.calls.begin(), aiMain.calls.end(), "deactivate 20"), 1);

    server->setMaxNrOfPlayers(3);
    ASSERT_NE(alive("Kicked", 23, 1, true), nullptr);
    server->getAdmin().queueKick(23);
    server->getAdmin().kickPlayers();
    EXPECT_EQ(players.getPlayerFromName("Kicked"), nullptr);
    EXPECT_EQ(scores.teams[1].tickets, 99);
}

// In objective mode the side that pays is the one the objectives name: its
// running tickets drop at the next playing tick, the ticket base stays.
TEST_F(KillsTest, ObjectiveModeChargesTheSideTheObjectivesName)
{
    FakeObjectiveManager objectives;
    gameobjects::objectiveManager = &objectives;
    server->setGamePlayMode(GPM_OBJECTIVEMODE);
    server->setMinNrOfPlayersUsed(true);
    server->getRules().getTicketRules().setTicketLosePerDeath(3);
    // Teams without spawn groups would bleed as well.
    server->getRules().getTicketRules().setTicketLostAtEndPerMin(0.0f);
    rules->setNumberOfTickets(1, 2);
    rules->setNumberOfTickets(2, 10);
    server->runRoundRules(1.0f / 30.0f);
    ASSERT_EQ(server->getGameStatus(), GameStatus::Playing);
    struct Case {
        int team;
        bool defenderLoses;
        bool attackerLoses;
        bool charged;
    };
    int id = 10;
    for (const Case& c : std::vector<Case>{{1, true, false, true}, {1, false, true, false}, {2, false, true, true},
                                           {2, true, false, false}}) {
        objectives.defenderLoses = c.defenderLoses;
        objectives.attackerLoses = c.attackerLoses;
        VHPlayer* p = alive("P" + std::to_string(id), id, c.team);
        const int before = scores.teams[static_cast<std::size_t>(c.team)].tickets;
        ASSERT_GT(before, 3) << id;
        rules->kills.killPlayer(p, false);
        server->runRoundRules(1.0f / 30.0f);
        EXPECT_EQ(scores.teams[static_cast<std::size_t>(c.team)].tickets, c.charged ? before - 3 : before) << id;
        EXPECT_EQ(server->getNumberOfTickets(static_cast<u32>(c.team)), c.team == 1 ? 2 : 10) << id;
        ++id;
    }
}

// With auto balance and teams 11 to 8 every dying player is given the team
// the player manager names; on an AI level bots beyond the limit leave.
TEST_F(KillsTest, DeathsKeepTheTeamsInBalance)
{
    server->setAutoBalanceTeam(true);
    server->setMaxNrOfPlayers(64);
    VHPlayer* bot = alive("Bot", 6, 1);
    for (int i = 0; i < 17; ++i)
        human("T" + std::to_string(i), 100 + i, i < 9 ? 1 : 2);
    VHPlayer* ann = alive("Ann", 5, 1);
    const int before2 = players.getNrOfPlayerInTeam(2);
    rules->kills.killPlayer(ann, false);
    EXPECT_EQ(ann->getTeam(), 2);
    EXPECT_EQ(players.getNrOfPlayerInTeam(2), before2 + 1);

    RuleBots bots;
    ai::IBotManager::instance = &bots.bots;
    ai::IAIMain::instance = &bots.aiMain;
    server->setIsAiLevel(true);
    server->setMaxNrOfPlayers(4);
    bot->setIsAIPlayer(true);
    bot->m_spawnGroup = 3;
    rules->kills.killPlayer(bot, false);
    // The vehicle changes on the way are not what this is about.
    Log lifeAndDeath;
    std::copy_if(bots.calls.begin(), bots.calls.end(), std::back_inserter(lifeAndDeath),
                 [](const std::string& call) { return !call.starts_with("changed"); });
    EXPECT_EQ(lifeAndDeath, (Log{"dead 6", "deactivate 6"}));
    EXPECT_EQ(server->getPlayersToDestroy().back(), bot);
    EXPECT_EQ(bot->m_spawnGroup, 0);
    EXPECT_EQ(bot->getTeam(), 1);
}

TEST_F(KillsTest, SuicidesAndKillsByIdAndTheDeathCamera)
{
    VHPlayer* ann = alive("Ann", 5);
    server->setGameStatus(GameStatus::PreGame);
    server->suicide(5);
    EXPECT_TRUE(ann->m_isAlive);
    server->setGameStatus(GameStatus::Playing);
    server->suicide(77);
    server->suicide(5);
    EXPECT_FALSE(ann->m_isAlive);
    EXPECT_EQ(scores.events, (Log{"Ann 6", "Ann 4"}));
    EXPECT_TRUE(setup.log.events.empty() || setup.log.events.back().find("TK") == std::string::npos);

    EXPECT_FALSE(rules->GameServer::killPlayer(77));
    VHPlayer* bob = alive("Bob", 6);
    server->setGameStatus(GameStatus::EndGame);
    EXPECT_TRUE(rules->GameServer::killPlayer(6));
    EXPECT_FALSE(bob->m_isAlive);
    take();
    rules->deathCameraTick(bob);
    EXPECT_EQ(take(), Log{"BobCam deathCamera update"});
}

} // namespace
} // namespace vhtest::game
