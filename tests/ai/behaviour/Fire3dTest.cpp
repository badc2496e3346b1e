// The fire behaviour of aircraft, fixed stations and anti-aircraft arms: the
// facing and range terms, the second pass over known enemies with its
// reach rule, and harmless and structure targets taken when nothing attacks.
#include "ai/behaviour/BBFire3d.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "support/FakeAIPathfinding.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using Category = BBFire3d::Category;

class Fire3dTest : public BehaviourFixture {
protected:
    Fire3dTest()
    {
        own.unit.setBattleStrength(0, 3.0f);
        own.information.types = bit(ITAir);
        fire = make<BBFire3d>(BehaviourKind::Fire3d, "BBPFire3d");
        timer.gameTime = 100.0f;
        weapon(8);
        bot->clearFireInclination();
    }
    FakeFireGenerator& generator() { return generatorOf<FakeFireGenerator>(*fire); }
    // The score of a spotted candidate (pass 1) or a known one (pass 2); -1 when dropped.
    float scoreOf(TestRecord& target, bool inSight = true, Category* category = nullptr)
    {
        BBFire3d::Context c;
        EXPECT_TRUE(fire->setUpContext(c, bot.get(), &own.information));
        float score = -1.0f;
        int w = -1;
        Category k = Category::Attack;
        const bool kept = fire->scoreCandidate3d(c, inSight ? seen(target) : nullptr, target.handle(),
                                                 &target.information, score, w, k);
        if (category)
            *category = k;
        return kept ? score : -1.0f;
    }
    TestRecord& known(TestRecord& r)
    {
        world.known.push_back(r.handle());
        return r;
    }
    // An enemy vehicle at p worth 1; someone sits in it when occupied.
    TestRecord& vehicle(Pos3 p, float threat, bool occupied)
    {
        TestRecord& r = crewed(p, threat, unitObject(occupied));
        r.information.setTemp(1.0f);
        return r;
    }
    void evaluate(float factor = 1.0f) { fire->calculateUrgency(bot.get(), true, factor); }

    std::unique_ptr<BBFire3d> fire;
};

TEST_F(Fire3dTest, ATargetAheadCountsInFullAtRightAnglesHalfAndBehindAQuarter)
{
    TestRecord& target = enemy(Pos3(0, 0, 10));
    spot(target);
    const float ahead = scoreOf(target);
    ASSERT_GT(ahead, 0.0f);
    for (const auto& [at, share] : {std::pair{Pos3(10, 0, 0), 0.5f}, {Pos3(0, 0, -10), 0.25f},
                                    {Pos3(-7.0710678f, 0, 7.0710678f), 0.5f * 1.70710678f}}) {
        target.information.position = at;
        seen(target)->m_worldPoint = at;
        EXPECT_NEAR(scoreOf(target) / ahead, share, 1e-5f) << at.x << " " << at.z;
    }
}

TEST_F(Fire3dTest, NearGroundTargetsWeighLessAndAirTargetsFadeOutAtOneAndAHalfTimesTheReach)
{
    // Out of reach, a target that cannot move keeps its speed term, so the range term shows alone.
    TestRecord& target = enemy(Pos3(0, 0, 300));
    spot(target);
    const float full = scoreOf(target);
    ASSERT_GT(full, 0.0f);
    const struct {
        float z;
        bool air;
        float share; // of the score at three times the reach
    } cases[] = {
        {600.0f, false, 1.0f}, {100.0f, false, 1.0f / 3.0f}, {50.0f, false, 1.0f / 6.0f},
        // Closer than half a unit counts as half a unit away, and the direction is the
        // offset over that half unit, so the facing term reads 0.5 x (1 + 0.4).
        {0.2f, false, 0.7f * 0.5f / 300.0f},
        {75.0f, true, 0.5f}, {150.0f, true, 0.0f}, {200.0f, true, 0.0f},
    };
    for (const auto& k : cases) {
        target.information.types = bit(ITTargetTemperature) | (k.air ? bit(ITAir) : 0u);
        target.information.position = Pos3(0, 0, k.z);
        seen(target)->m_worldPoint = Pos3(0, 0, k.z);
        EXPECT_NEAR(scoreOf(target) / full, k.share, 1e-5f) << k.z << " " << k.air;
    }
}

