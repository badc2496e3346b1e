// The demo's objects as the AI knows them, in-process: every object whose
// template names an AI template carries its AI object with a record for each
// side, and a soldier's fire arm has its AI weapon.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "gameobjects/VHSoldier.h"
#include "support/DemoLevel.h"
#include "world/IAITemplates.h"
#include "world/IObjectManager.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace {

using namespace kelv;

// An object without a template, one whose template is of another class and one that names no AI
// template all give an empty string, so callers need a single check.
std::string aiTemplateOf(const sarn::world::IObject* o)
{
    auto* t = o->m_template ? dynamic_cast<const sarn::world::SimpleObjectTemplate*>(o->m_template) : nullptr;
    return t ? t->m_props.aiTemplate : std::string();
}

TEST(AIDemoObjects, EveryObjectOfAnAITemplateHasItsAIObjectAndARecordPerSide)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    // The spawners place their vehicles.
    ASSERT_TRUE(level.run(2.0));
    std::set<std::string> seen;
    for (const auto& [id, o] : sarn::world::objectManager->getAllRegisteredObjects()) {
        const std::string name = aiTemplateOf(o);
        // A name that the AI template manager does not know is skipped too, not failed.
        if (name.empty() || vh::ai::aiTemplateManager->getTemplate(name) == nullptr)
            continue;
        // Many objects can share a template, and the set keeps its name once: two buggies still
        // give one "buggy".
        seen.insert(name);
        vh::ai::AIObject* ai = vh::ai::AIObject::of(o);
        ASSERT_NE(ai, nullptr) << name;
        EXPECT_EQ(ai->getAIName(), name);
        for (int side = 1; side <= 2; ++side) {
            vh::ai::Information* record = vh::ai::resolveInformation(ai->getInformation(side));
            ASSERT_NE(record, nullptr) << name << " side " << side;
            // The link must run both ways: object to record by side, and record back to the same
            // object.
            EXPECT_EQ(record->getAIObject(), ai) << name << " side " << side;
        }
    }
    // Without this the loop would pass on an empty registry. The exact set also fails when a
    // further template turns up.
    EXPECT_EQ(seen, (std::set<std::string>{"demo_soldier", "buggy", "cart", "cover_wall", "plane", "teleport"}));
}

TEST(AIDemoObjects, ASoldiersFireArmHasItsAIWeapon)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    // The cast of a null pointer is null, so the one assertion covers both a missing object and
    // one of another class.
    auto* soldier =
        dynamic_cast<vh::gameobjects::VHSoldier*>(sarn::world::objectManager->getObjectFromNameHash("demo_trooper"));
    ASSERT_NE(soldier, nullptr);
    soldier->addKitByName("demo_kit");
    ASSERT_TRUE(level.step());
    ASSERT_EQ(soldier->getNWeapons(), 1);
    sarn::world::IObject* rifle = soldier->getWeapon(0);
    ASSERT_NE(rifle, nullptr);
    vh::ai::Weapon* weapon = vh::ai::weaponOf(rifle);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->getWeaponTemplate(), nullptr);
    // 60 has an exact float value, so plain equality is enough.
    EXPECT_EQ(weapon->getWeaponTemplate()->m_maxRange, 60.0f) << "the demo rifle's AI template";
}

} // namespace
