// The landing craft's and the teleport's change behaviours: places of the
// bot's own vehicle weighed by where it sits, getting off a craft that has
// stopped on land in a landing zone or capsized, and the teleport's hand-over
// of a bot at light detail that hardly wants to fight.
#include "ai/behaviour/BBChangeLandingCraft.h"
#include "ai/behaviour/BBChangeTeleport.h"
#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/core/ResponseCurves.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

// Builds a vehicle around the bot's own record, seats the bot in it or leaves it driving, and
// evaluates the two change behaviours. Expected urgencies come from the same vehicle calculator
// the behaviours are measured against, so the tests pin down the weights, the tie rule and the
// curve rather than the calculator itself.
class SeatChangeTest : public BehaviourFixture {
protected:
    SeatChangeTest()
    {
        timer.gameTime = 100.0f;
        zones.landingEdge = 1000.0f; // no zone near
        own.information.types = bit(ITNaval);
    }
    // A vehicle of these types whose driver's place is own (the bot drives),
    // with seats worth their temperatures.
    AIObject* vehicle(unsigned types, std::initializer_list<float> seats)
    {
        // Both templates are members so that they outlive this call; the next call replaces them,
        // while objects placed earlier stay listed in unitObjects.
        vehicleTemplate = std::make_shared<AITemplate>("craft");
        seatTypesTemplate = std::make_shared<AITemplate>("craftSeat");
        seatTypesTemplate->m_secondary = true;
        // Craft and seats carry the same types, one for each set bit. A mask of 0 adds none, which
        // the row with no vehicle type relies on.
        for (int t = 0; t < 32; ++t)
            if (types & (1u << t)) {
                vehicleTemplate->addType(t);
                seatTypesTemplate->addType(t);
            }
        vehicleTemplate->addPlugIn(std::make_shared<AITemplateUnit>());
        seatTypesTemplate->addPlugIn(std::make_shared<AITemplateUnit>());
        AIObject* craft = placed(*vehicleTemplate);
        for (const float temperature : seats) {
            AIObject* seat = placed(*seatTypesTemplate);
            // The link has to be made both ways: the craft lists the seat, and the seat knows its
            // craft.
            craft->registrateSecondaryPosition(seat);
            seat->setPrimaryObject(craft);
            resolveInformation(seat->getInformation(1))->setTemp(temperature);
        }
        // The driver's place starts out worth nothing, so it attracts a bot only in a test that
        // raises its temperature.
        resolveInformation(craft->getInformation(1))->setTemp(0.0f);
        own.information.aiObject = craft;
        own.information.types = types;
        return craft;
    }
    // The fake root goes into roots first, because the AI object is created from it and keeps
    // pointing at it.
    AIObject* placed(AITemplate& t)
    {
        roots.push_back(std::make_unique<FakeVehicleObject>());
        AIObject* o = t.createAIObject(1, roots.back().get());
        o->setObject(roots.back().get());
        o->init();
        unitObjects.push_back(o);
        return o;
    }
    // The bot sits in that seat of the vehicle.
    Information* sitIn(AIObject* craft, int n)
    {
        // getSecondaryObject advances the iterator, so seat n takes n + 1 calls: one for seat 0,
        // two for seat 1. The result is used unchecked, so n has to stay below the number of
        // seats.
        int it = craft->getFirstSecondaryObjectIterator();
        AIObject* seat = craft->getSecondaryObject(it);
        for (; n > 0; --n)
            seat = craft->getSecondaryObject(it);
        bot->setCurrentEquipment(seat->getInformation(1));
        return resolveInformation(seat->getInformation(1));
    }
    // Worth of a place for this bot, before the behaviour's own weight for staying or changing is
    // applied.
    float vu(Information* position, Information* current, bool checkOccupied)
    {
        return calculateVehicleUrgency(bot.get(), position, nullptr, nullptr, checkOccupied, current, 0.5f, 0.5f, 1);
    }

    // An edge of -1 puts the bot inside a landing zone, 1000 outside every one.
    FakeLandingZones zones;
    std::shared_ptr<AITemplate> vehicleTemplate;
    std::shared_ptr<AITemplate> seatTypesTemplate;
};

