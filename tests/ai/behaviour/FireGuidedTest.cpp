// The guided-weapon fire behaviour over the enemies its side knows, and the
// artillery driver, which fires through its manned gun or only watches.
#include "ai/behaviour/BBFireArtilleryDriver.h"
#include "ai/behaviour/BBFireGuided.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "support/FakeAIPathfinding.h"
#include "world/WorldIds.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

// An object that carries the test's AI weapon.
class Gun : public PlaceObject {
public:
    kelv::sarn::IBase* queryComponent(kelv::sarn::u32 id, kelv::sarn::u32) override
    {
        return id == IID_IWeapon ? static_cast<kelv::sarn::IBase*>(static_cast<IAIComponent*>(&weapon)) : nullptr;
    }
    FakeAIWeapon weapon;
};

class GuidedFixture : public BehaviourFixture {
protected:
    GuidedFixture()
    {
        own.unit.setBattleStrength(0, 3.0f);
        own.information.types = bit(ITGround);
        timer.gameTime = 100.0f;
        weapon(8, -1, 100.0f);
        bot->clearFireInclination();
    }
    // An occupied enemy vehicle the side knows, its crew of that threat.
    TestRecord& vehicle(Pos3 p, float threat)
    {
        TestRecord& r = crewed(p, threat, unitObject(true));
        world.known.push_back(r.handle());
        return r;
    }
    TestRecord& known(TestRecord& r)
    {
        world.known.push_back(r.handle());
        return r;
    }
};

TEST_F(GuidedFixture, GuidedFireTakesWhatThreatensFirstAndAHarmlessCrewByItsOwnScore)
{
    auto fire = make<BBFireGuided>(BehaviourKind::FireGuided, "BBPFireGuided");
    auto& generator = generatorOf<FakeFireGenerator>(*fire);
    // Known only: a spotted enemy the side does not report is not scored.
    spot(enemy(Pos3(10, 0, 0)));
    TestRecord& idleCrew = vehicle(Pos3(0, 0, 30), 2.0f);
    idleCrew.information.setTemp(0.0f);
    fire->calculateUrgency(bot.get(), true, 0.5f);
    ASSERT_EQ(fire->getChoice(bot.get()), static_cast<int>(idleCrew.handle()));
    // (1 - 30 / 150) x weapon term x 0.75 x crew (2 + temperature 0 + own 3) x infantry armour 1.
    const float j = 0.8f * (8.0f / (1.0f + 10.0f / 65536.0f)) * 0.75f * 5.0f;
    EXPECT_NEAR(fire->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(2.0f * j) * j, 1e-4f)
        << "the harmless score in the factor's place";
    EXPECT_EQ(bot->getFiringTarget(), idleCrew.handle());

    TestRecord& rifleman = known(enemy(Pos3(0, 0, 60), 0.01f));
    fire->calculateUrgency(bot.get(), true, 0.5f);
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(rifleman.handle())) << "a target of a temperature threatens";
    EXPECT_EQ(generator.target, rifleman.handle());
    EXPECT_EQ(generator.weapon, -1);
    // (1 - 60 / 150) x 8 x 0.75 x (own 3 x temperature 0.01 x armour 1).
    const float l = 0.6f * (8.0f / (1.0f + 10.0f / 65536.0f)) * 0.75f * 0.03f;
    EXPECT_NEAR(fire->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(2.0f * l) * 0.5f, 1e-5f);
    EXPECT_EQ(world.enemyRadius, 850.0f);

    // Beyond 0.89 of the reach a bot whose vehicle can drive anywhere drops it.
    rifleman.information.position = Pos3(0, 0, 89.5f);
    idleCrew.information.position = Pos3(0, 0, 95);
    fire->calculateUrgency(bot.get(), true, 0.5f);
    EXPECT_EQ(fire->getChoice(bot.get()), -1);
    EXPECT_FALSE(generator.isInitiated(bot.get()));
}

