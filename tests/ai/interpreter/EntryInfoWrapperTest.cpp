// The information-wrapper entry: what it passes through, when it holds the
// weapon's projectiles back, and the chance-resolved shots at a bot of
// reduced detail drawn against a model of the engine's generator.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ai/framework/AISettings.h"
#include "ai/interpreter/EntryInfoWrapper.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/plan/BAPWrappers.h"
#include "base/Random.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeBotProjectiles.h"
#include "support/FakePlanBot.h"
#include "support/ScriptedStatement.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
namespace io = kelv::sarn::io;

namespace {

// The engine's generator written out: a Lehmer step modulo 2^31 - 1 with
// the multiplier 24112 * 26143, and the draw into (0, 1].
struct ReferenceDraws {
    // The state takes the same values as the generator's seed, so the tests compare the two
    // directly. It is 64 bits wide because the product of a state below 2^31 and a multiplier
    // below 2^30 would overflow 32 bits before the modulo.
    std::uint64_t state;
    float next()
    {
        state = state * 630360016u % 2147483647u;
        // The shift leaves 24 bits; setting the lowest bit and adding 1 gives an even number from
        // 2 to 2^24, which a float holds exactly. A draw is therefore never 0 and can be exactly
        // 1: the largest state, 2^31 - 2, shifts to 2^24 - 1 and ends as 2^24 * 2^-24 = 1.
        return static_cast<float>(((state >> 7) | 1u) + 1u) * 0x1p-24f;
    }
};

class TargetPhysical : public vhtest::FakePIPhysical {
public:
    float getMaxHealth() override { return maxHealth; }
    // A material of its own for the target, by which Effects::playEffect tells an effect on the
    // target from one on the ground.
    int getMaterial() override { return 7; }
    float maxHealth = 50.0f;
};

class Bots : public vhtest::FakeAIBotManager {
public:
    using FakeAIBotManager::getBot;
    // Only the one registered object resolves to a bot; for any other the answer is null.
    Bot* getBot(IAIObject* object) const override { return object == targetObject ? targetBot : nullptr; }
    // The expected numbers are those the fixture gives its bots: 5 for the target, 1 for the
    // shooter. Swapped arguments would fail here rather than in the totals.
    void registerDamageOnBot(float damage, int target, int shooter) override
    {
        total += damage;
        ++damages;
        EXPECT_EQ(target, 5);
        EXPECT_EQ(shooter, 1);
    }
    IAIObject* targetObject = nullptr;
    Bot* targetBot = nullptr;
    float total = 0.0f;
    int damages = 0;
};

class Effects : public vhtest::FakeAIEnvironment {
public:
    // Effect 3 is the projectile material set in the fixture, and it is expected for hits and
    // misses alike; only the surface material sorts them.
    void playEffect(const Pos3& at, int effect, int material) override
    {
        EXPECT_EQ(effect, 3);
        (material == 7 ? hits : misses).push_back(at);
    }
    std::vector<Pos3> hits, misses;
};

class Reports : public vhtest::FakeBotProjectiles {
public:
    using FakeBotProjectiles::handleIndirectProjectileHit;
    using FakeBotProjectiles::handleProjectileFire;
    void handleProjectileFire(const Pos3& at, IObject*, IPlayer*) override { fired.push_back(at); }
    // Counted apart from the fire reports, because a resolved shot has to produce one of each
    // whether it hits or misses.
    void handleIndirectProjectileHit(IPlayer*, IAIObject*, const Pos3&, int) override { ++indirect; }
    std::vector<Pos3> fired;
    int indirect = 0;
};

struct InfoWrapper : ::testing::Test {
    // The starting state is the one in which shots are resolved by chance: a shooter on the
    // ground, a target bot at light detail, direct fire and the fire channel held at 1. The
    // strength is set for type 2, which is the target's strength type. Each test changes only what
    // it is about.
    InfoWrapper()
    {
        weaponTemplate->setStrength(2, 1);
        weaponTemplate->m_weaponFire = io::PIFire;
        weaponTemplate->m_projectileMaterial = 3;
        own.types = 1u << ITGround;
        own.plugIns[IPKArmament] = &armament;
        own.plugIns[IPKPhysical] = &ownPhysical;
        ownPhysical.strengthType = 1;
        armament.active = 0;
        armament.weapon = &weapon;
        target.plugIns[IPKPhysical] = &targetPhysical;
        targetPhysical.strengthType = 2;
        targetPhysical.radius = 2.0f;
        bots.targetObject = &targetObject;
        bots.targetBot = &targetBot;
        targetBot.lod = BLLLight;
        shooter.equipment = own.handle;
        shooter.input.values[io::PIFire] = 1.0f;
        settings.setBotSkill(1.0f);
    }
    // The target is passed as a handle, not as a pointer, which is what lets a test build a
    // wrapper for handle 0. The caller owns the returned wrapper.
    BAPIWFire* fireWrapper(BAPStatement* wrapped)
    {
        return new BAPIWFire(target.handle, false, false, 0, 0, wrapped, 0);
    }
    // Runs the entry once and returns its two flags; the entry's own return value is a separate
    // answer, stored only if the caller asks for it.
    vhtest::StepFlags step(BAPStatement& wrapper, bool* handled = nullptr)
    {
        vhtest::StepFlags f;
        const bool result = entry.execute(&wrapper, &shooter, f.ok, f.done);
        if (handled)
            *handled = result;
        return f;
    }