TEST_F(SeatChangeTest, ACraftStoppedOnLandInALandingZoneOrCapsizedLetsTheDriverGetOff)
{
    const Vec3 upright(0, 1, 0);
    // In deep water the tilt is measured against the vertical: 0.69 is under the limit, so the
    // craft counts as capsized. In shallow water it is measured against the ground normal: an
    // upright craft on this slope also gets 0.69, while one tilted along with the slope gets 0.72
    // x 0.72 + 0.69 x 0.69 = 0.99 and stays.
    const Vec3 tilted(0.72f, 0.69f, 0); // up.y below 0.7071
    // The speed limit is strict: 1.9 lets the driver off, 2.0 does not. The last row moves at 2,
    // so only its capsizing can be the reason. An aircraft in a zone needs neither a low speed nor
    // contact with land.
    const struct {
        const char* name;
        unsigned types;
        bool inZone, touching;
        float speed, water;
        Vec3 up, groundNormal;
        bool off;
    } cases[] = {
        {"stopped on land in a zone", bit(ITNaval), true, true, 1.9f, -1000, upright, upright, true},
        {"moving at exactly 2", bit(ITNaval), true, true, 2.0f, -1000, upright, upright, false},
        {"afloat in a zone", bit(ITNaval), true, false, 0.0f, -1000, upright, upright, false},
        {"stopped on land outside every zone", bit(ITNaval), false, true, 0.0f, -1000, upright, upright, false},
        {"an aircraft in a zone, flying", bit(ITAir), true, false, 50.0f, -1000, upright, upright, true},
        {"an aircraft tilted outside the zones", bit(ITAir), false, false, 50.0f, -1000, tilted, upright, false},
        {"tilted in deep water", bit(ITNaval), false, false, 5.0f, 5.0f, tilted, upright, true},
        {"upright in deep water", bit(ITNaval), false, false, 5.0f, 5.0f, upright, tilted, false},
        {"upright in shallow water on a slope", bit(ITNaval), false, false, 5.0f, 1.0f, upright, tilted, true},
        {"tilted in shallow water on the same slope", bit(ITNaval), false, false, 5.0f, 1.0f, tilted, tilted, false},
        {"moving at 2 and capsized", bit(ITNaval), true, true, 2.0f, 5.0f, tilted, upright, true},
    };
    for (const auto& k : cases) {
        // Without seats and with a driver's place worth 0, no change within the vehicle can win,
        // so any urgency comes from getting off.
        vehicle(k.types, {});
        auto craft = make<BBChangeLandingCraft>(BehaviourKind::ChangeLandingCraft, "BBPChangeLandingCraft");
        auto& generator = generatorOf<FakeLandingCraftGenerator>(*craft);
        zones.landingEdge = k.inZone ? -1.0f : 1000.0f;
        own.physical.touchingLand = k.touching;
        own.mobile.speed = k.speed;
        world.water = k.water;
        world.normal = k.groundNormal;
        kelv::sarn::Mat4 frame;
        // Row 1 of the frame is the craft's up axis, from which the tilt is taken.
        frame.setRow(1, k.up);
        own.information.transformation = frame;
        craft->calculateUrgency(bot.get(), true, 0.5f);
        EXPECT_EQ(generator.isInitiated(bot.get()), k.off) << k.name;
        if (k.off) {
            EXPECT_EQ(generator.target, own.handle()) << k.name;
            EXPECT_FALSE(generator.sameVehicle) << "flag false gets off: " << k.name;
            EXPECT_EQ(craft->getUrgency(bot.get()), 4.0f) << "whatever the factor: " << k.name;
            // Getting off picks no place, so the choice stays at -1 although the generator has the
            // craft as its target.
            EXPECT_EQ(craft->getChoice(bot.get()), -1) << k.name;
        } else {
            EXPECT_EQ(craft->getUrgency(bot.get()), 0.0f) << "nowhere better than the driver's place: " << k.name;
        }
    }
}