TEST_F(GuidedFixture, TheArtilleryDriverFiresThroughItsGunOnlyWhileSomeoneMansIt)
{
    AIObject* vehicleObject = unitObject(false);
    AIObject* gunObject = unitObject(false, true);
    FakeVehicleObject& gunSeat = *roots.back();
    vehicleObject->registrateSecondaryPosition(gunObject);
    gunObject->setPrimaryObject(vehicleObject);
    own.information.aiObject = vehicleObject;

    auto driver = make<BBFireArtilleryDriver>(BehaviourKind::FireArtilleryDriver, "BBPFire2dDriver");
    auto& generator = generatorOf<FakeFireGenerator>(*driver);
    EXPECT_EQ(generator.behaviour, driver.get()) << "the driver, after its inner behaviour";
    spot(enemy(Pos3(10, 0, 0)));
    generator.forceInitiated(bot.get());
    for (const bool manned : {false, true, false}) {
        gunSeat.occupied = manned;
        driver->calculateUrgency(bot.get(), true, 1.0f);
        const float fedNow = fed();
        EXPECT_EQ(driver->getUrgency(bot.get()), 0.0f) << manned;
        if (manned) {
            // The gun's own record, not the vehicle's, is the shooter: it has no arms, so nothing to fire.
            EXPECT_TRUE(driver->hasChangedTarget(bot.get()));
            EXPECT_FALSE(generator.isInitiated(bot.get()));
            EXPECT_EQ(fedNow, 0.0f);
        } else {
            EXPECT_FALSE(driver->hasChangedTarget(bot.get())) << "whatever the watcher saw";
            EXPECT_GT(fedNow, 0.0f) << "the watcher feeds the inclination";
            EXPECT_FLOAT_EQ(fedNow, driver->unarmed().getFireUrgency(bot.get()));
        }
    }
}

TEST_F(GuidedFixture, TheArtilleryDriverAsksWhereItsVehicleCanDriveNotItsGun)
{
    // A gun towed by a vehicle that drives on the first path map, manned
    // and armed with one round of reach 100.
    AITemplate towing("tractor");
    auto legs = std::make_shared<AITemplateMobile>();
    legs->m_vehicleNumber = 0;
    ASSERT_TRUE(towing.addPlugIn(legs));
    ASSERT_TRUE(towing.addPlugIn(std::make_shared<AITemplateUnit>()));
    ASSERT_TRUE(towing.addPlugIn(std::make_shared<AITemplatePhysical>())); // the gun's too
    AITemplate gunner("gun");
    gunner.m_secondary = true;
    for (std::shared_ptr<AITemplatePlugIn> p : std::initializer_list<std::shared_ptr<AITemplatePlugIn>>{
             std::make_shared<AITemplateUnit>(), std::make_shared<AITemplateArmament>(),
             std::make_shared<AITemplateControlInfo>()})
        ASSERT_TRUE(gunner.addPlugIn(p));
    KindTemplate vehicleKind{kelv::sarn::world::CID_PlayerControlObjectTemplate};
    FakeVehicleObject tractorBody{&vehicleKind};
    FakeVehicleObject gunBody{&vehicleKind};
    gunBody.occupied = true;
    Gun round;
    templates.front()->setActivation(1, 8); // fired by the first fire channel: slot 0
    round.weapon.weaponTemplate = templates.front().get();
    round.weapon.ammo = -1;
    gunBody.weapons.push_back(&round);
    AIObject* tractor = towing.createAIObject(1, &tractorBody);
    tractor->setObject(&tractorBody);
    tractor->init();
    AIObject* gun = gunner.createAIObject(1, &gunBody);
    gun->setObject(&gunBody);
    tractor->registrateSecondaryPosition(gun);
    gun->setPrimaryObject(tractor);
    gun->init();
    bot->setCurrentEquipment(tractor->getInformation(1));

    // A threatening vehicle the side knows beyond 0.89 of the reach, where
    // the tractor cannot follow (the maps refuse x < 0 to vehicle 0 only).
    FakeAIPathfinding maps;
    TestRecord& tank = vehicle(Pos3(-95, 0, 0), 3.0f);
    auto driver = make<BBFireArtilleryDriver>(BehaviourKind::FireArtilleryDriver, "BBPFire2dDriver");
    driver->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(driver->largeBore().getChoice(bot.get()), static_cast<int>(tank.handle()));
    EXPECT_GT(driver->getUrgency(bot.get()), 0.0f);
    // Where it can follow, the target is left.
    tank.information.position = Pos3(95, 0, 0);
    driver->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(driver->largeBore().getChoice(bot.get()), -1);

    bot->setCurrentEquipment(own.handle());
    gun->release();
    tractor->release();
}

} // namespace
} // namespace vhtest::ai