    // Declared ahead of the information objects, so it is constructed before them and destroyed
    // after them.
    vhtest::ScopedInformationPool pool;
    AIServices services;
    AISettings settings{services};
    vhtest::FakeAITimer timer;
    Bots bots;
    Effects environment;
    Reports reports;
    std::shared_ptr<WeaponTemplate> weaponTemplate = std::make_shared<WeaponTemplate>(6);
    // Takes a raw pointer to the template, so the template has to stay declared above it.
    vhtest::FakeAIWeapon weapon{weaponTemplate.get()};
    vhtest::FakePIArmament armament;
    vhtest::FakePIPhysical ownPhysical;
    TargetPhysical targetPhysical;
    vhtest::FakeAIObject targetObject;
    // The shooter stands 10 m along x from a target at the origin, so the direction back to it is
    // (1, 0, 0), which keeps the expected hit and miss positions easy to work out.
    vhtest::FakeInformation own{nullptr, Pos3(10, 0, 0)}, target{&targetObject, Pos3(0, 0, 0)};
    vhtest::FakePlanBot shooter{1}, targetBot{5};
    EntryInfoWrapper entry;
};

// The scripted statement fails and finishes at once, an outcome that a wrapper with an answer of
// its own would hide. The entry still returns true: having handled the wrapper does not depend on
// the statement's success.
TEST_F(InfoWrapper, AnyOtherWrapperIsExactlyItsStatement)
{
    BAPIWMoveTo wrapper(Pos3(1, 2, 3), new vhtest::ScriptedStatement(BAPSTWait, false, true), 0);
    bool handled = false;
    const vhtest::StepFlags f = step(wrapper, &handled);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.done);
    EXPECT_TRUE(handled);
    EXPECT_EQ(static_cast<vhtest::ScriptedStatement*>(wrapper.m_statement)->runs, 1);
}

// Two decisions are kept apart here. Detail, shooter type and indirect fire decide whether
// projectiles are faked, while the fire channel decides whether a shot is resolved; so the last
// case expects fakeFire set and yet no draw.
TEST_F(InfoWrapper, RealProjectilesUnlessAtAReducedBotAndTheFireChannelIsHeld)
{
    auto* wrapped = new vhtest::ScriptedStatement(BAPSTWait, true, false);
    std::unique_ptr<BAPIWFire> wrapper(fireWrapper(wrapped));
    struct Case {
        const char* what;
        BotLodLevel lod;
        unsigned ownTypes;
        bool indirect;
        float fire;
        bool fake;
    };
    const Case cases[] = {
        {"full detail", BLLFull, 1u << ITGround, false, 1.0f, false},
        {"from the air", BLLLight, 1u << ITAir, false, 1.0f, false},
        {"indirect fire", BLLMedium, 1u << ITGround, true, 1.0f, false},
        {"not firing", BLLLight, 1u << ITGround, false, 0.0f, true},
    };
    const std::int32_t seed = kelv::sarn::Rand.getSeed();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        targetBot.lod = k.lod;
        own.types = k.ownTypes;
        weaponTemplate->m_indirect = k.indirect;
        shooter.input.values[io::PIFire] = k.fire;
        // Starts at the opposite of the expected value, so a step that leaves the field unwritten
        // fails.
        weapon.fakeFire = !k.fake;
        const vhtest::StepFlags f = step(*wrapper);
        EXPECT_TRUE(f.ok);
        EXPECT_FALSE(f.done);
        EXPECT_EQ(weapon.fakeFire, k.fake);
    }
    EXPECT_EQ(wrapped->runs, 4);
    // Each resolved shot draws at least twice without a record and at least once with one, so an
    // unchanged seed proves that none was resolved.
    EXPECT_EQ(kelv::sarn::Rand.getSeed(), seed) << "no shot was resolved";
    EXPECT_TRUE(reports.fired.empty());

    const int runs = wrapped->runs;
    // Handle 0 names no target: the wrapper fails and finishes without running its statement.
    std::unique_ptr<BAPIWFire> stale(
        new BAPIWFire(0, false, false, 0, 0, new vhtest::ScriptedStatement(BAPSTWait, true, false), 0));
    const vhtest::StepFlags f = step(*stale);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.done);
    EXPECT_EQ(static_cast<vhtest::ScriptedStatement*>(stale->m_statement)->runs, 0);
    EXPECT_EQ(wrapped->runs, runs);
}

