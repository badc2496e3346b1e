// The demo's soldier bots fight in the real program: with the two teams'
// spawns in the open a short way apart, a bot shoots one of the other side
// dead and the event log names it as the killer; a rifle without a fire
// channel is aimed but never fired, and the server serves on.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/DemoSpawns.h"
#include "support/NoVehicleChange.h"

namespace {

using namespace kelv::vh;

constexpr int c_kill = 3;

// The round starts at once and spawns at once, bots included.
const std::string c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

// Serves the demo with the teams' spawns moved and those operator lines
// too; false when a step failed.
bool serveFight(vhtest::ServerProcess& server, const vhtest::SpawnPlaces& places, const std::string& autoexec = "",
                const std::string& settings = "")
{
    GameEvent::initEvents();
    const std::string settingsFile = "mods/vh6620/settings/serversettings.con";
    return server.installDemoMod([&](const std::filesystem::path& levels) { vhtest::placeDemoSpawns(levels, places); }) &&
           server.dir().write("mods/vh6620/settings/serverautoexec.con", c_quickRound + autoexec) &&
           server.dir().write(settingsFile, server.dir().read(settingsFile) + "game.serverEventLogging 1\n" + settings) && server.start({}) &&
           server.waitForLog("serving demo on port", 30.0);
}

// The player a client was told of by id.
const CreatePlayerEvent* playerOf(const vhtest::DemoPlayer& client, std::uint8_t id)
{
    for (const CreatePlayerEvent* p : client.all<CreatePlayerEvent>(GECreatePlayer))
        if (p->playerId == id)
            return p;
    return nullptr;
}

} // namespace

TEST(BotsFightProgram, TwoBotsOfOppositeSidesFortyMetresApartFightUntilOneIsDead)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(serveFight(server, {"75/12/150", "75/12/110"})) << server.debugLog();
    // A client who only watches: it hears of the kills.
    vhtest::DemoPlayer watcher(1, server.gamePort());
    ASSERT_TRUE(watcher.join("watcher", 1)) << server.debugLog();
    const ScoreMsgEvent* kill = nullptr;
    // Bounded: a minute of the server's steps.
    for (int i = 0; i < 1800 && kill == nullptr; ++i) {
        watcher.step();
        for (const ScoreMsgEvent* s : watcher.all<ScoreMsgEvent>(GEScoreMsg))
            if (s->kind == c_kill && kill == nullptr)
                kill = s;
    }
    ASSERT_NE(kill, nullptr) << server.debugLog();
    const CreatePlayerEvent* killer = playerOf(watcher, kill->playerId);
    const CreatePlayerEvent* victim = playerOf(watcher, kill->victimId);
    ASSERT_TRUE(killer && victim);
    EXPECT_TRUE(killer->isAI && victim->isAI);
    EXPECT_NE(killer->team, victim->team);
    vhtest::expectQuiet(server);
    // The log's kill names the killer as its player and the victim by id.
    const std::string log = vhtest::eventLog(server);
    const std::size_t at = log.find("<vh:param type=\"string\" name=\"score_type\">Kill</vh:param>");
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t event = log.rfind("<vh:event", at);
    ASSERT_NE(event, std::string::npos);
    EXPECT_NE(log.substr(event, at - event).find("name=\"player_id\">" + std::to_string(kill->playerId) + "<"),
              std::string::npos)
        << log.substr(event, 400);
    EXPECT_NE(log.find("name=\"victim_id\">" + std::to_string(kill->victimId) + "<", at), std::string::npos)
        << log.substr(event, 400);
}

TEST(BotsFightProgram, ARifleWithoutAFireChannelLeavesTheServerServingWithOneWarning)
{
    // "PINone", and a word that names no channel.
    for (const char* word : {"PINone", "PIFrie"}) {
        SCOPED_TRACE(word);
        vhtest::ServerProcess server;
        ASSERT_TRUE(serveFight(server, {"75/12/150", "75/12/110"},
                               std::string("weaponTemplate.active demo_rifle\nweaponTemplate.weaponFire ") + word +
                                   "\n"))
            << server.debugLog();
        vhtest::DemoPlayer watcher(1, server.gamePort());
        ASSERT_TRUE(watcher.join("watcher", 1)) << server.debugLog();
        // The bots see each other at once and build their fire plans; a few
        // more seconds of fighting follow. Bounded: a minute of steps.
        const auto told = [&] {
            return (server.standardOutput() + server.debugLog()).find("setInput out of range") != std::string::npos;
        };
        int steps = 0;
        for (; steps < 1800 && !(steps % 30 == 0 && told()); ++steps)
            watcher.step();
        EXPECT_TRUE(told()) << server.standardOutput() << server.debugLog();
        for (int i = 0; i < 300; ++i)
            watcher.step();
        EXPECT_EQ(watcher.client().disconnectReason(), 0u);
        server.signal(SIGTERM);
        EXPECT_EQ(server.wait(30.0), 1);
        // The one warning, wherever the program writes it.
        for (const std::string& text : {server.standardOutput(), server.debugLog()}) {
            std::size_t warnings = 0;
            for (std::size_t at = text.find("Warning"); at != std::string::npos; at = text.find("Warning", at + 1))
                ++warnings;
            EXPECT_LE(warnings, 1u) << text;
        }
    }
}

