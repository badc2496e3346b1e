// Rounds tick by tick: pre-game, playing and end game, ticket bleed, the
// victory rules, spawn passes, the next round and the change of map.
#include <cmath>
#include <string>
#include <vector>

#include "base/WorldPref.h"
#include "game/GameFixture.h"
#include "game/RoundFakes.h"
#include "gameobjects/IKitObject.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GamePlayEvents.h"
#include "world/ObjectManager.h"

namespace vhtest::game {
namespace {

// The rules are stepped at thirty ticks a second. Spans in the tests become tick counts through
// this value, and world ticks divided by 30 give seconds.
constexpr float c_tick = 1.0f / 30.0f;

// Reports the kit class id, which is how an object of this template passes for a kit. The fixed
// reference counts mean no release can delete it, so a test may keep it on the stack.
class KitTemplate : public StubTemplate<> {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
    u32 getClassID() const override { return gameobjects::CID_KitTemplate; }
    const std::string& getName() const override { return m_name; }
    u32 getId() const override { return 1; }
    const world::IObjectTemplate* queryImplementation(u32) const override { return nullptr; }

private:
    std::string m_name = "kit";
};

class RoundsTest : public GameTest {
protected:
    RoundsTest()
    {
        // This comes before the object manager is made, because the manager's cullers are among
        // the classes registered here.
        vhtest::world::registerTestClasses();
        objects = new world::ObjectManager;
        world::objectManager = objects;
        // The globals point at members of the fixture, so they must not be used once the fixture
        // is gone; the destructor clears them again.
        world::scoreManager = &score;
        rules::vhSpawnPointManager = &groups;
        mapChange = &maps;
        server->fakeSpawns = true;
        server->setGamePlayMode(GPM_CQ);
        // The minimum-players restart has a test of its own.
        server->setMinNrOfPlayersUsed(true);
        server->setNumberOfTickets(1, 10);
        server->setNumberOfTickets(2, 10);
        client = &server->connect(1);
    }
    // Clearing happens in the body because score, groups and maps die right after it, before the
    // base fixture is torn down. Teardown code in the base must not find pointers to them.
    ~RoundsTest() override
    {
        mapChange = nullptr;
        rules::vhSpawnPointManager = nullptr;
        world::scoreManager = nullptr;
        objects->release();
        world::objectManager = nullptr;
    }

    // Steps the round rules alone, without the rest of a server update, so nothing else moves
    // between two checks.
    void play(double seconds)
    {
        // Rounding matters: the float tick is slightly larger than 1/30, so 0.5 / c_tick comes to
        // just under 15, and cutting it off would run 14 ticks.
        for (long n = std::lround(seconds / c_tick); n > 0; --n)
            server->runRoundRules(c_tick);
    }
    // Playing at once, with the tickets of a fresh round.
    void startPlaying()
    {
        // One tick must be enough to leave pre-game, so a test that calls this sets no starting
        // delay. A failed ASSERT here returns from this helper only; the test itself carries on.
        server->runRoundRules(c_tick);
        ASSERT_EQ(server->getGameStatus(), GameStatus::Playing);
    }
    // Returns the status values the client was sent, oldest first. The prefix has ten characters
    // and one separator follows, so "gameStatus 1" yields "1".
    Log statuses() const
    {
        Log out;
        for (const std::string& e : client->events)
            if (e.rfind("gameStatus", 0) == 0)
                out.push_back(e.substr(11));
        return out;
    }
    // Teams count from 1, so the team number is used as the index directly; a number outside the
    // array throws instead of reading past it.
    int tickets(int team) const { return score.teams.at(static_cast<std::size_t>(team)).tickets; }
    // The team's area from its control point.
    void holdArea(int team, float area)
    {
        // The fixture owns the point and the object manager gets a bare pointer. The point must
        // therefore stay in this list for as long as the manager names it.
        points.push_back(std::make_unique<RoundControlPoint>(team, area));
        objects->addControlPoint(points.back().get());
    }

