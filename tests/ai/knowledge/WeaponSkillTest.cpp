// AI weapons: the aim a bot's skill gives, fading towards its floor after it
// starts aiming, the kinds of world object that get an AI weapon, and what
// another side's copy of a fire arm keeps.
#include <limits>
#include <string>

#include "ai/knowledge/KnowledgeFixture.h"
#include "ai/knowledge/Weapon.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/GameObjectIds.h"
#include "support/DebugRecorder.h"
#include "support/FakeAITimer.h"
#include "support/WorldStubs.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::WeaponFireArmReal;
using kelv::vh::ai::WeaponTemplate;
using kelv::vh::gameobjects::FireArms;
using kelv::vh::gameobjects::FireArmsTemplate;

class WeaponSkillTest : public ::testing::Test {
protected:
    // arms is built from armsTemplate, which works because armsTemplate is declared first and so
    // initialised first. The two must keep that order.
    WeaponSkillTest() : arms(new FireArms(armsTemplate)) {}
    ~WeaponSkillTest() override
    {
        // The arms go before the template they were made from.
        arms->release();
        armsTemplate->release();
    }
    WeaponSkillTest(const WeaponSkillTest&) = delete;
    WeaponSkillTest& operator=(const WeaponSkillTest&) = delete;

    // The spread the skill adds to the fire arm's own.
    float aimedSpread(WeaponFireArmReal& weapon, float skill, float start, float base)
    {
        // Cleared so that own holds no deviation left over from an earlier call.
        arms->setAIDeviation(0.0f);
        const float own = arms->getTotalSpread();
        weapon.setBotSkill(skill, start, base);
        return arms->getTotalSpread() - own;
    }

    FakeAITimer timer;
    FireArmsTemplate* armsTemplate = new FireArmsTemplate;
    FireArms* arms;
};

TEST_F(WeaponSkillTest, SkillSetsTheSpreadAndTheStartFadesOverTheCorrectionTime)
{
    auto t = std::make_shared<WeaponTemplate>(6);
    t->m_deviation = 4.0f;
    t->m_deviationCorrectionTime = 10.0f;
    // The inverse is a field of its own and must match the time above: 1 / 10 = 0.1.
    t->m_invDeviationCorrectionTime = 0.1f;
    auto* made = new WeaponFireArmReal(arms, t.get());
    WeaponFireArmReal& weapon = *made;
    timer.gameTime = 100.0f;
    // The cases follow base * (1 - 0.75 s) + D * (1 - s) * (0.25 + f), where s is the skill, D is
    // 4 and f falls from 1 to 0 in 10 * (1 - s) seconds. For skill 0.5 started at 95 the 5 s are
    // used up: 2 * 0.625 + 4 * 0.5 * 0.25 = 1.75.
    const struct {
        float skill, start, base;
        float spread;
    } cases[] = {
        {1.0f, 100.0f, 2.0f, 0.5f},              // full skill: a quarter of the base
        {0.0f, 100.0f, 2.0f, 2.0f + 1.25f * 4},  // none, just started: base + 1.25 D
        {0.0f, 95.0f, 2.0f, 2.0f + 0.75f * 4},   // half the correction time gone
        {0.0f, 80.0f, 2.0f, 2.0f + 0.25f * 4},   // all of it gone: the floor
        {0.5f, 100.0f, 2.0f, 1.25f + 0.625f * 4}, // half skill: half the base part,
        {0.5f, 95.0f, 2.0f, 1.25f + 0.125f * 4},  // corrected in half the time
    };
    for (const auto& c : cases)
        EXPECT_NEAR(aimedSpread(weapon, c.skill, c.start, c.base), c.spread, 1e-4f)
            << "skill " << c.skill << " from " << c.start;

    // With the start equal to now, the fading part would be at its full D. An inverse of 0 must
    // drop it and leave the floor of 0.25 D.
    t->m_invDeviationCorrectionTime = 0.0f; // a correction time of 0
    EXPECT_NEAR(aimedSpread(weapon, 0.0f, 100.0f, 2.0f), 2.0f + 0.25f * 4, 1e-4f);
    timer.gameTime = std::numeric_limits<float>::quiet_NaN();
    t->m_invDeviationCorrectionTime = 0.1f;
    EXPECT_NEAR(aimedSpread(weapon, 0.0f, 100.0f, 2.0f), 2.0f + 0.25f * 4, 1e-4f) << "no time: no fading part";
    // Released while t still holds the template the weapon was given.
    made->release();
}