TEST_F(SeatChangeTest, EachPlaceIsWeighedByWhereTheBotSitsAndTheBestSeatIsTaken)
{
    const struct {
        BehaviourKind kind;
        unsigned types;
        float seat; // what the bot's own seat is worth; the free driver's place is worth 1
        float stay, driver;
    } rows[] = {
        {BehaviourKind::ChangeLandingCraft, bit(ITNaval), 1.6f, 0.5f, 1.0f},
        {BehaviourKind::ChangeLandingCraft, bit(ITNaval), 2.0f, 0.5f, 1.0f}, // a tie: the driver's place comes first
        {BehaviourKind::ChangeLandingCraft, bit(ITNaval), 2.5f, 0.5f, 1.0f}, // its seat is better
        {BehaviourKind::ChangeLandingCraft, bit(ITGround), 3.0f, 0.25f, 1.0f},
        {BehaviourKind::ChangeLandingCraft, bit(ITAir), 5.0f, 0.25f, 1.5f},
        {BehaviourKind::ChangeLandingCraft, 0u, 3.0f, 0.25f, 1.0f}, // none of the three: as on the ground
        {BehaviourKind::ChangeTeleport, bit(ITNaval), 1.6f, 0.5f, 1.0f},
        {BehaviourKind::ChangeTeleport, bit(ITGround), 1.6f, 0.5f, 1.0f},
        {BehaviourKind::ChangeTeleport, bit(ITAir), 2.5f, 0.5f, 1.5f},
    };
    for (const auto& k : rows) {
        AIObject* craft = vehicle(k.types, {k.seat});
        Information* driverPlace = resolveInformation(craft->getInformation(1));
        // Has to follow vehicle(), which sets this temperature to 0.
        driverPlace->setTemp(1.0f);
        Information* seat = sitIn(craft, 0);
        const char* generatorName =
            k.kind == BehaviourKind::ChangeTeleport ? "BBPChangeTeleport" : "BBPChangeLandingCraft";
        // The kind changes from row to row, so the factory is called directly and the result is
        // held by its base type; getChoice then needs the cast further down.
        std::unique_ptr<BotBehaviour> change(factory.make(k.kind, [&] {
            BehaviourArguments a;
            a.id = 1;
            a.generator = makePlanGenerator(generatorName, 1);
            return a;
        }()));
        change->calculateUrgency(bot.get(), true, 0.5f);
        // The seat the bot holds is weighed without the occupied check, every other place with it.
        const float stay = vu(seat, seat, false) * k.stay;
        const float best = vu(driverPlace, seat, true) * k.driver;
        auto& base = *static_cast<BehaviourBase*>(change.get());
        // A tie goes to the driver's place, hence the greater or equal.
        if (best >= stay) {
            EXPECT_EQ(base.getChoice(bot.get()), static_cast<int>(craft->getInformation(1))) << k.types;
            // For the first row best / stay is 1 / 0.8 = 1.25, so the curve is read at 0.625 and
            // the result multiplied by 4.
            EXPECT_FLOAT_EQ(change->getUrgency(bot.get()),
                            DecleiningSlopeCurve::calculate(0.5f * best / stay) * 4.0f)
                << k.types;
        } else {
            EXPECT_EQ(base.getChoice(bot.get()), -1) << k.types;
            EXPECT_EQ(change->getUrgency(bot.get()), 0.0f) << k.types;
        }
        // A cheap evaluation drops the change and keeps the choice.
        const int chosen = base.getChoice(bot.get());
        change->calculateUrgency(bot.get(), false, 1.0f);
        EXPECT_EQ(change->getUrgency(bot.get()), 0.0f);
        EXPECT_FALSE(change->getPlanGenerator()->isInitiated(bot.get()));
        EXPECT_EQ(base.getChoice(bot.get()), chosen);
        // Back to its own record, so that the bot does not stay in this row's seat when the next
        // row builds another craft.
        bot->setCurrentEquipment(own.handle());
    }
}

