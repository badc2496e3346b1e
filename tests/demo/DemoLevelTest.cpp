// The demo level hosted in-process: it serves, its frames run the world, its
// bots are made as the round fills the teams, two levels hosted one after
// the other in one process each start afresh, and its animation states hold
// every state its soldier asks for by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "animation/AnimationStateMachine.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/SoldierNames.h"
#include "support/DemoLevel.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace {

using kelv::vh::ai::core::IBotManager;

TEST(DemoLevel, ServesTheDemoLevelAndRunsItsSteps)
{
    for (int run = 0; run < 2; ++run) {
        vhtest::DemoLevel level;
        ASSERT_TRUE(level.installed());
        ASSERT_TRUE(level.serving()) << "run " << run;
        ASSERT_NE(kelv::sarn::world::objectManager, nullptr);
        EXPECT_NE(kelv::sarn::world::objectManager->getObjectFromNameHash("demo_trooper"), nullptr);
        EXPECT_TRUE(level.step(20));
        EXPECT_EQ(level.setup().getFrameTimer().stepCount(), 20u);
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

TEST(DemoLevel, TheRoundFillsBothTeamsWithEightBotsThatSpawnAsSoldiersWithTheirBehaviours)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    ASSERT_TRUE(level.run(10.0));
    ASSERT_NE(IBotManager::instance, nullptr);
    ASSERT_EQ(IBotManager::instance->getBotCount(), 16u);
    int perSide[3] = {};
    for (unsigned i = 0; i < 16; ++i) {
        kelv::vh::ai::Bot* bot = IBotManager::instance->getBot(i);
        ASSERT_NE(bot, nullptr);
        ASSERT_GE(bot->getSide(), 1);
        ASSERT_LE(bot->getSide(), 2);
        ++perSide[bot->getSide()];
    }
    EXPECT_EQ(perSide[1], 8);
    EXPECT_EQ(perSide[2], 8);

    // The commanders spawn them; the soldier's AI template names the infantry
    // type, so each takes that type's idle and move-to behaviours, chooses one
    // of them, and keeps its plan, whose flow statements the AI script lets run.
    const auto ready = [] {
        for (unsigned i = 0; i < 16; ++i) {
            kelv::vh::ai::Bot* bot = IBotManager::instance->getBot(i);
            if (bot->isDead() || bot->getActiveBehaviour() == nullptr)
                return false;
        }
        return true;
    };
    for (int i = 0; i < 60 && !ready(); ++i)
        ASSERT_TRUE(level.run(1.0));
    for (unsigned i = 0; i < 16; ++i) {
        kelv::vh::ai::Bot* bot = IBotManager::instance->getBot(i);
        EXPECT_FALSE(bot->isDead()) << "bot " << i;
        EXPECT_NE(bot->getBehaviour(0), nullptr) << "bot " << i << " idle";
        EXPECT_NE(bot->getBehaviour(1), nullptr) << "bot " << i << " move-to";
        EXPECT_NE(bot->getActiveBehaviour(), nullptr) << "bot " << i;
        EXPECT_TRUE(bot->hasPlan()) << "bot " << i;
    }
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

TEST(DemoLevel, TheAnimationStatesHoldEveryStateTheSoldierAsksForByNameWithEachOfItsHandWeapons)
{
    namespace names = kelv::vh::gameobjects::soldier_names;
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    const kelv::anim::AnimationStateMachine* states = kelv::anim::AnimationStateMachine::getActiveAnimationStateMachine();
    ASSERT_NE(states, nullptr);
    std::vector<std::string> wanted;
    for (const names::StatePair& pair : names::c_pairStates)
        wanted.insert(wanted.end(), {pair.lower, pair.upper});
    wanted.insert(wanted.end(), std::begin(names::c_upperStates), std::end(names::c_upperStates));
    int weapons = 0;
    for (kelv::sarn::world::IObjectTemplate* t : kelv::sarn::world::objectTemplateManager->getTemplateList())
        if (t->getClassID() == kelv::vh::gameobjects::CID_HandFireArmsTemplate) {
            ++weapons;
            for (const char* prefix : names::c_raisePrefixes)
                wanted.push_back(prefix + t->getName());
        }
    ASSERT_GT(weapons, 0);
    std::vector<std::string> missing;
    for (const std::string& name : wanted)
        if (states->findState(name) < 0)
            missing.push_back(name);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

} // namespace
