// The vehicle urgency calculator and the change behaviour: positions scored
// by what they fight, how they move and their temperature; candidates
// weighed by distance against staying, getting out doubled, and the time
// since the last change holding the urgency back.
#include "ai/behaviour/BBChange.h"
#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "support/FakeAIPathfinding.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
namespace menu = kelv::vh::menu;

class ChangeTest : public BehaviourFixture {
protected:
    ChangeTest()
    {
        change = make<BBChange>(BehaviourKind::Change, "BBPChange");
        own.information.types = bit(ITSoldier);
        timer.gameTime = 100.0f;
    }
    // A free position at p worth its temperature (no strengths, no speed).
    TestRecord& position(Pos3 p, float temperature, unsigned types = bit(ITGround))
    {
        records.push_back(std::make_unique<TestRecord>(p, 1, types));
        records.back()->withUnit();
        records.back()->withMobile();
        records.back()->information.setTemp(temperature);
        world.hardware.push_back(records.back()->handle());
        return *records.back();
    }
    Information* soldierRecord() { return resolveInformation(soldier->getInformation(1)); }
    FakeChangeGenerator& generator() { return generatorOf<FakeChangeGenerator>(*change); }
    void evaluate(float factor = 1.0f) { change->calculateUrgency(bot.get(), true, factor); }

    std::unique_ptr<BBChange> change;
};

TEST_F(ChangeTest, APositionScoresWhatItFightsWeighedByTheBotsInclinationsPlusItsTemperature)
{
    TestRecord& gun = position(Pos3(5, 0, 0), 0.25f);
    gun.unit.setBattleStrength(2, 2.0f);
    const float none[6] = {};
    // No enemy type known: half the largest squared strength, at fire weight 0.5 + 0.15.
    EXPECT_FLOAT_EQ(calculateVehicleUrgency(bot.get(), &gun.information, none, none, true, &own.information, 0.5f,
                                            0.5f, 1),
                    0.5f * 4.0f * 0.65f + 0.25f);
    // Known enemy types: the best square among them less the enemies' strength against its own type.
    const float types[6] = {0, 0, 1, 0, 0, 0};
    const float strengths[6] = {1.5f, 0, 0, 0, 0, 0};
    EXPECT_FLOAT_EQ(calculateVehicleUrgency(bot.get(), &gun.information, strengths, types, true, &own.information,
                                            1.0f, 0.0f, 1),
                    (4.0f - 1.5f) * 1.15f + 0.25f);
    // Health is taken through the S-curve: half health, half the fighting part.
    gun.physical.health = 0.5f;
    EXPECT_FLOAT_EQ(calculateVehicleUrgency(bot.get(), &gun.information, none, none, true, &own.information, 0.5f,
                                            0.5f, 1),
                    0.5f * (0.5f * 4.0f * 0.65f) + 0.25f);
    gun.physical.health = std::nanf("");
    EXPECT_FLOAT_EQ(calculateVehicleUrgency(bot.get(), &gun.information, none, none, true, &own.information, 0.5f,
                                            0.5f, 1),
                    0.25f)
        << "no health counts none";
}

TEST_F(ChangeTest, ACandidateFiftyAwayCountsHalfAndTenAwayInFull)
{
    TestRecord& far = position(Pos3(50, 0, 0), 3.0f);
    TestRecord& near = position(Pos3(0, 0, 10), 2.0f);
    evaluate();
    EXPECT_EQ(change->getChoice(bot.get()), static_cast<int>(near.handle())) << "3 x 0.5 against 2";
    EXPECT_TRUE(generator().isInitiated(bot.get()));
    EXPECT_EQ(generator().target, near.handle());
    EXPECT_FALSE(generator().sameVehicle);
    // Staying is worth nothing, so the ratio is half the best: D(1) x 4.
    EXPECT_FLOAT_EQ(change->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(1.0f) * 4.0f);
    EXPECT_TRUE(change->hasChangedTarget(bot.get()));

    far.information.setTemp(5.0f);
    evaluate();
    EXPECT_EQ(change->getChoice(bot.get()), static_cast<int>(far.handle())) << "5 x 0.5 beats 2";
    evaluate();
    EXPECT_FALSE(change->hasChangedTarget(bot.get())) << "the same target again";

    // Better where it stands: the change is dropped.
    own.information.setTemp(10.0f);
    evaluate();
    EXPECT_EQ(change->getUrgency(bot.get()), 0.0f);
    EXPECT_FALSE(generator().isInitiated(bot.get()));
    EXPECT_TRUE(change->hasChangedTarget(bot.get()));
}