TEST_F(Fire3dTest, AGroundShooterTakesAircraftByItsArmsAndTheirSpeed)
{
    own.information.types = 0; // on the ground, not flying
    TestRecord& plane = enemy(Pos3(0, 0, 40));
    plane.information.types |= bit(ITAir);
    plane.withMobile();
    plane.mobile.estimate = Pos3(0, 0, 40);
    spot(plane);
    const struct {
        float speed;
        float z;
        bool antiAircraft;
        float f; // the speed term
    } cases[] = {
        {14.0f, 40.0f, false, 1.0f / 8.0f}, {16.0f, 40.0f, false, 0.0f}, {0.0f, 60.0f, false, 0.0f},
        {14.0f, 80.0f, true, 1.0f},         {14.0f, 90.0f, true, 1.0f / 8.0f},
    };
    // The score over the air range term, the anti-aircraft doubling and the speed term.
    auto rest = [&](float z, bool antiAircraft) {
        return (1.0f - z / 150.0f) * (antiAircraft ? 2.0f : 1.0f);
    };
    plane.mobile.speed = 0.0f;
    const float still = scoreOf(plane) / rest(40.0f, false);
    for (const auto& k : cases) {
        plane.mobile.speed = k.speed;
        plane.mobile.estimate = Pos3(0, 0, k.z);
        own.armament.antiAircraft = k.antiAircraft;
        EXPECT_NEAR(scoreOf(plane), still * rest(k.z, k.antiAircraft) * k.f, 1e-4f * still)
            << k.speed << " " << k.z << " " << k.antiAircraft;
    }
}

TEST_F(Fire3dTest, TheOldTargetStaysWithinAFifthAndKnownEnemiesWaitWhileItIsSeen)
{
    TestRecord& a = enemy(Pos3(0, 0, 10));
    TestRecord& b = enemy(Pos3(0, 0, 12));
    spot(a);
    const float unit = scoreOf(a);
    a.information.setTemp(10.0f / unit);
    evaluate();
    ASSERT_EQ(fire->getChoice(bot.get()), static_cast<int>(a.handle()));
    EXPECT_FLOAT_EQ(fire->getUrgency(bot.get()), 1.0f);
    EXPECT_EQ(generator().flags, std::pair(false, false));
    spot(b);
    b.information.setTemp(1.0f);
    b.information.setTemp(11.9f / scoreOf(b));
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(a.handle()));
    EXPECT_EQ(generator().weapon, 0) << "the best candidate's slot";
    b.information.setTemp(b.information.getTemp() * 12.5f / 11.9f);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(b.handle()));
    EXPECT_EQ(generator().weapon, -1);

    // The old target seen, even at 0, keeps the second pass from running.
    TestRecord& house = known(*records.emplace_back(std::make_unique<TestRecord>(Pos3(0, 0, 20), 2, bit(ITStructure))));
    house.information.setTemp(5.0f);
    bot->spottedEnemies().clear();
    b.information.types = bit(ITTargetTemperature) | bit(ITAir);
    b.information.position = Pos3(0, 0, 200);
    spot(b);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), -1);
    EXPECT_FALSE(generator().isInitiated(bot.get()));
    EXPECT_FALSE(fire->hasChangedTarget(bot.get()));
    // Once it is gone the known structure is taken.
    bot->spottedEnemies().clear();
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(house.handle()));
    EXPECT_EQ(world.enemyRadius, -1.0f) << "the side's default radius";
}

