// The armour of a real soldier: a hit on water wets it only while its lower
// body is in a swimming state.
#include <gtest/gtest.h>

#include "gameobjects/SoldierMovementFixture.h"
#include "rules/Armor.h"

namespace vhtest::gameobjects {

using SoldierArmorTest = SoldierMovementTest;

TEST_F(SoldierArmorTest, AHitOnWaterWetsTheSoldierOnlyWhileItSwims)
{
    using kelv::vh::rules::Armor;
    Armor::initMemory();
    m_terrain.water = -10.0f;
    const DamageEffectsMap effects;
    for (const auto& [lower, wet] : {std::pair{"Lb_Swim", true}, std::pair{"Lb_Stand", false}}) {
        setLower(lower);
        Armor* armor = new Armor(effects);
        armor->init(m_soldier);
        armor->setLastHitMaterialIndex(1);
        armor->update(0.0f);
        EXPECT_EQ(armor->getCollisionWithWater(), wet) << lower;
        armor->release();
    }
    Armor::closeMemory();
}

} // namespace vhtest::gameobjects
