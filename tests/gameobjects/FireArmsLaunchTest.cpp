// What a launched round carries: its shooter, and the template it was fired
// with, which the game counts for the shooter; a vehicle's weapon fires as
// the vehicle, and a weapon whose round is a vehicle puts its shooter in it.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"
#include "gameobjects/IShotSession.h"
#include "support/FakeVehicleObject.h"
#include "support/StubPlayer.h"

namespace vhtest::firearms {
namespace {

namespace go = kelv::vh::gameobjects;

struct Shooter : StubPlayer {
    int getId() override { return 3; }
    sw::IPlayerObject* getVehicle() override { return vehicle; }
    sw::IPlayerObject* vehicle = nullptr;
};

// The game's side: the shots it counted and the vehicles it launched.
struct Session : go::IShotSession {
    Session() { go::shotSession = this; }
    ~Session() override { go::shotSession = nullptr; }
    void countShot(sw::IPlayer* shooter, u32 firingTemplateId) override
    {
        counted.emplace_back(shooter, firingTemplateId);
    }
    void launchVehicle(sw::IPlayer* shooter, const sw::IObjectTemplate* vehicle, const Mat4&, u32 launcherId) override
    {
        launched.push_back({shooter, vehicle, launcherId});
    }
    void projectileFired(sw::IObject*) override {}
    void projectileEnded(sw::IObject*) override {}
    struct Launch {
        sw::IPlayer* shooter;
        const sw::IObjectTemplate* vehicle;
        u32 launcher;
    };
    std::vector<std::pair<sw::IPlayer*, u32>> counted;
    std::vector<Launch> launched;
};

TEST_F(FireArmsTest, ARoundCarriesItsShooterAndItsWeaponOrVehicleWhichCountsTheShot)
{
    Session session;
    Shooter shooter;
    FireArms* f = rifle("carbine");
    const u32 carbine = f->m_template->getId();
    f->Fire(&shooter);
    Launches l = launchedFrom(m_spawner);
    ASSERT_EQ(l.rounds.size(), 1u);
    EXPECT_EQ(l.rounds[0]->attackerId, 3);
    EXPECT_EQ(static_cast<u32>(l.rounds[0]->weaponId), carbine);

    // Mounted on a vehicle that the shooter drives, it fires as the vehicle.
    auto* vehicle = new FakeVehicleObject(m_template);
    vehicle->init();
    vehicle->addChild(f);
    shooter.vehicle = vehicle;
    step(f, 1, f->getTimeBetweenShots());
    f->Fire(&shooter);
    l = launchedFrom(m_spawner);
    ASSERT_EQ(l.rounds.size(), 2u);
    EXPECT_NE(m_template->getId(), carbine);
    EXPECT_EQ(static_cast<u32>(l.rounds[1]->weaponId), m_template->getId());
    EXPECT_EQ(session.counted,
              (std::vector<std::pair<sw::IPlayer*, u32>>{{&shooter, carbine}, {&shooter, m_template->getId()}}));
    EXPECT_TRUE(session.launched.empty());
    vehicle->removeChild(f);
    vehicle->immediateDestroy();
}

TEST_F(FireArmsTest, AWeaponWhoseRoundIsAVehicleLaunchesItOnlyForTheCrewOfItsOwnVehicle)
{
    Session session;
    Shooter shooter;
    m_templates->registerTemplateClass(sw::CID_PlayerControlObjectTemplate, "PlayerControlObject");
    run("ObjectTemplate.create PlayerControlObject glider");
    const sw::IObjectTemplate* glider = m_templates->getTemplate("glider");
    ASSERT_NE(glider, nullptr);
    FireArms* f = rifle("catapult", {"ObjectTemplate.projectileTemplate glider"});
    auto* vehicle = new FakeVehicleObject(m_template);
    vehicle->init();
    vehicle->addChild(f);
    // On foot beside it, nothing leaves.
    f->Fire(&shooter);
    EXPECT_TRUE(session.launched.empty());
    shooter.vehicle = vehicle;
    step(f, 1, f->getTimeBetweenShots());
    f->Fire(&shooter);
    ASSERT_EQ(session.launched.size(), 1u);
    EXPECT_EQ(session.launched[0].shooter, &shooter);
    EXPECT_EQ(session.launched[0].vehicle, glider);
    EXPECT_EQ(session.launched[0].launcher, vehicle->m_id);
    EXPECT_TRUE(session.counted.empty()) << "a vehicle is no round";
    vehicle->removeChild(f);
    vehicle->immediateDestroy();
}

} // namespace
} // namespace vhtest::firearms