TEST(BotsFightProgram, AClientStandingThirtyMetresInFrontOfABotIsHit)
{
    vhtest::ServerProcess server;
    // The client on side 1 and one bot on side 2, whose spawn faces the
    // client's 30 m north of it. The fill runs before the client joins: of
    // two places it gives a bot to each side, the first to side 2 by a
    // ratio leaning there (with even sides a coin picks the team). The
    // client takes the place of the bot of the side that is then the fuller,
    // its own. The bot fights where it stands, and does not go for the free
    // buggy.
    ASSERT_TRUE(serveFight(server, {"75/12/150", "75/12/120"},
                           std::string("game.setTeamRatio 1 3\n") + vhtest::c_noVehicleChange,
                           "game.serverMaxPlayers 2\n"))
        << server.debugLog();
    vhtest::DemoPlayer client(1, server.gamePort());
    ASSERT_TRUE(client.join("target", 1)) << server.debugLog();
    SpawnRequestEvent spawn(1, 0);
    client.send(spawn);
    // The bot aims at a bone it picks at random, and the demo soldier has a
    // hit volume on every one: it hits within seconds. Bounded: a client step
    // waits for a datagram, so 3600 steps are about three minutes.
    std::size_t hits = 0;
    for (int i = 0; i < 3600 && hits == 0; ++i) {
        client.step();
        hits = client.all<HitFromPosEvent>(GEHitFromPos).size();
    }
    EXPECT_GT(hits, 0u) << server.debugLog();
    vhtest::expectQuiet(server);
}

namespace {

// One event of the event log: its name and its parameters by name.
struct LoggedEvent {
    std::string name;
    std::map<std::string, std::string> params;
};

std::vector<LoggedEvent> loggedEvents(const std::string& log)
{
    std::vector<LoggedEvent> events;
    const std::string start = "<vh:event name=\"", param = "<vh:param type=\"";
    for (std::size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) {
        LoggedEvent event;
        event.name = log.substr(at + start.size(), log.find('"', at + start.size()) - at - start.size());
        const std::size_t end = log.find("</vh:event>", at);
        for (std::size_t p = log.find(param, at); p < end; p = log.find(param, p + 1)) {
            const std::size_t name = log.find("name=\"", p) + 6;
            const std::size_t value = log.find('>', p) + 1;
            event.params[log.substr(name, log.find('"', name) - name)] =
                log.substr(value, log.find('<', value) - value);
        }
        events.push_back(event);
    }
    return events;
}

} // namespace

// Kills name the rifle, and each dead soldier is logged destroyed once. The
// rifle is made strong enough for a shot to kill, so that they soon do.
TEST(BotsFightProgram, KillsNameTheRifleAndEachDeadSoldierIsLoggedDestroyedOnce)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(serveFight(server, {"75/12/150", "75/12/110"},
                           std::string(vhtest::c_noVehicleChange) +
                               "weaponTemplate.active demo_rifle\nweaponTemplate.setStrength CSTInfantry 800\n"))
        << server.debugLog();
    // A client who only watches.
    vhtest::DemoPlayer watcher(1, server.gamePort());
    ASSERT_TRUE(watcher.join("watcher", 1)) << server.debugLog();
    const auto kills = [&] {
        const std::string out = server.standardOutput();
        int n = 0;
        for (std::size_t at = out.find(") killed "); at != std::string::npos; at = out.find(") killed ", at + 1))
            ++n;
        return n;
    };
    // Bounded: two minutes of the server's steps.
    for (int i = 0; i < 3600 && (i % 30 != 0 || kills() < 2); ++i)
        watcher.step();
    ASSERT_GE(kills(), 2) << server.standardOutput();
    vhtest::expectQuiet(server);
    const std::string out = server.standardOutput();
    EXPECT_EQ(out.find("with (none)"), std::string::npos) << out;
    int deaths = 0, destroyed = 0, named = 0;
    for (const LoggedEvent& e : loggedEvents(vhtest::eventLog(server))) {
        if (e.name == "destroyVehicle" && e.params.at("vehicle") == "demo_soldier")
            ++destroyed;
        if (e.name != "scoreEvent")
            continue;
        const std::string& kind = e.params.at("score_type");
        deaths += kind == "Death" || kind == "DeathNoMsg";
        if (kind == "Kill" || kind == "TK") {
            EXPECT_EQ(e.params.at("weapon"), "demo_rifle");
            ++named;
        }
    }
    EXPECT_GE(named, 2);
    EXPECT_EQ(destroyed, deaths);
}
