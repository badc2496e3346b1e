// The CPU share of the whole program (the Release program next to this
// benchmark, started as the program tests start it) under play:
//
// 10,000 networked simple objects spread over the level, with no client
// (argument 0) and with one client in the game that only keeps its
// connection alive (argument 1). Goal with the client: at most 10 % of a
// core ("cpu_share_of_one_core" against "goal").
//
// 64 clients of the demo mod spawned, each moving at 30 actions a second and
// firing at its rifle's rate ("rounds_fired" in the windows, from the
// round's statistics). Goal: at most 10 % of a core, and "frame_p99_ms" (the
// 99th percentile of the main thread's frame, watched from /proc) under
// 4 ms; "frame_cpu_p99_ms" is the same for the CPU time the thread used in
// each frame, which a busy machine does not stretch. Argument 0 is the
// clients alone (the demo's bot fill off), against the goal. Argument 1 plays
// beside the demo's 16 bots ("bots" in the game), goal 15 %: the game holds
// 64 players, so 48 clients fill it (64 would leave no place to the bots:
// each client who joins takes a bot's place).
//
// The share is what the process used of one core over a fixed window, from
// its CPU clock. The 64 clients are measured over three windows of 6 s back to
// back: one window swings with the fights and deaths in it, so the median
// is held against the goal and the least and the most are shown beside it.
// "sleeper_share_of_one_core" is what the 60 Hz sleeper used in the same
// windows (their median): the machine's speed swings from one spell to the
// next, and the sleeper gives a rough sign of which spell the windows met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ProcessCpu.h"
#include "ProgramClients.h"
#include "game/GameServer.h"
#include "game/GameVersion.h"
#include "game/RoundRuleValues.h"
#include "io/FlatArchiveWriter.h"
#include "io/Input.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerAction.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/RconClient.h"
#include "support/SessionClient.h"
#include "world/GameStatus.h"

namespace {

using namespace kelv::vh;
using vhbench::Clock;
using vhbench::since;

constexpr double c_goal = 0.10;
// The 64 clients beside the demo's bots.
constexpr double c_goalWithBots = 0.15;
constexpr auto c_window = std::chrono::seconds(10);
// A soldier's four magazines last about 20 s of firing: the three windows
// of the 64 clients fit in them.
constexpr auto c_playWindow = std::chrono::seconds(6);
constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";
constexpr const char* c_lastingTickets = "game.setNumberOfTickets 1 100000\ngame.setNumberOfTickets 2 100000\n";

// What the server used of a core while `step` ran every few ms for the
// window, and the sleeper's share in the same window.
template <class Step>
vhbench::BesideSleeper shareWhile(const vhtest::ServerProcess& server, const vhbench::Sleeper& sleeper, Step&& step,
                                  std::chrono::seconds window = c_window)
{
    vhbench::BesideSleeper shares(server.pid(), sleeper);
    shares.begin();
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < window) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    shares.end();
    return shares;
}

