// Information plug-ins: a remembered record keeps the health, condition and
// strengths it copied at its last refresh while the live record follows the
// object; the active weapon is set only by the object's own side.
#include "ai/knowledge/KnowledgeFixture.h"

#include "ai/core/SCurve.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "support/FakeArmor.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::vh::ai::AIObject;
using kelv::vh::ai::IPIArmament;
using kelv::vh::ai::IPIPhysical;
using kelv::vh::ai::IPIUnit;
using kelv::vh::ai::SCurve;

// A place whose health is its armour's.
class ArmouredPlace : public PlaceObject {
public:
    // The armour is a member of the place, so the pointer handed out is good only as long as the
    // place lives.
    kelv::sarn::IBase* queryComponent(kelv::sarn::u32 iid, kelv::sarn::u32) override
    {
        return iid == kelv::vh::rules::IID_IArmor ? &armour : nullptr;
    }
    FakeArmor armour;
};

class InformationPlugInsTest : public KnowledgeFixture {
protected:
    InformationPlugInsTest()
    {
        // A remembered record copies again only when more than this time has passed since its last
        // copy; the times in the first test are chosen around it.
        aiTemplate->m_allowedTimeDiff = 1.0f;
        aiTemplate->m_degeneration = 20.0f;
        auto physical = std::make_shared<kelv::vh::ai::AITemplatePhysical>();
        physical->m_maxHealth = 200.0f;
        physical->m_initialised = true;
        auto unit = std::make_shared<kelv::vh::ai::AITemplateUnit>();
                // The base value at full condition; the records report it multiplied by their
                // condition.
                unit->m_strategicStrengths[1] = 40;
        unit->m_traversed = true;
        // The template gets all its plug-ins before the object is made from it. The checks are
        // EXPECT because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(aiTemplate->addPlugIn(physical));
        EXPECT_TRUE(aiTemplate->addPlugIn(unit));
        EXPECT_TRUE(aiTemplate->addPlugIn(std::make_shared<kelv::vh::ai::AITemplateArmament>()));
        // Equal to the maximum of 200, so the object starts at health 1.
        place.armour.hitPoints = 200.0f;
        object = aiTemplate->createAIObject(2, &place);
        object->setObject(&place);
        object->init();
    }
    // This object is not in the fixture's own list, so it is released here. The body runs before
    // the members and the base are destroyed, so the place, the template and the pool still exist.
    ~InformationPlugInsTest() override { object->release(); }
    InformationPlugInsTest(const InformationPlugInsTest&) = delete;
    InformationPlugInsTest& operator=(const InformationPlugInsTest&) = delete;

    // The kind picks the slot and T the interface expected in it. The check is EXPECT because a
    // fatal assertion cannot leave a function that returns a value.
    template <class T>
    static T& plugIn(unsigned handle, int kind)
    {
        auto* p = dynamic_cast<T*>(record(handle)->getPlugIn(kind));
        EXPECT_NE(p, nullptr);
        return *p;
    }

    ArmouredPlace place;
    AIObject* object = nullptr;
};

