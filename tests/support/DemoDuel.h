#pragma once
// The demo level with two bots, one a side, standing where the test puts
// them, at full detail; the wait for side 1's bot to be up, and a plan of
// the test's handed to it.
#include <gtest/gtest.h>

#include <string>

#include "ai/bot/BotMain.h"
#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/plan/BotScript.h"
#include "ai/plangen/PlanFrame.h"
#include "support/DemoLevel.h"
#include "support/DemoSpawns.h"
#include "world/IArmor.h"
#include "world/IObject.h"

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

// An object's hit points, or -1 when it has no armour.
inline float hitPointsOf(kelv::sarn::world::IObject* o)
{
    auto* armor =
        static_cast<kelv::vh::rules::IArmor*>(o->queryComponent(kelv::vh::rules::IID_IArmor, kelv::vh::rules::IID_IArmor));
    return armor ? armor->getHitPoints() : -1.0f;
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

// Runs the level a step at a time, for at most a minute, until side 1's
// bot is up, so that it has not yet walked for its own first order; null
// when the level stopped or the bot never came. Then the commanders are off
// and the view short, so that nothing but the test's plan moves the bot.
inline kelv::vh::ai::Bot* awaitSideOneBot(DemoLevel& level)
{
    kelv::vh::ai::Bot* bot = nullptr;
    for (int i = 0; i < 60 * 30 && bot == nullptr; ++i) {
        if (!level.step())
            return nullptr;
        bot = sideOneBot();
    }
    if (bot) {
        level.command("AI.saiEnable 0");
        level.command("aiSettings.setViewDistance 10");
    }
    return bot;
}

// Hands the bot the test's plan, locked against its behaviours. A bot keeps
// a plan only while the one it holds is valid: its plan step and its next
// decision drop an invalid one, and a plan set in its place. A bot just up,
// or just in a vehicle, holds its vehicle's default plan until a decision
// has taken the vehicle over and chosen a behaviour. So the level runs until
// the bot holds a valid plan of a behaviour's (at most 10 s); false, and
// the plan deleted, when it never does.
inline bool holdPlan(DemoLevel& level, kelv::vh::ai::BotMain& bot, kelv::vh::ai::BAPStatement* plan)
{
    const auto chosen = [&bot] { return bot.hasPlan() && !bot.hasDefaultPlan(); };
    for (int i = 0; i < 10 * 30 && !chosen(); ++i)
        if (!level.step())
            break;
    if (!chosen()) {
        delete plan;
        return false;
    }
    kelv::vh::ai::planframe::discardPlan(bot);
    if (!bot.setPlan(plan)) {
        delete plan;
        return false;
    }
    plan->m_parent = &bot;
    bot.setPlanLock(true);
    return true;
}

} // namespace vhtest
