// What one known tank adds to its side's status map: its strengths into the
// friendly mobile ground node at the weight of an empty vehicle, a unit
// counted, the balance and strength map raised, and the condition tallies.
#include "ai/knowledge/KnowledgeFixture.h"

#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/strategy/SAIMap.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using SC = StrategyConditionEnums;

// Builds a template for an armoured ground vehicle, makes an object from it and hands side 1's
// record of that object straight to the map, without running a cycle. Strengths flow from the live
// unit plug-in through calculateStrengths into the record, and from there into the square's tree,
// strength map and condition tallies. The commander's only part is to sort sides: 1 is a friend, 2
// an enemy.
class Commander final : public ISAIMapOwner {
public:
    bool isFriend(int side) const override { return side == 1; }
    bool isEnemy(int side) const override { return side == 2; }
    void updateStates(float*, float*) override {}
};

// The constructor runs before the test body, so the template has its plug-ins and types by the
// time an object is made.
class StatusMapIntakeTest : public KnowledgeFixture {
protected:
    StatusMapIntakeTest()
    {
        auto physical = std::make_shared<AITemplatePhysical>();
        physical->m_maxHealth = 100.0f;
        physical->m_initialised = true;
        physical->setStrType(CSTHeavyArmour);
        auto unit = std::make_shared<AITemplateUnit>();
        // These two come out as the attack tally 6 and the defence tally 2, with (6 + 2) / 2 = 4
        // as the average.
        unit->m_strategicStrengths = {6, 2};
        unit->m_traversed = true;
        mobile = std::make_shared<AITemplateMobile>();
        // Lies between the two fast thresholds the test sets, 15 and 25.
        mobile->m_maxSpeed = 20.0f;
        // EXPECT and not ASSERT: a fatal gtest assertion cannot be used in a constructor.
        EXPECT_TRUE(aiTemplate->addPlugIn(physical));
        EXPECT_TRUE(aiTemplate->addPlugIn(unit));
        EXPECT_TRUE(aiTemplate->addPlugIn(mobile));
        aiTemplate->addType(ITGround);
        aiTemplate->addType(ITMobile);
    }
    std::shared_ptr<AITemplateMobile> mobile;
};

TEST_F(StatusMapIntakeTest, AFriendlyEmptyTankFeedsTheFriendlyGroundMobileNode)
{
    AIObject& tank = make(kelv::sarn::Pos3(50, 0, 50), 1);
    Information* known = record(tank.getInformation(1));
    ASSERT_NE(known, nullptr);
    auto* unit = dynamic_cast<IPIUnit*>(known->getPlugIn(IPKUnit));
    ASSERT_NE(unit, nullptr);
    // Its weapons' strengths, in full condition.
    auto* live = dynamic_cast<AIObjectUnit*>(tank.getAIPlugIn(3));
    ASSERT_NE(live, nullptr);
    live->m_battleStrengths = {1, 2, 3, 0, -5, 4};
    unit->setCondition(1.0f);
    // Has to follow the strengths and the condition set above, since it computes the record's
    // values from them.
    unit->calculateStrengths();

    SAIMap map(1, 2, 1, {0, 0}, {200, 100}, nullptr);
    map.setFastThreshold(15.0f);
    Commander commander;
    const int b = map.getWorkBuffer();
    // The intake counts units in these arrays, one entry per square. No cycle runs here to provide
    // them, so the test does.
    map.updateState().friendlyUnits = std::make_unique<std::uint8_t[]>(2);
    map.updateState().enemyUnits = std::make_unique<std::uint8_t[]>(2);
    map.updateInformation(known, &commander, b);

    // 1 + 2 + 3 + 4, the negative strength counting 0, at the empty weight.
    const float total = 10.0f;
    const TemperatureTree& tree = map.squareOf(b, 0).getTemperatureTree();
    // 0.75 * 10 = 7.5; the same heat reaches the friendly node, the top of the tree and the record
    // itself.
    EXPECT_FLOAT_EQ(tree.getTemperature(TTNFriendly), 0.75f * total);
    EXPECT_FLOAT_EQ(tree.getTemperature(TTNTop), 0.75f * total);
    EXPECT_FLOAT_EQ(known->getTemp(), 0.75f * total);
    EXPECT_EQ(map.updateState().friendlyUnits[0], 1);
    EXPECT_FLOAT_EQ(map.balanceOf(b).at(0), 2.0f);
    EXPECT_FLOAT_EQ(map.friendlyStrengthOf(b).at(0), total);
    const float* v = map.friendlyStatesOf(b);
    EXPECT_FLOAT_EQ(v[SC::AntiAir], 4.0f);
    EXPECT_FLOAT_EQ(v[SC::AntiTank], 3.0f);
    EXPECT_FLOAT_EQ(v[SC::HeavyAttack], 3.0f);
    // The speed of 20 is above the threshold of 15, so the whole strength counts as fast.
    EXPECT_FLOAT_EQ(v[SC::FastAttack], total);
    EXPECT_FLOAT_EQ(v[SC::AverageStrategicStrength], 4.0f);
    EXPECT_FLOAT_EQ(v[SC::AttackStrategicStrength], 6.0f);
    EXPECT_FLOAT_EQ(v[SC::DefenceStrategicStrength], 2.0f);
    EXPECT_FLOAT_EQ(map.enemyStatesOf(b)[SC::AntiAir], 0.0f);

    // Slower than the threshold: no fast attack.
    map.setFastThreshold(25.0f);
    // The same record is taken in again and adds up: the unit count becomes 2. Fast attack stays
    // at 10 instead of reaching 20, because 20 is below the new threshold.
    map.updateInformation(known, &commander, b);
    EXPECT_FLOAT_EQ(map.friendlyStatesOf(b)[SC::FastAttack], total);
    EXPECT_EQ(map.updateState().friendlyUnits[0], 2);
}

} // namespace
} // namespace vhtest::ai