// The bot's own seat is worth 1 at full weight. The other, worth 6, counts 6 x 0.25 = 1.5 in the
// landing craft and 6 x 0.5 = 3 in the teleport, so it wins in both.
TEST_F(SeatChangeTest, WithTheDriversPlaceTakenAPassengerWeighsItsOwnSeatFullAndTheOthersLess)
{
    for (const auto& row : {std::pair{BehaviourKind::ChangeLandingCraft, 0.25f},
                            std::pair{BehaviourKind::ChangeTeleport, 0.5f}}) {
        const BehaviourKind kind = row.first;
        const float other = row.second;
        AIObject* craft = vehicle(bit(ITGround), {1.0f, 6.0f});
        // Only the driver's place is taken; the two seats stay free for the occupied check.
        dynamic_cast<FakeVehicleObject*>(craft->getObject())->occupied = true;
        Information* seat = sitIn(craft, 0);
        Information* better = resolveInformation([&] {
            // The first call steps past the bot's own seat, the second returns the better one.
            int it = craft->getFirstSecondaryObjectIterator();
            craft->getSecondaryObject(it);
            return craft->getSecondaryObject(it)->getInformation(1);
        }());
        std::unique_ptr<BotBehaviour> change(factory.make(kind, [&] {
            BehaviourArguments a;
            a.id = 1;
            a.generator = makePlanGenerator(
                kind == BehaviourKind::ChangeTeleport ? "BBPChangeTeleport" : "BBPChangeLandingCraft", 1);
            return a;
        }()));
        // The factor is 1 here and 0.5 in the test before, yet the same formula holds, so the 0.5
        // in it is fixed and not the factor.
        change->calculateUrgency(bot.get(), true, 1.0f);
        const float stay = vu(seat, seat, false);
        const float best = vu(better, seat, true) * other;
        // At a worth of 0 the weight of the other seat would vanish from the product and the
        // comparison below would not test it.
        ASSERT_GT(best, 0.0f);
        EXPECT_FLOAT_EQ(change->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(0.5f * best / stay) * 4.0f);
        bot->setCurrentEquipment(own.handle());
    }
}

TEST_F(SeatChangeTest, ATeleportBotAtLightDetailThatHardlyWantsToFightIsHandedOnWhereItSits)
{
    // No seats and a worthless driver's place, so the urgency can only come from the hand-over.
    vehicle(bit(ITGround), {});
    auto teleport = make<BBChangeTeleport>(BehaviourKind::ChangeTeleport, "BBPChangeTeleport");
    auto& generator = generatorOf<FakeTeleportGenerator>(*teleport);
    // The fire share decides: 0.04 hands the bot on and 0.06 does not. Medium detail behaves like
    // light, while full detail never hands on in these cases.
    const struct {
        float fire; // fire inclination against move inclination 1 - fire
        BotLodLevel lod;
        float urgency;
    } cases[] = {
        {0.04f, BLLLight, 2.0f},
        {0.06f, BLLLight, 0.0f},
        {0.04f, BLLFull, 0.0f},
        {0.04f, BLLMedium, 2.0f},
    };
    for (const auto& k : cases) {
        // Clearing first keeps the last case's amounts out; what is added shows in the getters
        // only after the step calls.
        bot->clearFireInclination();
        bot->clearMoveInclination();
        bot->addToFireInclination(k.fire);
        bot->addToMoveInclination(1.0f - k.fire);
        bot->stepFireInclination();
        bot->stepMoveInclination();
        // Stepping scales the amounts, so the share of the two is checked rather than either
        // value: 0.04 against 0.96 still gives 0.04.
        ASSERT_NEAR(bot->getFireInclination() / (bot->getFireInclination() + bot->getMoveInclination()), k.fire,
                    1e-6f);
        bot->setLodLevel(k.lod);
        teleport->calculateUrgency(bot.get(), true, 0.5f);
        EXPECT_EQ(teleport->getUrgency(bot.get()), k.urgency) << k.fire << " " << k.lod;
        EXPECT_EQ(generator.isInitiated(bot.get()), k.urgency > 0.0f);
        if (k.urgency > 0.0f) {
            EXPECT_EQ(generator.target, own.handle());
            EXPECT_FALSE(generator.sameVehicle);
        }
    }
}

} // namespace
} // namespace vhtest::ai
