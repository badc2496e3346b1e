#pragma once
// The demo level with two bots, one a side, standing where the test puts
// them, at full detail; and the wait for side 1's bot to be up.
#include <gtest/gtest.h>

#include <string>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "support/DemoLevel.h"
#include "support/DemoSpawns.h"

namespace vhtest {

inline DemoLevelOptions demoDuelOptions(const SpawnPlaces& places)
{
    DemoLevelOptions options;
    options.alterLevels = [places](const std::filesystem::path& levels) {
        ASSERT_TRUE(placeDemoSpawns(levels, places));
    };
    options.autoexec = "aiSettings.lodEnable 0\n";
    options.settings = "game.serverMaxPlayers 2\n";
    return options;
}

// The first bot of side 1 that is up and has a behaviour, or null.
inline kelv::vh::ai::Bot* sideOneBot()
{
    auto* bots = kelv::vh::ai::core::IBotManager::instance;
    for (unsigned id = 0; bots && id < 2; ++id)
        if (kelv::vh::ai::Bot* bot = bots->getBot(id);
            bot && !bot->isDead() && bot->getActiveBehaviour() && bot->getSide() == 1)
            return bot;
    return nullptr;
}

// Runs the level a second at a time, for at most a minute, until side 1's
// bot is up; null when the level stopped or the bot never came. Then the
// commanders are off and the view short, so that nothing but the test's
// plan moves the bot.
inline kelv::vh::ai::Bot* awaitSideOneBot(DemoLevel& level)
{
    kelv::vh::ai::Bot* bot = nullptr;
    for (int i = 0; i < 60 && bot == nullptr; ++i) {
        if (!level.run(1.0))
            return nullptr;
        bot = sideOneBot();
    }
    if (bot) {
        level.command("AI.saiEnable 0");
        level.command("aiSettings.setViewDistance 10");
    }
    return bot;
}

} // namespace vhtest
