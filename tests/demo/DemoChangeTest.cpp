// The change behaviour in the hosted demo level, against the game's own
// rule for getting in: a wounded bot beside the level's empty soldier,
// whose full health it would value above its own, does not keep walking up
// to it and pressing use, which the game refuses.
#include <gtest/gtest.h>

#include "ai/behaviour/BehaviourBase.h"
#include "ai/core/Bot.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "support/DemoDuel.h"
#include "world/IArmor.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"

namespace {

using namespace kelv;

vh::rules::IArmor* armourOf(sarn::world::IObject* o)
{
    return o ? static_cast<vh::rules::IArmor*>(o->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor))
             : nullptr;
}

// The bot's active behaviour when it is its change behaviour, else null.
vh::ai::BehaviourBase* activeChange(vh::ai::Bot* bot)
{
    vh::ai::BotBehaviour* active = bot->getActiveBehaviour();
    auto* names = vh::ai::BotBehaviourManager::m_instance;
    if (active == nullptr || names == nullptr || names->getBehaviourName(active->getId()) != "Change")
        return nullptr;
    return dynamic_cast<vh::ai::BehaviourBase*>(active);
}

TEST(DemoChange, AWoundedBotBesideTheEmptySoldierDoesNotKeepTryingToGetIntoIt)
{
    // The level's soldier stands at 112/104; side 1's bot spawns 6 m north
    // of it, within the reach from which the change plan presses use at
    // once; side 2's far off.
    vhtest::DemoLevel level(vhtest::demoDuelOptions({"112/12/110", "40/12/20"}));
    ASSERT_TRUE(level.serving());
    vh::ai::Bot* bot = vhtest::awaitSideOneBot(level);
    ASSERT_NE(bot, nullptr);
    sarn::world::IObject* trooper = sarn::world::objectManager->getObjectFromNameHash("demo_trooper");
    ASSERT_NE(trooper, nullptr);
    const unsigned target = vh::ai::AIObject::of(trooper)->getInformation(bot->getSide());
    ASSERT_NE(vh::ai::resolveInformation(target), nullptr) << "its side knows the soldier";

    vh::ai::Information* own = vh::ai::resolveInformation(bot->getCurrentEquipment());
    ASSERT_NE(own, nullptr);
    vh::rules::IArmor* armour = armourOf(own->getAIObject() ? own->getAIObject()->getObject() : nullptr);
    ASSERT_NE(armour, nullptr);
    armour->setHitPoints(0.3f * static_cast<float>(armour->getMaxHitPoints()));
    auto* physical = vh::ai::plugInOf<vh::ai::IPIPhysical>(own, vh::ai::IPKPhysical);
    ASSERT_NE(physical, nullptr);
    ASSERT_GT(physical->getHealth(), 0.1f);
    ASSERT_LT(physical->getHealth(), 0.4f) << "wounded, against the soldier's full health";

    // A minute, read twice a second: a bot held by a target the game
    // refuses spends all of it in its change behaviour.
    double chasing = 0.0;
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(level.run(0.5));
        ASSERT_FALSE(bot->isDead());
        vh::ai::BehaviourBase* change = activeChange(bot);
        if (change && change->getChoice(bot) == static_cast<int>(target))
            chasing += 0.5;
    }
    EXPECT_LE(chasing, 5.0) << "seconds in its change behaviour for the soldier";
    EXPECT_EQ(level.command("AI.getBotVehicle " + std::to_string(bot->getBotId())), "NoVehicle");
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

} // namespace