void tenThousandObjects(benchmark::State& state)
{
    const bool withClient = state.range(0) == 1;
    GameEvent::initEvents();
    vhtest::ServerProcess server;
    server.installDefault("");
    // The level's static objects, made while it loads (spawned ones would
    // each be announced to a joining client).
    std::string objects = "networkableInfo.createNewInfo object_info\n"
                          "ObjectTemplate.create SimpleObject object\n"
                          "ObjectTemplate.networkableInfo object_info\n";
    for (int i = 0; i < 10000; ++i)
        objects += "Object.create object\nObject.absolutePosition " + std::to_string(i % 100 * 20) + "/0/" +
                   std::to_string(i / 100 * 20) + "\n";
    kelv::sarn::io::FlatArchiveWriter(kelv::sarn::io::FACLZO)
        .add("vh6620/levels/testlevel/init.con", "rem the objects' level\n")
        .add("vh6620/levels/testlevel/staticobjects.con", objects)
        .write(server.dir() / "mods/vh6620/archives/vh6620/levels/testlevel.sar");
    // A round that starts at once with tickets enough to last while nobody
    // plays, so that it does not end and change the map.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       std::string(vhtest::c_sessionAutoexec) + c_quickRound + c_lastingTickets);
    if (!server.startServing(60.0)) {
        state.SkipWithError("the program did not start serving");
        return;
    }
    vhtest::SessionClient client(2);
    client.transport().setServerPort(server.gamePort());
    const Clock::time_point joinStart = Clock::now();
    // The welcome names every one of the objects.
    if (withClient && !vhbench::joinUntilReady(client, "watcher", 120.0)) {
        state.SkipWithError("the client did not join");
        return;
    }
    const double joinSeconds = since(joinStart);
    double share = 0.0;
    double sleeperShare = 0.0;
    const vhbench::Sleeper sleeper;
    for (auto _ : state) {
        const vhbench::BesideSleeper shares = shareWhile(server, sleeper, [&] {
            if (withClient)
                client.pumpNow();
        });
        share = shares.program();
        sleeperShare = shares.sleeper();
    }
    state.counters["join_s"] = joinSeconds;
    state.counters["cpu_share_of_one_core"] = share;
    state.counters["sleeper_share_of_one_core"] = sleeperShare;
    state.counters["goal"] = c_goal;
    server.stop(10.0);
}

// What one client is told of the others: the bots in the game, the rounds
// each player fired in the round (its statistics, told at the round's end),
// and how often the end was told.
struct Tally {
    std::set<std::uint8_t> bots;
    std::map<std::uint8_t, int> roundsFired;
    int endsTold = 0;

    void take(const vhtest::EventPtr& e)
    {
        switch (e->getType()) {
        case GECreatePlayer:
            if (const auto* p = static_cast<const CreatePlayerEvent*>(e.get()); p->isAI)
                bots.insert(p->playerId);
            break;
        case GEDestroyPlayer:
            bots.erase(static_cast<std::uint8_t>(static_cast<const DestroyPlayerEvent*>(e.get())->value));
            break;
        case GEStatsShots: {
            const auto* s = static_cast<const StatsShotsEvent*>(e.get());
            for (int i = 0; i <= s->lastIndex && i < PlayerStatsEvent::c_entries; ++i)
                roundsFired[s->playerId] += s->entries[i].second;
            break;
        }
        case GEGameStatus:
            // The end is told as it comes and again after the statistics.
            if (static_cast<const GameStatusEvent*>(e.get())->status == static_cast<std::uint32_t>(GameStatus::EndGame))
                ++endsTold;
            break;
        default:
            break;
        }
    }
};

// One player of the demo mod: joined on a team and spawned at a team's
// point (asking again until it is, and again after each death), then
// moving forward, an action each call. While it fires it presses the
// trigger and lets it go again, a press for each round at its rifle's rate;
// after a magazine's presses it presses reload, as the rifle does not
// reload by itself, and waits out the reload.
class Soldier {
public:
    Soldier(std::uint8_t host, std::uint16_t port, Tally* tally) : m_client(host), m_tally(tally)
    {
        m_client.transport().setServerPort(port);
    }