TEST_F(ChangeTest, RightAfterAChangeTheUrgencyIsHeldBackForTenSeconds)
{
    position(Pos3(0, 0, 10), 2.0f);
    for (const auto& [t, share] : {std::pair{0.0f, 0.0f}, {5.0f, 0.5f}, {10.0f, 1.0f}, {30.0f, 1.0f}}) {
        timer.gameTime = t;
        evaluate(0.5f);
        EXPECT_TRUE(generator().isInitiated(bot.get()));
        EXPECT_FLOAT_EQ(change->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(1.0f) * 4.0f * 0.5f * share)
            << t;
    }
}

TEST_F(ChangeTest, GettingOutDoublesTheUrgencyAndTheRadioWeighsEveryPositionButASoldier)
{
    // In a car worth 1; its own soldier worth 9.
    own.information.types = bit(ITGround);
    own.information.setTemp(1.0f);
    soldierRecord()->setTemp(9.0f);
    evaluate();
    EXPECT_EQ(generator().target, soldier->getInformation(1));
    EXPECT_FLOAT_EQ(change->getUrgency(bot.get()),
                    DecleiningSlopeCurve::calculate(0.5f * 9.0f / 1.25f) * 4.0f * 2.0f);
    // The cheap road weighs the same two and gets out as well, undoubled.
    change->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_FLOAT_EQ(change->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(0.5f * 9.0f / 1.25f) * 4.0f);

    radio.strengths[{menu::RMLocalGetIn, 3}] = 0.5f;
    radio.strengths[{menu::RMLocalBailOut, 3}] = 0.5f;
    radio.strengths[{menu::RMLocalAbandonShip, 3}] = 0.25f;
    TestRecord& boat = position(Pos3(), 0.0f, bit(ITNaval));
    TestRecord& plane = position(Pos3(), 0.0f, bit(ITAir));
    EXPECT_FLOAT_EQ(BBChange::getRadioStrength(&boat.information, bot.get()), 1.5f * 0.75f);
    EXPECT_FLOAT_EQ(BBChange::getRadioStrength(&plane.information, bot.get()), 1.5f * 0.5f);
    EXPECT_FLOAT_EQ(BBChange::getRadioStrength(soldierRecord(), bot.get()), 1.0f);
    // An empty driver's place costs a seat 0.77 on the ground, 0.5 in the air, nothing afloat.
    EXPECT_FLOAT_EQ(BBChange::modifyForDriver(&own.information, false), 0.77f);
    EXPECT_FLOAT_EQ(BBChange::modifyForDriver(&plane.information, true), 0.5f);
    EXPECT_FLOAT_EQ(BBChange::modifyForDriver(&boat.information, true), 1.0f);
}

TEST_F(ChangeTest, AnAircraftWithAVehicleOnItsRunwayIsNotTaken)
{
    TestRecord& plane = position(Pos3(0, 0, 10), 3.0f, bit(ITAir));
    TestRecord& car = position(Pos3(0, 0, 40), 2.0f, bit(ITMobile) | bit(ITGround));
    world.inFrustum.push_back(plane.handle()); // its own record never blocks it
    evaluate();
    EXPECT_EQ(change->getChoice(bot.get()), static_cast<int>(plane.handle()));
    world.inFrustum.push_back(car.handle());
    evaluate();
    EXPECT_EQ(change->getChoice(bot.get()), static_cast<int>(car.handle()));
}