TEST_F(InformationPlugInsTest, ARememberedRecordKeepsItsCopyAndTheLiveOneFollows)
{
    // The object belongs to side 2. Side 1 therefore holds a remembered record of it, and its own
    // side the live one.
    const unsigned known = object->getInformation(1);
    const unsigned live = object->getInformation(2);
    ASSERT_EQ(record(known)->getInformationSort(), kelv::vh::ai::ISKnown);
    ASSERT_EQ(record(live)->getInformationSort(), kelv::vh::ai::ISReal);
    timer.gameTime = 10.0f;
    // This first sighting makes the remembered record take its copy, at full health.
    record(known)->setTime(10.0f);
    record(live)->setTime(10.0f);
    IPIPhysical& knownBody = plugIn<IPIPhysical>(known, kelv::vh::ai::IPKPhysical);
    IPIPhysical& liveBody = plugIn<IPIPhysical>(live, kelv::vh::ai::IPKPhysical);
    IPIUnit& knownUnit = plugIn<IPIUnit>(known, kelv::vh::ai::IPKUnit);
    EXPECT_EQ(knownBody.getHealth(), 1.0f);
    EXPECT_EQ(knownBody.getMod(), 1.0f);
    EXPECT_EQ(knownBody.getMaxHealth(), 200.0f);
    // Whole health and, without a weapon, full ammunition: full strength,
    // but no battle strength without a weapon to fight with.
    EXPECT_FLOAT_EQ(knownUnit.getCondition(), 1.0f);
    EXPECT_EQ(knownUnit.getBattleStrengths()[0], 0.0f);
    EXPECT_FLOAT_EQ(knownUnit.getStrategicStrengths()[1], 40.0f);

    place.armour.hitPoints = 50.0f;
    // 50 of 200 hit points is a quarter. The modifier is 0.5 plus half the curve's value, so it
    // stays between 0.5 and 1.
    const float quarter = SCurve::calculate(0.25f);
    EXPECT_FLOAT_EQ(liveBody.getHealth(), 0.25f);
    EXPECT_FLOAT_EQ(liveBody.getMod(), 0.5f + 0.5f * quarter);
    EXPECT_EQ(knownBody.getHealth(), 1.0f) << "not looked at again";
    EXPECT_EQ(knownBody.getMod(), 1.0f);

    timer.gameTime = 10.5f;
    record(known)->setTime(10.5f);
    EXPECT_EQ(knownBody.getHealth(), 1.0f) << "within the allowed time";
    // Two seconds after the copy made at 10, past the allowed 1, so this sighting copies the
    // quarter health.
    timer.gameTime = 12.0f;
    record(known)->setTime(12.0f);
    EXPECT_FLOAT_EQ(knownBody.getHealth(), 0.25f);
    EXPECT_FLOAT_EQ(knownBody.getMod(), 0.5f + 0.5f * quarter);
    // Health carries a quarter of the condition. The remaining 0.75 is there in full because a
    // unit without a weapon counts as having full ammunition.
    const float condition = 0.25f * quarter + 0.75f;
    EXPECT_FLOAT_EQ(knownUnit.getCondition(), condition);
    EXPECT_FLOAT_EQ(knownUnit.getStrategicStrengths()[1], 40.0f * condition);

    // Destroyed: the modifier bottoms out at a half, the condition at a quarter.
    place.armour.hitPoints = 0.0f;
    timer.gameTime = 20.0f;
    record(known)->setTime(20.0f);
    EXPECT_EQ(knownBody.getMod(), 0.5f);
    // The curve gives 0 at no health, so 0.25 * 0 + 0.75 is left, and a strength of 40 would come
    // to 30.
    EXPECT_FLOAT_EQ(knownUnit.getCondition(), 0.75f);
    // A condition above 1 must not raise the strengths past their base: 40, not 120.
    knownUnit.setCondition(3.0f);
    knownUnit.calculateStrengths();
    EXPECT_EQ(knownUnit.getCondition(), 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(knownUnit.getStrategicStrengths()[1], 40.0f);
}

TEST_F(InformationPlugInsTest, OnlyTheOwnSideSetsTheActiveWeapon)
{
    auto* armament = dynamic_cast<kelv::vh::ai::AIObjectArmament*>(object->getAIPlugIn(4));
    ASSERT_NE(armament, nullptr);
    // Both the remembered and the live record pass the choice on to the one armament of the
    // object, so the same rules are checked through each.
    for (const unsigned handle : {object->getInformation(1), object->getInformation(2)}) {
        IPIArmament& a = plugIn<IPIArmament>(handle, kelv::vh::ai::IPKArmament);
        // 3 is a starting mark: it shows whether the call after it left the field alone or wrote
        // to it.
        armament->setActiveWeapon(3);
        a.setActiveWeapon(0, 1);
        EXPECT_EQ(armament->getActiveWeaponField(), 3) << "another side's word";
        const int slots = static_cast<int>(a.getWeapons().size());
        // The last slot is still in range, and the call comes from side 2, the object's own.
        a.setActiveWeapon(slots - 1, 2);
        EXPECT_EQ(armament->getActiveWeaponField(), slots - 1);
        for (const int outside : {slots, -1}) {
            // The mark is set again for each case, because an index out of range is not ignored:
            // it sets the active weapon to 0.
            armament->setActiveWeapon(3);
            a.setActiveWeapon(outside, 2);
            EXPECT_EQ(armament->getActiveWeaponField(), 0) << "no slot " << outside;
            EXPECT_EQ(a.getWeapon(outside), nullptr);
        }
        // Slot 0 is in range but holds no weapon, so null comes back here as it does for an index
        // outside the slots.
        EXPECT_EQ(a.getWeapon(0), nullptr) << "an empty slot";
    }
}

TEST(UnitAmmunitionTest, AUnitWithoutArmsIsFullEveryTimeItIsAskedAtOneTime)
{
    vhtest::FakePIUnit unit;
    // Both calls pass the same time, so the second one would show an answer that was returned but
    // not kept.
    EXPECT_EQ(unit.getAmmo(5.0f), 1.0f);
    EXPECT_EQ(unit.getAmmo(5.0f), 1.0f) << "the answer kept for that time";
}

} // namespace
} // namespace vhtest::ai