TEST_F(Fire3dTest, StructuresAloneAreFiredOnByTheirSumAndTheBestOneWithTheStructureFlags)
{
    TestRecord& shed = known(*records.emplace_back(std::make_unique<TestRecord>(Pos3(0, 0, 30), 2, bit(ITStructure))));
    TestRecord& depot = known(*records.emplace_back(std::make_unique<TestRecord>(Pos3(0, 0, 60), 2, bit(ITStructure))));
    shed.information.setTemp(0.5f);
    depot.information.setTemp(0.5f);
    Category k = Category::Attack;
    // min(d / 3R, 1) x facing 1 x temperature x weapon term 8 / (1 + 10 / 65536).
    const float b = 8.0f / (1.0f + 10.0f / 65536.0f);
    EXPECT_NEAR(scoreOf(shed, false, &k), 0.1f * 0.5f * b, 1e-5f);
    EXPECT_EQ(k, Category::Structure);
    const float sum = (0.1f + 0.2f) * 0.5f * b;
    evaluate(0.25f);
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(depot.handle()));
    EXPECT_EQ(generator().flags, std::pair(true, true));
    EXPECT_NEAR(fire->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(2.0f * sum) * sum, 1e-5f)
        << "the factor is not applied";
    EXPECT_FLOAT_EQ(fed(), fire->getUrgency(bot.get()));
    // An empty vehicle counts as a structure, an attacker is attacked.
    TestRecord& empty = known(vehicle(Pos3(0, 0, 80), 5.0f, false));
    EXPECT_GT(scoreOf(empty, false, &k), 0.0f);
    EXPECT_EQ(k, Category::Structure);
    spot(empty);
    EXPECT_EQ(scoreOf(empty, true), -1.0f) << "a spotted empty vehicle is not a target";
    // Known only, a manned structure is still a structure; in sight its crew is attacked.
    TestRecord& bunker = known(vehicle(Pos3(0, 0, 75), 5.0f, true));
    bunker.information.types = bit(ITStructure);
    EXPECT_NEAR(scoreOf(bunker, false, &k), 0.25f * b, 1e-4f);
    EXPECT_EQ(k, Category::Structure);
    spot(bunker);
    EXPECT_GT(scoreOf(bunker, true, &k), 0.0f);
    EXPECT_EQ(k, Category::Attack);
}

TEST_F(Fire3dTest, AKnownVehicleWhoseCrewIsHarmlessIsTakenOnlyWhenNothingAttacks)
{
    TestRecord& harmlessCar = known(vehicle(Pos3(0, 0, 20), 2.0f, true)); // the threshold is 2
    Category k = Category::Attack;
    const float h = scoreOf(harmlessCar, false, &k);
    EXPECT_EQ(k, Category::Harmless);
    evaluate(0.5f);
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(harmlessCar.handle()));
    EXPECT_EQ(generator().flags, std::pair(false, false));
    EXPECT_NEAR(fire->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(2.0f * h) * h, 1e-5f);

    TestRecord& armedCar = known(vehicle(Pos3(0, 0, 40), 2.5f, true));
    EXPECT_GT(scoreOf(armedCar, false, &k), 0.0f);
    EXPECT_EQ(k, Category::Attack);
    evaluate(0.5f);
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(armedCar.handle()));
    EXPECT_NEAR(fire->getUrgency(bot.get()),
                DecleiningSlopeCurve::calculate(2.0f * scoreOf(armedCar, false)) * 0.5f, 1e-5f);
    // Spotted, the harmless crew scores a third of what the same armed crew would.
    spot(harmlessCar);
    const float third = scoreOf(harmlessCar);
    harmlessCar.unit.setBattleStrength(0, 2.0001f);
    EXPECT_NEAR(third / scoreOf(harmlessCar), 0.33f, 1e-4f);
}

TEST_F(Fire3dTest, AKnownEnemyOutOfReachIsTakenOnlyByAMoverOnGroundItCannotFollow)
{
    FakeAIPathfinding paths; // valid ground at x >= 0
    auto flyer = std::make_shared<AITemplate>("flyer");
    auto legs = std::make_shared<AITemplateMobile>();
    legs->m_vehicleNumber = 2;
    flyer->addPlugIn(legs);
    AITestObject mount;
    AIObject* ownObject = flyer->createAIObject(1, &mount);
    ownObject->setObject(&mount);
    ownObject->init();
    own.information.aiObject = ownObject;
    TestRecord& far = known(enemy(Pos3(-95, 0, 0)));
    const struct {
        float x;
        bool mobile;
        bool kept;
    } cases[] = {
        {-88.0f, false, true}, // within 0.89 of the reach, anyone
        {-90.0f, false, false}, {-90.0f, true, true}, {90.0f, true, false},
    };
    for (const auto& k : cases) {
        far.information.position = Pos3(k.x, 0, 0);
        if (k.mobile)
            own.withMobile();
        else
            own.information.plugIns.erase(IPKMobile);
        EXPECT_EQ(scoreOf(far, false) >= 0.0f, k.kept) << k.x << " " << k.mobile;
    }
    own.information.aiObject = nullptr;
    ownObject->release();
}

} // namespace
} // namespace vhtest::ai
