// The CPU share of the whole program (the Release program next to this
// benchmark, started as the program tests start it) under play:
//
// 10,000 networked simple objects spread over the level, with no client
// (argument 0) and with one client in the game that only keeps its
// connection alive (argument 1). Goal with the client: at most 10 % of a
// core ("cpu_share_of_one_core" against "goal").
//
// 64 clients of the demo mod spawned, each moving and firing at 30 actions a
// second. Goal: at most 10 % of a core, and "frame_p99_ms" (the 99th
// percentile of the main thread's frame, watched from /proc) under 4 ms;
// "frame_cpu_p99_ms" is the same for the CPU time the thread used in each
// frame, which a busy machine does not stretch. Argument 0 is the clients
// alone (the demo's bot fill off), against the goal; argument 1 plays them
// beside the demo's 16 bots, whose own cost is the AI's share of the step.
//
// The share is what the process used of one core over a fixed window, from
// /proc.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProcessCpu.h"
#include "ProgramClients.h"
#include "game/GameServer.h"
#include "game/GameVersion.h"
#include "io/FlatArchiveWriter.h"
#include "io/Input.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "multiplayer/PlayerAction.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/SessionClient.h"

namespace {

using namespace kelv::vh;
using vhbench::Clock;
using vhbench::since;

constexpr double c_goal = 0.10;
constexpr auto c_window = std::chrono::seconds(10);
constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";
constexpr const char* c_lastingTickets = "game.setNumberOfTickets 1 100000\ngame.setNumberOfTickets 2 100000\n";

// The share of a core the server used while `step` ran every few ms for the window.
template <class Step>
double shareWhile(const vhtest::ServerProcess& server, Step&& step)
{
    const double before = vhbench::cpuSeconds(server.pid());
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < c_window) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return (vhbench::cpuSeconds(server.pid()) - before) / since(start);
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
    for (auto _ : state)
        share = shareWhile(server, [&] {
            if (withClient)
                client.pumpNow();
        });
    state.counters["join_s"] = joinSeconds;
    state.counters["cpu_share_of_one_core"] = share;
    state.counters["goal"] = c_goal;
    server.stop(10.0);
}

// One player of the demo mod: joined on a team and spawned at a team's
// point (asking again until it is), then moving forward with the fire
// button held, an action each call.
class Soldier {
public:
    Soldier(std::uint8_t host, std::uint16_t port) : m_client(host) { m_client.transport().setServerPort(port); }

    bool join(const std::string& name, std::uint32_t team)
    {
        m_team = team;
        return vhbench::joinUntilReady(m_client, name, 20.0, nullptr, team);
    }
    void act()
    {
        if (!spawned && since(m_asked) > 0.5) {
            // The server may have put the player on the other team: each
            // request tries the other team's point.
            SpawnRequestEvent spawn(1 + (m_team + m_requests++) % 2, 0);
            m_client.send({&spawn});
            m_asked = Clock::now();
        }
        kelv::sarn::io::PlayerInput input;
        input.setInputIsMapped(kelv::sarn::io::PIFire, true);
        input.setInput(kelv::sarn::io::PIFire, true);
        input.setInputIsMapped(kelv::sarn::io::PIThrottle, true);
        input.setInput(kelv::sarn::io::PIThrottle, 1.0f);
        PlayerAction action;
        action.set(input);
        action.index = ++m_index;
        m_client.queueAction(action);
        m_client.flush();
        m_client.pumpNow();
        const std::uint8_t self = m_client.transport().connectionId();
        for (const vhtest::EventPtr& e : m_client.takeEvents()) {
            if (e->getType() != GEScoreMsg)
                continue;
            const auto* score = static_cast<const ScoreMsgEvent*>(e.get());
            spawned = spawned || (score->kind == ScoreMsgEvent::c_spawned && score->playerId == self);
        }
        m_client.forgetGhostRecords();
    }
    bool spawned = false;

private:
    vhtest::SessionClient m_client;
    std::uint32_t m_team = 1;
    std::uint32_t m_requests = 1;
    std::int32_t m_index = 0;
    Clock::time_point m_asked{};
};

void sixtyFourPlaying(benchmark::State& state)
{
    constexpr int c_clients = 64;
    GameEvent::initEvents();
    vhtest::ServerProcess server;
    if (!server.installDemoMod()) {
        state.SkipWithError("the demo mod did not install");
        return;
    }
    const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
    const bool bots = state.range(0) == 1;
    server.dir().write("mods/vh6620/settings/serversettings.con", settings + "game.serverMaxPlayers 64\n");
    // The bot fill is a rule, not a server setting: the settings file refuses it.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       std::string(c_quickRound) + c_lastingTickets + (bots ? "" : "game.autoSpawnBots 0\n"));
    if (!server.start({}) || !server.waitForLog("serving demo on port", 30.0)) {
        state.SkipWithError("the program did not start serving");
        return;
    }
    std::vector<std::unique_ptr<Soldier>> soldiers;
    for (int i = 0; i < c_clients; ++i) {
        // Those in already play on while the next joins.
        for (auto& s : soldiers)
            s->act();
        soldiers.push_back(std::make_unique<Soldier>(static_cast<std::uint8_t>(1 + i), server.gamePort()));
        if (!soldiers.back()->join("soldier" + std::to_string(i), static_cast<std::uint32_t>(1 + i % 2))) {
            state.SkipWithError(("client " + std::to_string(i) + " could not join").c_str());
            return;
        }
    }
    // Play until every soldier is in (at most 20 s), and a second more.
    Clock::time_point last = Clock::now();
    const auto play = [&] {
        if (since(last) < 1.0 / 30.0)
            return;
        last = Clock::now();
        for (auto& s : soldiers)
            s->act();
    };
    const auto spawnedCount = [&] {
        int n = 0;
        for (const auto& s : soldiers)
            n += s->spawned ? 1 : 0;
        return n;
    };
    for (const Clock::time_point start = Clock::now(); since(start) < 20.0 && spawnedCount() < c_clients;) {
        play();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (const Clock::time_point start = Clock::now(); since(start) < 1.0;) {
        play();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double share = 0.0;
    vhbench::FrameWatch::Frames frames;
    for (auto _ : state) {
        vhbench::FrameWatch watch(server.pid());
        share = shareWhile(server, play);
        frames = watch.frames();
    }
    state.counters["cpu_share_of_one_core"] = share;
    state.counters["goal"] = c_goal;
    state.counters["spawned"] = spawnedCount();
    using vhbench::FrameWatch;
    state.counters["frames"] = static_cast<double>(frames.wall.size());
    state.counters["frame_p50_ms"] = FrameWatch::percentile(frames.wall, 0.5) * 1000.0;
    state.counters["frame_p99_ms"] = FrameWatch::percentile(frames.wall, 0.99) * 1000.0;
    state.counters["frame_max_ms"] = frames.wall.empty() ? 0.0 : frames.wall.back() * 1000.0;
    state.counters["frame_cpu_p99_ms"] = FrameWatch::percentile(frames.cpu, 0.99) * 1000.0;
    server.stop(10.0);
}

} // namespace

BENCHMARK(tenThousandObjects)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(sixtyFourPlaying)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