    bool join(const std::string& name, std::uint32_t team)
    {
        m_team = team;
        std::vector<vhtest::EventPtr> welcome;
        if (!vhbench::joinUntilReady(m_client, name, 20.0, nullptr, team, &welcome))
            return false;
        take(welcome);
        return true;
    }
    void act(bool firing)
    {
        // What came is read first: the actions' datagram below acknowledges
        // it, as a client's own datagrams do, with no datagram of its own.
        m_client.pumpNow(false);
        take(m_client.takeEvents());
        m_client.forgetGhostRecords();
        if (!m_alive && since(m_asked) > 0.5) {
            // The server may have put the player on the other team: each
            // request tries the other team's point.
            SpawnRequestEvent spawn(1 + (m_team + m_requests++) % 2, 0);
            m_client.send({&spawn});
            m_asked = Clock::now();
        }
        ++m_index;
        bool fire = false;
        bool reload = false;
        if (firing && m_alive) {
            if (m_reloading > 0) {
                // Pressed over a few actions: the last round's fire time refuses the first.
                reload = m_reloading > c_reloadActions - c_reloadPressActions;
                --m_reloading;
            } else if (m_index % c_actionsAPress == 0) {
                fire = true;
                if (++m_presses == c_pressesAMagazine) {
                    m_presses = 0;
                    m_reloading = c_reloadActions;
                }
            }
        }
        kelv::sarn::io::PlayerInput input;
        input.setInputIsMapped(kelv::sarn::io::PIFire, true);
        input.setInput(kelv::sarn::io::PIFire, fire ? 1.0f : 0.0f);
        input.setInputIsMapped(kelv::sarn::io::PIReload, true);
        input.setInput(kelv::sarn::io::PIReload, reload ? 1.0f : 0.0f);
        input.setInputIsMapped(kelv::sarn::io::PIThrottle, true);
        input.setInput(kelv::sarn::io::PIThrottle, 1.0f);
        PlayerAction action;
        action.set(input);
        action.index = m_index;
        m_client.queueAction(action);
        m_client.flush();
    }
    std::uint8_t id() const { return m_client.transport().connectionId(); }
    bool spawned = false;

private:
    // Ten presses a second at 30 actions a second: the rifle's rate.
    static constexpr int c_actionsAPress = 3;
    // The demo rifle's magazine of 30, and its reload of 2.5 s at 30
    // actions a second with a few actions to spare.
    static constexpr int c_pressesAMagazine = 30;
    static constexpr int c_reloadPressActions = 9;
    static constexpr int c_reloadActions = 84;

    void take(const std::vector<vhtest::EventPtr>& events)
    {
        using namespace rulevalues;
        const std::uint8_t self = id();
        for (const vhtest::EventPtr& e : events) {
            if (m_tally)
                m_tally->take(e);
            if (e->getType() != GEScoreMsg)
                continue;
            const auto* score = static_cast<const ScoreMsgEvent*>(e.get());
            if (score->kind == SMSpawned && score->playerId == self) {
                spawned = m_alive = true;
                // A new life has a full rifle.
                m_presses = 0;
                m_reloading = 0;
            } else if ((score->kind == SMKill || score->kind == SMTK) && score->victimId == self)
                m_alive = false;
            else if ((score->kind == SMDeath || score->kind == SMDeathNoMsg) && score->playerId == self)
                m_alive = false;
        }
    }

    vhtest::SessionClient m_client;
    Tally* m_tally;
    std::uint32_t m_team = 1;
    std::uint32_t m_requests = 1;
    std::int32_t m_index = 0;
    int m_presses = 0;
    int m_reloading = 0;
    bool m_alive = false;
    Clock::time_point m_asked{};
};