TEST_F(WeaponSkillTest, OnlyFireArmsGetAnAIWeaponAndABundleIsRefusedOnce)
{
    WeaponTemplate t(6);
    DebugRecorder log;
    KindTemplate bundleKind(kelv::vh::gameobjects::CID_FireArmsBundleTemplate);
    KindTemplate otherKind(kelv::sarn::world::CID_SimpleObjectTemplate);
    PlaceObject bundle;
    bundle.m_template = &bundleKind;
    PlaceObject other;
    other.m_template = &otherKind;
    EXPECT_EQ(t.createAIWeapon(true, &bundle), nullptr);
    // The second try gets null as well but adds no second warning, so the log below holds one for
    // the two.
    EXPECT_EQ(t.createAIWeapon(false, &bundle), nullptr);
    EXPECT_EQ(t.createAIWeapon(true, &other), nullptr);
    EXPECT_EQ(t.createAIWeapon(true, nullptr), nullptr);
    EXPECT_EQ(log.texts(kelv::sarn::c_DTWarning), std::vector<std::string>{"FireArmsBundle no longer supported."});
}

TEST_F(WeaponSkillTest, AKnownCopyKeepsWhatItSawUntilItsUpdate)
{
    WeaponTemplate t(6);
    std::vector<int>& live = arms->getAmmo();
    ASSERT_EQ(live, (std::vector<int>{30, 30, 30}));
    auto* seen = new kelv::vh::ai::WeaponFireArmKnown(arms, &t);
    // live is the weapon's own list, so this changes the weapon at once, while seen still has 3 *
    // 30 = 90.
    live[0] = 5;
    arms->setHeat(0.4f);
    EXPECT_EQ(seen->getAmmo(), 90);
    EXPECT_EQ(seen->getMags(), (std::vector<int>{30, 30, 30}));
    EXPECT_EQ(seen->getHeat(), 0.0f);
    EXPECT_TRUE(seen->update());
    // The total is taken over all magazines: 5 + 30 + 30.
    EXPECT_EQ(seen->getAmmo(), 65);
    EXPECT_EQ(seen->getMags(), (std::vector<int>{5, 30, 30}));
    EXPECT_EQ(seen->getHeat(), 0.4f);
    EXPECT_EQ(seen->getNMags(), 3);

    armsTemplate->plainSettings().numOfMag = 4;
    seen->update();
    EXPECT_EQ(seen->getMags(), (std::vector<int>{5, 30, 30, 0})) << "grown to the template's count";
    std::fill(live.begin(), live.end(), 0);
    seen->update();
    EXPECT_EQ(seen->getAmmo(), 0);
    // From here the magazine list no longer adds up to getAmmo: 65 against 0.
    EXPECT_EQ(seen->getMags(), (std::vector<int>{5, 30, 30, 0})) << "an empty weapon keeps the last magazines seen";
    EXPECT_EQ(seen->getTimeOfFiring(), -1.0f) << "a copy hears no shots";
    seen->release();

    // A copy made of an already empty weapon has no earlier magazines to keep, so its list is
    // empty.
    auto* empty = new kelv::vh::ai::WeaponFireArmKnown(arms, &t);
    EXPECT_TRUE(empty->getMags().empty());
    empty->release();
}

} // namespace
} // namespace vhtest::ai