// The reference starts from the same seed and replays every shot. A hit costs one draw and a miss
// three, so one draw too many or too few shifts all later shots. Damage grows with the margin: a
// draw of 0.1 against the chance of 0.2 leaves 0.1, and 0.1 * 2 * 50 = 10.
TEST_F(InfoWrapper, ShotsHitAsTheReferenceDrawsSay)
{
    std::unique_ptr<BAPIWFire> wrapper(fireWrapper(new vhtest::ScriptedStatement(BAPSTWait, true, false)));
    // The record has to exist before the first shot, since without one a shot misses with no hit
    // draw.
    BotSpottedObject& record = shooter.spotted[target.handle];
    kelv::sarn::Rand.setSeed(424242);
    ReferenceDraws reference{424242};
    // No unit on the target: resistance 0.5, so the chance is 1 / 0.5 * 0.1.
    const float chance = 0.2f;
    int hits = 0;
    float damage = 0.0f;
    constexpr int c_shots = 60;
    for (int i = 0; i < c_shots; ++i) {
        step(*wrapper);
        const float margin = chance - reference.next();
        if (margin > 0.0f) {
            ++hits;
            damage += margin * 2.0f * targetPhysical.maxHealth;
        } else {
            reference.next(); // the miss's angle
            reference.next(); // and distance
        }
        // Comparing states instead of outcomes stops the test at the first shot whose number of
        // draws differs.
        ASSERT_EQ(static_cast<std::uint64_t>(kelv::sarn::Rand.getSeed()), reference.state) << "shot " << i;
    }
    // Guards the test itself: the seed has to yield both outcomes, or one branch would go
    // unchecked and front() below could be called on an empty list.
    ASSERT_GT(hits, 0);
    ASSERT_LT(hits, c_shots);
    EXPECT_EQ(record.shots, c_shots);
    EXPECT_TRUE(record.firedAt);
    EXPECT_EQ(record.hits, hits);
    EXPECT_EQ(record.firedStrength[0], static_cast<float>(c_shots));
    EXPECT_EQ(record.hitStrength[0], static_cast<float>(hits));
    EXPECT_EQ(bots.damages, hits);
    EXPECT_NEAR(bots.total, damage, 1e-3f);
    // The target hears only of shots that hit, one entry each, carrying the shooter's handle and
    // position.
    ASSERT_EQ(targetBot.fires.size(), static_cast<std::size_t>(hits));
    EXPECT_EQ(targetBot.fires.front().second, own.handle);
    EXPECT_EQ(targetBot.fires.front().first->origin, own.position);
    ASSERT_EQ(environment.hits.size(), static_cast<std::size_t>(hits));
    EXPECT_EQ(environment.hits.front(), Pos3(2, 0, 0)) << "on the target's radius towards the shooter";
    // Misses land on the shooter's side within 4 m, on the ground.
    for (const Pos3& at : environment.misses) {
        // The small allowances here and in the next line absorb rounding in the computed position.
        EXPECT_GE(at.x, -1e-5f);
        EXPECT_LE(at.x * at.x + at.z * at.z, 16.0f + 1e-3f);
        EXPECT_EQ(at.y, environment.ground);
    }
    EXPECT_EQ(reports.fired.size(), static_cast<std::size_t>(c_shots));
    EXPECT_EQ(reports.indirect, c_shots);
}

// Nothing has touched shooter.spotted yet, so the first shot goes straight to the miss and uses
// two draws, its angle and its distance.
TEST_F(InfoWrapper, WithoutASpottedRecordEveryShotMissesWithoutAHitDraw)
{
    std::unique_ptr<BAPIWFire> wrapper(fireWrapper(new vhtest::ScriptedStatement(BAPSTWait, true, false)));
    kelv::sarn::Rand.setSeed(99);
    ReferenceDraws reference{99};
    step(*wrapper);
    reference.next();
    reference.next();
    EXPECT_EQ(static_cast<std::uint64_t>(kelv::sarn::Rand.getSeed()), reference.state);
    EXPECT_EQ(bots.damages, 0);
    EXPECT_EQ(environment.misses.size(), 1u);
    // A naval target hit with a thin margin still takes 1.
    target.types = 1u << ITNaval;
    // Indexing is enough to create the record, so the next shot can hit.
    shooter.spotted[target.handle];
    weaponTemplate->setStrength(2, 100);
    step(*wrapper);
    EXPECT_EQ(bots.damages, 1);
    EXPECT_GE(bots.total, 1.0f);
}

} // namespace