    world::ObjectManager* objects = nullptr;
    // Tests write here as well as read: setting a team's tickets to 0 makes the next tick see that
    // team as beaten.
    RoundScore score;
    FakeSpawnPoints groups;
    RoundMapChange maps;
    FakeConnection* client = nullptr;
    std::vector<std::unique_ptr<RoundControlPoint>> points;
};

// Pre-game counts down, the round plays until team 2 has bled out, the end
// game waits and the next round begins; the map's last round changes the map.
TEST_F(RoundsTest, RoundsRunToTheChangeOfMap)
{
    // Two rounds are the fewest that show both outcomes: the first ends in a new round, the second
    // in a change of map.
    server->setDelayBeforeStartingGame(1.0f);
    server->setTimeBeforeRestartMap(2.0f);
    server->setNrOfRounds(2);
    server->getRules().getTicketRules().setTicketLostPerMin(2, 240.0f); // 16 players: 4 tickets a second
    // An area of 100 is just enough to make the other team bleed; the bleed table below shows 99
    // costing nothing.
    holdArea(1, 100.0f);
    VHPlayer* ann = human("Ann", 3);

    // Fifteen of the thirty pre-game ticks. The tickets are already handed out, while the spawn
    // time runs along with the delay and stands at half a second.
    play(0.5);
    EXPECT_EQ(server->getGameStatus(), GameStatus::PreGame);
    EXPECT_EQ(tickets(1), 10);
    EXPECT_NEAR(ann->m_timeToSpawn, 0.5f, 1e-4f);
    // The one tick beyond the full second absorbs the rounding error of adding up float ticks,
    // which could leave the delay a hair short at exactly thirty.
    play(0.5 + c_tick);
    EXPECT_EQ(server->getGameStatus(), GameStatus::Playing);
    EXPECT_EQ(statuses(), (Log{"1"}));

    // 4 tickets a second: team 2 is out after 2.5 seconds.
    play(2.3);
    EXPECT_EQ(server->getGameStatus(), GameStatus::Playing);
    EXPECT_GT(tickets(2), 0);
    // The two spans bracket the 2.5 seconds: 69 ticks cost at most nine whole tickets, and twelve
    // more carry the total past the 75 that ten tickets last.
    play(0.4);
    EXPECT_EQ(tickets(2), 0);
    EXPECT_EQ(server->getGameStatus(), GameStatus::EndGame);
    EXPECT_EQ(score.winner, 1);
    EXPECT_EQ(score.victoryType, 3); // 1 against 0 of the start: a major victory
    EXPECT_DOUBLE_EQ(WorldPref::mWorldTime, server->getSimulation().getWorldTick() / 30.0);

    // The end game waits its 2 seconds, then the round starts again.
    play(1.5);
    EXPECT_EQ(server->getGameStatus(), GameStatus::EndGame);
    EXPECT_EQ(statuses(), (Log{"1", "2", "2"}));
    // Together with the 1.5 seconds before, this is 66 ticks against a wait of 60. One of the two
    // rounds is used up, and tickets, world clock and scores start afresh.
    play(0.7);
    EXPECT_EQ(server->getGameStatus(), GameStatus::PreGame);
    EXPECT_EQ(server->getNrOfRounds(), 1);
    EXPECT_EQ(tickets(2), 10);
    EXPECT_EQ(server->getSimulation().getWorldTick(), 0u);
    EXPECT_EQ(score.resets, 1);
    ASSERT_NE(client->queuedEvent<ResetMapEvent>(), nullptr);
    EXPECT_TRUE(maps.restarts.empty());
    // A status event in the queue is the notice of a new map, so none may appear while a round is
    // still left.
    EXPECT_EQ(client->queuedEvent<GameStatusEvent>(), nullptr);

    // The last round: its first end-game tick announces the next level.
    play(1.2);
    EXPECT_EQ(server->getGameStatus(), GameStatus::Playing);
    // Ends the running round with no victor, hence winner 0 although both teams still have
    // tickets. As this is the last round, the map changes next.
    server->restartServer();
    EXPECT_EQ(score.winner, 0);
    play(c_tick);
    GameStatusEvent* notice = client->queuedEvent<GameStatusEvent>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->status, 5u);
    // Kept as a copy to compare with later: the server's own password, the restart arguments and
    // the second notice must all carry these same four digits.
    const std::string password = notice->password;
    ASSERT_EQ(password.size(), 4u);
    EXPECT_EQ(password.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(StreamableEvent::fieldText(notice->nextLevel, 32), "Level2");
    EXPECT_EQ(server->getReconnectPassword(), password);
    // With the tick above this makes 64 ticks, just past the 60 of the wait. The restart must have
    // been asked for exactly once by then.
    play(2.1);
    ASSERT_EQ(maps.restarts.size(), 1u);
    EXPECT_EQ(maps.restarts[0], "+hostServer 1 +reconnectPassword " + password + " +reconnectSlots 1|");
    ASSERT_NE(client->queuedEvent<GameStatusEvent>(1), nullptr);
    EXPECT_EQ(client->queuedEvent<GameStatusEvent>(1)->password, password);
}

TEST_F(RoundsTest, RoundsNeverRunOutAtMinusOne)
{
    server->setNrOfRounds(-1);
    server->setTimeBeforeRestartMap(1.0f);
    // With this flag set the restart arguments begin at the password; without it they begin with
    // the hosting switch, as in the test above.
    maps.hostFlag = true;
    for (std::size_t round = 0; round < 3; ++round) {
        startPlaying();
        // The zero ends the round on the next tick, and 36 ticks leave room for that tick and the
        // one-second wait. Reset events pile up in the queue, so index `round` asks for the one
        // this pass added.
        score.teams[1].tickets = 0;
        play(1.2);
        EXPECT_NE(client->queuedEvent<ResetMapEvent>(round), nullptr) << round;
    }
    EXPECT_EQ(server->getNrOfRounds(), -1);
    EXPECT_TRUE(maps.restarts.empty());
    // Only a requested restart changes the map, and needs no hosting switch.
    server->restartServer();
    play(1.2);
    ASSERT_EQ(maps.restarts.size(), 1u);
    EXPECT_EQ(maps.restarts[0].rfind("+reconnectPassword ", 0), 0u);
}

// Team 2 bleeds while team 1 holds area, at the rates its state picks.
TEST_F(RoundsTest, TicketsBleedAtTheConfiguredRates)
{
    // The arrays start at team 1, so groups {1, 0} means team 1 holds one group and team 2 none.
    // The area belongs to team 1 and the loss is that of team 2.
    struct Case {
        const char* name;
        std::array<int, 2> groups;
        bool team2CanGetGroup;
        bool team2Alive;
        float area;
        int lostPerMinute;
    };
    // While both hold groups, team 2 loses the plain 12 a minute from area 100 on, and 250 is no
    // faster. Without a group it loses the end rate of 30 if it can win none or nobody lives. A
    // living player changes that to nothing, or to 24, twice the plain rate, against area 200.
    const std::vector<Case> cases = {
        {"both hold groups, area 100", {1, 1}, true, false, 100.0f, 12},
        {"both hold groups, area 250", {1, 1}, true, false, 250.0f, 12},
        {"both hold groups, area 99", {1, 1}, true, false, 99.0f, 0},
        {"no group and none to win", {1, 0}, false, true, 0.0f, 30},
        {"no group and nobody alive", {1, 0}, true, false, 0.0f, 30},
        {"no group, alive, nothing held against it", {1, 0}, true, true, 0.0f, 0},
        {"no group, alive, area held against it", {1, 0}, true, true, 200.0f, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stock must outlast the measurement: at 30 a minute, 70 seconds cost 35 tickets, so
        // the usual ten would end the round midway. It is set before the restart so that the new
        // round starts with it.
        server->setNumberOfTickets(2, 1000);
        server->getRules().getTicketRules().setTicketLostPerMin(2, 12.0f);
        server->getRules().getTicketRules().setTicketLostAtEndPerMin(30.0f);
        server->restartMap();
        groups.groupsForTeam = c.groups;
        groups.canGet = {true, c.team2CanGetGroup};
        // Both lists are emptied together, since the manager's holds bare pointers to the points
        // destroyed here. A point left over would also add its area to the next row.
        points.clear();
        objects->getControlPointVector().clear();
        holdArea(1, c.area);
        VHPlayer* bob = human("Bob", 4, 2);
        bob->m_isAlive = c.team2Alive;
        startPlaying();
        // The lead-in puts the start of the bleed outside the measured minute. That minute can
        // still begin between two losses, which come 5 seconds apart at 12 a minute, so one ticket
        // either way is allowed.
        play(10.0);
        const int before = tickets(2);
        play(60.0);
        EXPECT_NEAR(before - tickets(2), c.lostPerMinute, 1);
        EXPECT_EQ(tickets(1), 10);
        // The next row makes its own Bob; an old one still alive would change whether team 2
        // counts as having anybody alive.
        server->destroyPlayer(bob);
    }
}

TEST_F(RoundsTest, VictoryByTicketsTimeAndScore)
{
    struct Case {
        const char* name;
        GamePlayMode mode;
        std::array<int, 2> tickets;
        std::array<int, 2> scores;
        std::uint32_t timeLimit;
        std::uint8_t assault;
        int winner; // -1 none
        int type;
    };
    // With ten starting tickets a side, the type follows the gap in shares: 6 against 5 and 0
    // against 3 give 1, while 5 against 0 and 9 against 3 give 2. The defender's win is type 1
    // although it holds 2 tickets against 9.
    const std::vector<Case> cases = {
        {"both out in one tick: draw", GPM_CQ, {0, 0}, {0, 0}, 0, 0, 0, 0},
        {"team 1 out", GPM_CQ, {0, 3}, {0, 0}, 0, 0, 2, 1},
        {"team 2 out, cooperative", GPM_COOP, {5, 0}, {0, 0}, 0, 0, 1, 2},
        {"tickets left, no limit", GPM_CQ, {4, 3}, {0, 0}, 0, 0, -1, 0},
        {"limit: the larger share wins", GPM_CQ, {9, 3}, {0, 0}, 60, 0, 1, 2},
        {"limit: a narrow lead is a plain victory", GPM_CQ, {6, 5}, {0, 0}, 60, 0, 1, 1},
        {"limit: equal shares draw", GPM_CQ, {5, 5}, {0, 0}, 60, 0, 0, 0},
        {"limit: the defender wins against the assault", GPM_CQ, {9, 2}, {0, 0}, 60, 1, 2, 1},
        {"limit in team deathmatch: equal scores draw", GPM_TDM, {0, 0}, {4, 4}, 60, 0, 0, 0},
        {"limit in team deathmatch: the higher score", GPM_TDM, {0, 0}, {3, 7}, 60, 0, 2, 1},
        {"capture the flag ignores tickets", GPM_CTF, {0, 0}, {0, 0}, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setGamePlayMode(c.mode);
        server->setTimeLimit(c.timeLimit);
        server->setAssultTeam(c.assault);
        server->restartMap();
        startPlaying();
        // Replaced after the start, so the row's numbers override the tickets just handed out. A
        // fresh score also forgets the last row's winner and reads -1 until a victory is declared.
        score = RoundScore{};
        score.teams[1] = {c.tickets[0], c.scores[0]};
        score.teams[2] = {c.tickets[1], c.scores[1]};
        // The next tick passes the time limit.
        for (std::uint32_t tick = 0; tick < c.timeLimit * 30; ++tick)
            server->getSimulation().advanceWorldClock();
        // The loop above moved only the clock, 1800 ticks for a limit of 60 seconds, so this is
        // the one tick in which the rules judge the row. Without a limit the loop does not run at
        // all.
        server->runRoundRules(c_tick);
        EXPECT_EQ(server->getGameStatus(), c.winner < 0 ? GameStatus::Playing : GameStatus::EndGame);
        EXPECT_EQ(score.winner, c.winner);
        if (c.winner >= 0) {
            EXPECT_EQ(score.victoryType, c.type);
        }
    }
}

// Five dead players with spawn groups spawn one per pass, a pass every third tick.
TEST_F(RoundsTest, SpawnPassesSpawnOnePlayerEveryThirdTick)
{
    // Waves would hold the dead back until a window opens and hide the rhythm of the passes.
    server->setSpawnWaves(false);
    startPlaying();
    std::vector<VHPlayer*> waiting;
    for (int i = 0; i < 5; ++i) {
        waiting.push_back(human("P" + std::to_string(i), 10 + i));
        waiting.back()->m_spawnGroup = 1;
        waiting.back()->m_timeToSpawn = 0.0f;
    }
    // Her time is up just like the others', so the lack of a spawn group is all that keeps her
    // from being spawned.
    VHPlayer* undecided = human("NoGroup", 20);
    undecided->m_timeToSpawn = 0.0f;
    server->steps.clear();
    // Five spawns three ticks apart span twelve ticks after the first, so twenty leave room for
    // all of them and for a sixth that must not come. The first step shows that the player who
    // joined first goes first.
    std::vector<int> spawnTicks;
    for (int tick = 1; tick <= 20; ++tick) {
        const std::size_t before = server->steps.size();
        server->runRoundRules(c_tick);
        if (server->steps.size() > before)
            spawnTicks.push_back(tick);
    }
    EXPECT_EQ(spawnTicks.size(), 5u);
    for (std::size_t i = 1; i < spawnTicks.size(); ++i)
        EXPECT_EQ(spawnTicks[i] - spawnTicks[i - 1], 3);
    EXPECT_EQ(server->steps.front(), "spawn P0");
    EXPECT_FALSE(undecided->m_isAlive);
}

// A dead player waits for the open window of the next wave.
TEST_F(RoundsTest, ClosedWaveWindowsDelayTheDead)
{
    server->setSpawnWaveTime(2.0f);
    server->setTimeToNextWave(5.0f);
    startPlaying();
    VHPlayer* ann = human("Ann", 3);
    ann->m_timeToSpawn = 0.0f;
    ann->m_spawnGroup = 0; // she cannot spawn, so the wave clock is all that moves
    // With the starting tick this is 58 ticks, still inside the 60 of the open window, so her time
    // stays at zero.
    play(1.9);
    EXPECT_EQ(ann->m_timeToSpawn, 0.0f);
    // The window closes after 2 seconds: the next wave is 5 seconds away.
    play(0.2);
    // The window closes about four ticks before this check. The wait starts at 5 seconds and has
    // lost little more than a tenth, so it lies between 4.8 and 5.
    EXPECT_GT(ann->m_timeToSpawn, 4.8f);
    EXPECT_LE(ann->m_timeToSpawn, 5.0f);
}

TEST_F(RoundsTest, TheMinimumOfHumansRestartsARunningRoundOnce)
{
    server->setMinNrOfPlayersUsed(false);
    server->setMinNrOfPlayers(1);
    VHPlayer* ann = human("Ann", 3);
    startPlaying(); // Ann is not connected: she does not count
    EXPECT_FALSE(server->getMinNrOfPlayersUsed());
    ann->setIsConnected(true);
    // Ann now counts, so this tick reaches the minimum of one, restarts the round and remembers
    // that it did so.
    server->runRoundRules(c_tick);
    EXPECT_TRUE(server->getMinNrOfPlayersUsed());
    EXPECT_EQ(server->getGameStatus(), GameStatus::PreGame);
    EXPECT_NE(client->queuedEvent<ResetMapEvent>(), nullptr);
    server->runRoundRules(c_tick);
    server->runRoundRules(c_tick);
    EXPECT_EQ(server->getGameStatus(), GameStatus::Playing);
    // Index 1 would be a second reset. The remembered minimum keeps the later ticks from
    // restarting the round again.
    EXPECT_EQ(client->queuedEvent<ResetMapEvent>(1), nullptr);

    // Reached during pre-game it only takes note.
    server->setMinNrOfPlayersUsed(false);
    server->restartMap();
    // The delay holds the game in pre-game through the next tick; without it the round could
    // already be playing when the minimum is reached.
    server->setDelayBeforeStartingGame(1.0f);
    server->runRoundRules(c_tick);
    EXPECT_TRUE(server->getMinNrOfPlayersUsed());
    // Index 2 is the third reset. The restart asked for above may account for a second one, but
    // reaching the minimum must not add another.
    EXPECT_EQ(client->queuedEvent<ResetMapEvent>(2), nullptr);
}

TEST_F(RoundsTest, TheEndGameSendsStatisticsAndMedals)
{
    VHPlayer* ann = human("Ann", 3);
    VHPlayer* bob = human("Bob", 4, 2);
    ann->m_stats[VHPlayer::StatScore] = 5;
    bob->m_stats[VHPlayer::StatScore] = 9;
    // Twenty-three weapons do not fit into two events of ten entries, so the list is split 10, 10
    // and 3, and the last indices read 9, 9 and 2.
    for (u32 id = 1; id <= 23; ++id)
        ann->setBulletsFired(id, static_cast<std::uint16_t>(id));
    bob->addVehicleDestroyed(7);
    startPlaying();
    score.teams[2].tickets = 0;
    // The first tick ends the round on team 2's empty tickets and the second runs in the end game;
    // statistics and medals are checked after both.
    server->runRoundRules(c_tick);
    server->runRoundRules(c_tick);
    std::vector<int> entries;
    for (std::size_t n = 0; StatsShotsEvent* e = client->queuedEvent<StatsShotsEvent>(n); ++n)
        entries.push_back(e->lastIndex);
    EXPECT_EQ(entries, (std::vector<int>{9, 9, 2}));
    StatsShotsEvent* last = client->queuedEvent<StatsShotsEvent>(2);
    EXPECT_EQ(last->entries[2].first, 23u);
    // The entry after the last used one stays zero, so nothing from the full event before it is
    // carried over.
    EXPECT_EQ(last->entries[3].first, 0u);
    ASSERT_NE(client->queuedEvent<StatsKillsEvent>(), nullptr);
    EXPECT_EQ(client->queuedEvent<StatsKillsEvent>()->playerId, 4);
    EXPECT_EQ(client->queuedEvent<StatsHitsEvent>(), nullptr);
    // Index 0 counts first places and index 1 second places: Bob leads with 9 points against 5.
    EXPECT_EQ(bob->m_medals, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(ann->m_medals, (std::array<int, 3>{0, 1, 0}));

    // No medals before the minimum of humans was ever reached.
    server->setMinNrOfPlayersUsed(false);
    server->getRound().giveMedal();
    EXPECT_EQ(bob->m_medals[0], 1);
}

TEST_F(RoundsTest, TicketSettersAndFormulas)
{
    server->setMaxNrOfPlayers(32);
    server->getRules().getTicketRules().setTicketRatio(1.5f);
    server->setNumberOfTickets(1, 100);
    EXPECT_EQ(server->getRules().getTicketRules().startingTickets(1), 300); // 32 / 16 x 100 x 1.5
    server->setGamePlayMode(GPM_OBJECTIVEMODE);
    server->getRules().getTicketRules().setAttackerTicketsMod(0.5f);
    // 32 / 16 x 100 x 0.5 gives 100. In this mode the attacker's factor takes the place of the 1.5
    // ratio, which would have made it 150.
    EXPECT_EQ(server->getRules().getTicketRules().startingTickets(1), 100);
    server->getRules().getTicketRules().setTicketLostPerMin(1, 10.0f);
    // Ten tickets a minute are one every 6 seconds for 16 players; 32 players halve that to 3.
    EXPECT_FLOAT_EQ(server->getRules().getTicketRules().getBleedTimer(1), 3.0f);
    // Only 1 and 2 are teams. The numbers on either side of them must leave both counts at zero.
    for (std::uint32_t team : {0u, 3u}) {
        server->setCurrentNumberOfTickets(team, 50);
        EXPECT_EQ(tickets(1) + tickets(2), 0);
    }
    // A negative count is stored as zero.
    server->setCurrentNumberOfTickets(2, -5);
    EXPECT_EQ(tickets(2), 0);
    server->setCurrentNumberOfTickets(2, 7);
    EXPECT_EQ(tickets(2), 7);
    server->setGameInfo(600, 30, 99, 100);
    EXPECT_EQ(server->getTimeLimit(), 600u);
    EXPECT_EQ(server->getScoreLimit(), 30u);
    EXPECT_EQ(server->getMaxNrOfPlayers(), 100);
    ASSERT_NE(client->queuedEvent<GameRulesEvent>(), nullptr);
}

// The world at a round's end: the living die, humans watch from their team's
// place, free vehicles and kits go, a vehicle inside another object stays.
TEST_F(RoundsTest, ClearingTheWorld)
{
    VHPlayer* ann = human("Ann", 3, 2);
    VHPlayer* bob = human("Bob", 4, 1);
    ann->m_isAlive = true;
    // Ann is the only one alive, so hers is the only kill on record, yet the dead Bob's camera is
    // moved to his team's place too.
    server->getRound().clearWorld();
    EXPECT_FALSE(ann->m_isAlive);
    EXPECT_EQ(server->steps, (Log{"kill Ann"}));
    const Mat4& annView = ann->getDefaultCamera()->getAbsoluteTransformation();
    EXPECT_EQ(annView.getTranslation(), setup.allies);
    EXPECT_EQ(bob->getDefaultCamera()->getAbsoluteTransformation().getTranslation(), setup.axis);

    // Being destroyed only sets a flag, and the reference counts are fixed, so the objects can
    // live on the stack and still be asked afterwards what became of them.
    struct Destroyable : StubObject {
        u32 addRef() override { return 1; }
        u32 release() override { return 1; }
        IBase* queryInterface(u32) override { return nullptr; }
        void destroy() override { destroyed = true; }
        bool isObjectDestroyed() const override { return destroyed; }
        bool destroyed = false;
    };
    KitTemplate kitTemplate;
    Destroyable freeTank, turret, kit;
    freeTank.m_id = 900;
    turret.m_id = 901;
    // The parent is what makes this one part of another object; otherwise it is registered just
    // like the tank.
    turret.m_parent = &freeTank;
    kit.m_id = 902;
    kit.m_template = &kitTemplate;
    objects->addPco(&freeTank);
    objects->addPco(&turret);
    objects->registerObject(&kit);
    server->getRound().clearWorld();
    EXPECT_TRUE(freeTank.destroyed);
    EXPECT_FALSE(turret.destroyed);
    EXPECT_TRUE(kit.destroyed);
    // The manager lives until the fixture is torn down, but these objects end with the test body,
    // so they must be taken out of its lists first.
    objects->removePco(&freeTank);
    objects->removePco(&turret);
    objects->unregisterObject(&kit);
}

} // namespace
} // namespace vhtest::game
