// The AI shut down and started afresh while the demo's sixteen bots fight:
// the bots go with the old AI, the level's own AI scripts set up the new one,
// the round fills both teams with its bots again, and they fight on until a
// change of map ends the level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/IAIPlayer.h"
#include "base/StringUtil.h"
#include "game/VHPlayer.h"
#include "io/FileInfo.h"
#include "io/FileManager.h"
#include "support/DemoLevel.h"
#include "support/DemoSpawns.h"

namespace {

using kelv::vh::ai::Bot;
using kelv::vh::ai::core::IBotManager;

constexpr unsigned c_bots = 16;

bool allUp()
{
    if (IBotManager::instance == nullptr || IBotManager::instance->getBotCount() != c_bots)
        return false;
    for (unsigned id = 0; id < c_bots; ++id)
        if (Bot* bot = IBotManager::instance->getBot(id); !bot || bot->isDead() || !bot->getActiveBehaviour())
            return false;
    return true;
}

// Rounds the bots have fired, in every round: a fight that ends the round
// on tickets starts the round's counts over.
unsigned roundsFired()
{
    unsigned rounds = 0;
    for (unsigned id = 0; IBotManager::instance && id < IBotManager::instance->getBotCount(); ++id) {
        Bot* bot = IBotManager::instance->getBot(id);
        auto* player = bot && bot->getPlayer() ? kelv::vh::getVHPlayer(bot->getPlayer()->getPlayer()) : nullptr;
        if (player)
            for (const auto& [weapon, count] : player->getTotalTemplateStats().bulletsFired)
                rounds += count;
    }
    return rounds;
}

// Sixteen bots up, then they fight: bounded on game time, a minute, for the
// commanders may first send one side away from the other.
void fight(vhtest::DemoLevel& level)
{
    for (int i = 0; i < 60 && !allUp(); ++i)
        ASSERT_TRUE(level.run(1.0));
    ASSERT_TRUE(allUp());
    const unsigned before = roundsFired();
    for (int i = 0; i < 60 && roundsFired() == before; ++i)
        ASSERT_TRUE(level.run(1.0));
    EXPECT_GT(roundsFired(), before) << "the bots did not fight";
}

// The AI scripts of the level's objects, in the order its load runs them.
std::set<std::string> aiScripts()
{
    kelv::sarn::io::FileInfoList found;
    kelv::sarn::io::fileManager->findFiles("objects/", true, found);
    std::set<std::string> scripts;
    for (const kelv::sarn::io::FileInfo& info : found) {
        const std::string path = "objects/" + kelv::sarn::getLowerCase(info.name);
        if (info.size > 0 && path.ends_with(".con") && path.find("/ai/") != std::string::npos)
            scripts.insert(path);
    }
    return scripts;
}

TEST(DemoAIRestart, SixteenFightingBotsOutliveAKillAResetAndTheAIScriptsAgainUntilAChangeOfMap)
{
    vhtest::DemoLevelOptions options;
    // The sides spawn 40 m apart, so that they fight at once.
    options.alterLevels = [](const std::filesystem::path& levels) {
        ASSERT_TRUE(vhtest::placeDemoSpawns(levels, {"75/12/150", "75/12/110"}));
    };
    // Every bot at full detail (far from any player bots barely fight), and
    // the change of map a second after its round ends.
    options.autoexec = "aiSettings.lodEnable 0\nadmin.timeBeforeRestartMap 1\n";
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    ASSERT_NO_FATAL_FAILURE(fight(level));

    EXPECT_EQ(level.command("AI.kill"), "AI shut down.");
    EXPECT_EQ(IBotManager::instance, nullptr);
    ASSERT_TRUE(level.run(2.0));
    EXPECT_EQ(level.command("AI.reset"), "AI reseted.");
    ASSERT_TRUE(level.run(1.0));
    // As the level's load: the level is an AI level, then its AI scripts.
    level.command("game.isAiLevel 1");
    const std::set<std::string> scripts = aiScripts();
    ASSERT_FALSE(scripts.empty());
    for (const std::string& script : scripts)
        level.command("run " + script);
    level.command("aiSettings.lodEnable 0");
    ASSERT_NO_FATAL_FAILURE(fight(level));

    // The change of map (to the map list's next level, the demo again) ends
    // the level's frames: the program starts anew from here.
    level.command("game.runNextLevel");
    bool ended = false;
    for (int i = 0; i < 30 * 10 && !ended; ++i)
        ended = !level.step();
    EXPECT_TRUE(ended) << "the map did not change";
}

} // namespace