void sixtyFourPlaying(benchmark::State& state)
{
    constexpr int c_players = 64;
    constexpr int c_demoBots = 16;
    const bool bots = state.range(0) == 1;
    // The game holds 64 players: beside the bots, the clients fill it.
    const int clients = bots ? c_players - c_demoBots : c_players;
    GameEvent::initEvents();
    vhtest::ServerProcess server;
    if (!server.installDemoMod()) {
        state.SkipWithError("the demo mod did not install");
        return;
    }
    const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
    // Team mates spawn in each other's line of fire: without friendly fire
    // they are not kicked for it.
    server.dir().write("mods/vh6620/settings/serversettings.con",
                       settings + "game.serverMaxPlayers 64\ngame.serverSoldierFriendlyFire 0\n");
    // The bot fill is a rule, not a server setting: the settings file refuses it.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       std::string(c_quickRound) + c_lastingTickets + (bots ? "" : "game.autoSpawnBots 0\n"));
    // The round is ended from the console once measured, for its statistics.
    const std::uint16_t console = server.enableRemoteConsole();
    if (console == 0 || !server.start({}) || !server.waitForLog("serving demo on port", 30.0)) {
        state.SkipWithError("the program did not start serving");
        return;
    }
    Tally tally;
    std::vector<std::unique_ptr<Soldier>> soldiers;
    for (int i = 0; i < clients; ++i) {
        // Those in already play on while the next joins.
        for (auto& s : soldiers)
            s->act(false);
        soldiers.push_back(
            std::make_unique<Soldier>(static_cast<std::uint8_t>(1 + i), server.gamePort(), i == 0 ? &tally : nullptr));
        if (!soldiers.back()->join("soldier" + std::to_string(i), static_cast<std::uint32_t>(1 + i % 2))) {
            state.SkipWithError(("client " + std::to_string(i) + " could not join").c_str());
            return;
        }
    }
    Clock::time_point last = Clock::now();
    bool firing = false;
    const auto play = [&] {
        if (since(last) < 1.0 / 30.0)
            return;
        last = Clock::now();
        for (auto& s : soldiers)
            s->act(firing);
    };
    const auto playFor = [&](double seconds, auto done) {
        for (const Clock::time_point start = Clock::now(); since(start) < seconds && !done();) {
            play();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    const auto spawnedCount = [&] {
        int n = 0;
        for (const auto& s : soldiers)
            n += s->spawned ? 1 : 0;
        return n;
    };
    const auto botCount = [&] { return static_cast<int>(tally.bots.size()); };
    // Play until every soldier and bot is in (at most 30 s), and a second more.
    playFor(30.0, [&] { return spawnedCount() == clients && botCount() == (bots ? c_demoBots : 0); });
    playFor(1.0, [] { return false; });
    constexpr int c_windows = 3;
    std::vector<double> shares;
    std::vector<double> sleeperShares;
    vhbench::FrameWatch::Frames frames;
    const vhbench::Sleeper sleeper;
    firing = true;
    for (auto _ : state) {
        vhbench::FrameWatch watch(server.pid());
        for (int w = 0; w < c_windows; ++w) {
            const vhbench::BesideSleeper window = shareWhile(server, sleeper, play, c_playWindow);
            shares.push_back(window.program());
            sleeperShares.push_back(window.sleeper());
        }
        frames = watch.frames();
    }
    std::sort(shares.begin(), shares.end());
    std::sort(sleeperShares.begin(), sleeperShares.end());
    firing = false;
    const int botsIn = botCount();
    // The rounds fired are the round's statistics: nothing was fired before
    // the windows, and its end tells them.
    vhtest::RconClient admin;
    admin.setPump(play);
    const bool ended = admin.connectAndLogin(console, "admin", "s3cret") && admin.run("admin.timeLimit 1") == "" &&
                       admin.pumpUntil([&] { return tally.endsTold >= 2; }, 3000);
    int rounds = 0;
    for (const auto& s : soldiers)
        rounds += tally.roundsFired[s->id()];
    state.counters["cpu_share_of_one_core"] = shares[shares.size() / 2];
    state.counters["cpu_share_least"] = shares.front();
    state.counters["cpu_share_most"] = shares.back();
    state.counters["sleeper_share_of_one_core"] = sleeperShares[sleeperShares.size() / 2];
    state.counters["goal"] = bots ? c_goalWithBots : c_goal;
    state.counters["spawned"] = spawnedCount();
    state.counters["bots"] = botsIn;
    state.counters["rounds_fired"] = ended ? rounds : -1;
    using vhbench::FrameWatch;
    state.counters["frames"] = static_cast<double>(frames.wall.size());
    state.counters["frame_p50_ms"] = FrameWatch::percentile(frames.wall, 0.5) * 1000.0;
    state.counters["frame_p99_ms"] = FrameWatch::percentile(frames.wall, 0.99) * 1000.0;
    state.counters["frame_max_ms"] = frames.wall.empty() ? 0.0 : frames.wall.back() * 1000.0;
    state.counters["frame_cpu_p50_ms"] = FrameWatch::percentile(frames.cpu, 0.5) * 1000.0;
    state.counters["frame_cpu_p99_ms"] = FrameWatch::percentile(frames.cpu, 0.99) * 1000.0;
    server.stop(10.0);
}


} // namespace

BENCHMARK(tenThousandObjects)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(sixtyFourPlaying)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