TEST_F(ChangeTest, AnUpsideDownVehicleIsLeftForAnyBetterPlaceAndAnUpsideDownCandidateIsPassedOver)
{
    kelv::sarn::Mat4 overturned;
    overturned.setRow(1, kelv::sarn::Vec3(0, -1, 0));
    own.information.types = bit(ITGround);
    own.information.setTemp(10.0f);
    TestRecord& car = position(Pos3(0, 0, 10), 2.0f);
    evaluate();
    EXPECT_FALSE(generator().isInitiated(bot.get())) << "upright, the car it sits in is worth more";

    own.information.transformation = overturned;
    evaluate();
    EXPECT_EQ(change->getChoice(bot.get()), static_cast<int>(car.handle())) << "its own car counts nothing";
    EXPECT_FLOAT_EQ(change->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(0.5f * 2.0f / 12.5f) * 4.0f)
        << "measured against staying all the same";

    car.information.transformation = overturned;
    evaluate();
    EXPECT_FALSE(generator().isInitiated(bot.get())) << "the other car lies on its roof as well";
    // An aircraft is never taken for upside down: it stays in it.
    car.information.transformation = kelv::sarn::Mat4();
    own.information.types = bit(ITAir);
    evaluate();
    EXPECT_FALSE(generator().isInitiated(bot.get()));
}

TEST_F(ChangeTest, ABotWithNowhereToStandOutsideItsVehicleChangesNothing)
{
    FakeAIPathfinding paths; // the soldier's ground is valid at x >= 0 only
    auto walker = std::make_shared<AITemplate>("walker");
    walker->addType(ITSoldier);
    auto legs = std::make_shared<AITemplateMobile>();
    legs->m_vehicleNumber = 0;
    walker->addPlugIn(legs);
    AIObject* onFoot = walker->createAIObject(1, &body);
    onFoot->setObject(&body);
    onFoot->init();
    body.aiObject = onFoot;
    // In a car worth 1, its soldier worth 9, a seat elsewhere worth 20.
    own.information.types = bit(ITGround);
    own.information.setTemp(1.0f);
    resolveInformation(onFoot->getInformation(1))->setTemp(9.0f);
    position(Pos3(5, 0, 3), 20.0f);

    own.information.position = Pos3(5, 0, 0);
    evaluate();
    EXPECT_TRUE(generator().isInitiated(bot.get()));
    change->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_GT(change->getUrgency(bot.get()), 0.0f);

    own.information.position = Pos3(-5, 0, 0);
    for (const bool full : {true, false}) {
        generator().forceInitiated(bot.get());
        change->calculateUrgency(bot.get(), full, 1.0f);
        EXPECT_EQ(change->getUrgency(bot.get()), 0.0f) << full;
        EXPECT_FALSE(generator().isInitiated(bot.get())) << "its change plan is dropped";
    }
    body.aiObject = soldier;
    onFoot->release();
}

TEST_F(ChangeTest, AFixedWeaponWithNothingInRangeScoresFiveWhenItCanFaceGroundItsSideDoesNotOwn)
{
    auto gunTemplate = std::make_shared<AITemplate>("fixedGun");
    auto aim = std::make_shared<AITemplateControlInfo>();
    aim->m_cameraRelativeMinRotation = kelv::sarn::Vec3(-3.1415927f, -3.1415927f, 0);
    aim->m_cameraRelativeMaxRotation = kelv::sarn::Vec3(3.1415927f, 3.1415927f, 0);
    gunTemplate->addPlugIn(aim);
    AITestObject mount;
    AIObject* gunObject = gunTemplate->createAIObject(1, &mount);
    gunObject->setObject(&mount);
    gunObject->init();
    records.push_back(std::make_unique<TestRecord>(Pos3(), 1, bit(ITGround)));
    TestRecord& gun = *records.back();
    gun.withUnit();
    gun.withArmament();
    gun.information.aiObject = gunObject;
    const float none[6] = {};
    auto score = [&] {
        return calculateVehicleUrgency(bot.get(), &gun.information, none, none, false, &own.information, 0.5f, 0.5f, 1);
    };
    EXPECT_EQ(score(), 0.0f) << "no ordered area";
    orders.ordered = orders.area;
    orders.neighbourPosition = kelv::sarn::Vec2(10, 0);
    // Neighbour statuses 1 and 2 are ground its side does not own; fire weight 0.5 + 0.15.
    for (const auto& [status, expected] : {std::pair{0, 0.0f}, {1, 5.0f * 0.65f}, {2, 5.0f * 0.65f}, {3, 0.0f}}) {
        orders.neighbourStatus = status;
        EXPECT_FLOAT_EQ(score(), expected) << status;
    }
    // Facing no other way than where it stands: no direction to take.
    orders.neighbourStatus = 1;
    orders.neighbourPosition.reset();
    EXPECT_EQ(score(), 0.0f);
    gunObject->release();
}

} // namespace
} // namespace vhtest::ai
