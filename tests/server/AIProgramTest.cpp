// The AI in the real program: the demo mod's AI script starts it, the
// module's kill and reset answer, also with bots in play and the AI scripts
// run again after them, a client's radio message with a number outside the
// radio's table leaves the server serving, and a cooperative start gives the
// AI its share of each step from the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "multiplayer/PlayerAction.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/DemoSpawns.h"
#include "support/RconClient.h"
#include "support/SessionClient.h"

using namespace kelv::vh;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

bool printed(const ServerProcess& server, const std::string& text)
{
    return server.standardOutput().find(text) != std::string::npos;
}

} // namespace

TEST(AIProgram, TheDemoModsAIScriptStartsTheAIAndKillAndResetAnswer)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "var v_q\nAI.aiSystemQuotient -> v_q\necho quotient v_q\n"
                       "var v_s\naiSettings.createLODManager 1 1 -> v_s\necho v_s\n"
                       "var v_k\nAI.kill -> v_k\nAI.kill -> v_k\necho v_k\nvar v_r\nAI.reset -> v_r\necho v_r\n"
                       "AI.init 0\nAI.kill\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    for (const char* text : {"Echo: quotient0.2", "LODManager already created.", "AI shut down.", "AI reseted."})
        EXPECT_TRUE(printed(server, text)) << text << "\n" << server.standardOutput();
}

// The demo's AI scripts, in the order a level's load runs them.
std::vector<std::string> demoAIScripts()
{
    std::vector<std::string> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VH_TESTS_DIR) +
                                                                 "/../content/mods/vh6620/archive-src/objects/ai"))
        if (entry.path().extension() == ".con")
            scripts.push_back("objects/ai/" + entry.path().filename().string());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

TEST(AIProgram, SixteenBotsOutliveAKillAResetAndTheAIScriptsAgainThenFightUntilAChangeOfMap)
{
    GameEvent::initEvents();
    ServerProcess server;
    // The sides spawn 40 m apart, so that they fight at once.
    ASSERT_TRUE(server.installDemoMod(
        [](const std::filesystem::path& levels) { vhtest::placeDemoSpawns(levels, {"75/12/150", "75/12/110"}); }));
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    // Sixteen bots taken up by the AI, then the AI killed with them, made
    // afresh and set up by its scripts again; the round fills the teams anew.
    std::string autoexec = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";
    for (int i = 0; i < 16; ++i) {
        const std::string name = "early" + std::to_string(i), side = std::to_string(1 + i % 2);
        autoexec += "game.createAIPlayer " + name + " " + side + " KTScout 75/12/" + (i % 2 ? "110" : "150") + "\n" +
                    "AI.addUnspawnedBot " + name + " " + side + " default steady\n";
    }
    autoexec += "var v_b\nAI.getBotCount -> v_b\necho bots v_b\n"
                "var v_k\nAI.kill -> v_k\necho v_k\nvar v_r\nAI.reset -> v_r\necho v_r\n";
    // As the level's load: the level is an AI level, then its AI scripts,
    // named from the mod's root.
    autoexec += "game.isAiLevel 1\n";
    for (const std::string& script : demoAIScripts())
        autoexec += "run /" + script + "\n";
    // Every bot at full detail: far from any player bots barely fight.
    autoexec += "aiSettings.lodEnable 0\n";
    ASSERT_TRUE(server.dir().write("mods/vh6620/settings/serverautoexec.con", autoexec));
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
    for (const char* text : {"Echo: bots16", "Echo: AI shut down.", "Echo: AI reseted."})
        EXPECT_TRUE(printed(server, text)) << text << "\n" << server.standardOutput();

    // A watcher hears of a kill: the new AI's bots fight.
    vhtest::DemoPlayer watcher(1, server.gamePort());
    ASSERT_TRUE(watcher.join("watcher", 1)) << server.debugLog();
    constexpr int c_kill = 3;
    bool killed = false;
    for (int i = 0; i < 1800 && !killed; ++i) {
        watcher.step();
        for (const ScoreMsgEvent* s : watcher.all<ScoreMsgEvent>(GEScoreMsg))
            killed = killed || s->kind == c_kill;
    }
    EXPECT_TRUE(killed) << server.debugLog();

    // The change of map with the bots in play; the new image serves again.
    vhtest::RconClient admin;
    admin.setPump([&] { watcher.step(false, false); });
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    admin.request("ConsoleMessage", 1, {"admin.changeMap demo GPM_CQ vh6620"});
    vhtest::RconClient again;
    EXPECT_TRUE(again.loginAfterRestart(admin, rconPort, "admin", "s3cret", [&] { return server.running(); }))
        << server.debugLog();
    vhtest::expectQuiet(server);
}

TEST(AIProgram, ARadioMessageOutsideTheRadiosTableLeavesTheServerServing)
{
    GameEvent::initEvents();
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
    vhtest::SessionClient client(1);
    client.transport().setServerPort(server.gamePort());
    ASSERT_FALSE(vhtest::welcomed(client, "radio", 60, 1).empty()) << server.debugLog();
    ASSERT_TRUE(vhtest::ready(client));
    SpawnRequestEvent spawn(1, 0);
    client.send({&spawn});
    // The radio reaches the AI only from a living soldier.
    bool spawned = false;
    int index = 0;
    for (int i = 0; i < 200 && !spawned; ++i) {
        PlayerAction action;
        action.index = ++index;
        client.queueAction(action);
        client.flush();
        client.pump(1);
        for (const vhtest::EventPtr& e : client.takeEvents())
            spawned = spawned || (e->getType() == GEScoreMsg &&
                                  static_cast<const ScoreMsgEvent*>(e.get())->kind == ScoreMsgEvent::c_spawned);
    }
    ASSERT_TRUE(spawned) << server.debugLog();
    const auto self = static_cast<std::uint8_t>(client.transport().connectionId());
    RadioMessageEvent outside(65535, true, self);
    RadioMessageEvent directed(65535, false, self);
    client.send({&outside, &directed});
    for (int i = 0; i < 10; ++i) {
        PlayerAction action;
        action.index = ++index;
        client.queueAction(action);
        client.flush();
        EXPECT_TRUE(client.pump(2));
    }
    EXPECT_EQ(client.disconnectReason(), 0u);
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
}

TEST(AIProgram, ACooperativeStartGivesTheAIItsShareFromTheSettings)
{
    ServerProcess server;
    server.installDefault("AI.init 0\nAI.aiSystemQuotient 0.5\n");
    server.dir().write("mods/vh6620/settings/maplist.con",
                       "game.addLevel testlevel GPM_COOP vh6620\ngame.setCurrentLevel testlevel GPM_COOP vh6620\n");
    // The ban list runs after the start has set the share.
    server.dir().write("mods/vh6620/settings/banlist.con", "var v_q\nAI.aiSystemQuotient -> v_q\necho quotient v_q\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_TRUE(printed(server, "Echo: quotient0.2")) << server.standardOutput();
}
