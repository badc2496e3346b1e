// A soldier's rifle in a small world with physics: the trigger held down
// fires at the weapon's rate, each round flies under gravity until it meets
// an armoured target and deals the damage of the distance it flew, the
// magazine empties and is reloaded, and the fire callbacks hear every shot.
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"
#include "SoldierFixture.h"
#include "base/SmartPtr.h"
#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsCallback.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/IMaterialDamage.h"
#include "gameobjects/Projectile.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsComponentPools.h"
#include "support/FakeArmor.h"
#include "support/FakeGame.h"
#include "support/FakeMaterialDamage.h"
#include "support/StubPlayer.h"

namespace vhtest::firearms {
namespace {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
namespace go = kelv::vh::gameobjects;
using sw::IObject;
using sw::IPlayer;

constexpr float c_step = 0.05f;
constexpr int c_materialDamage = 40;
// Distances of the four targets, one per burst of four rounds.
constexpr std::array<float, 4> c_distances = {100.0f, 150.0f, 200.0f, 250.0f};

// The game server's part of a hit: the projectile is asked for its damage at
// the contact and the target's armour takes it.
class HitRules : public FakeGame {
public:
    void handleCollisionForProjectile(IObject* a, IObject* b, const Vec3& speed, const Vec3& second,
                                      const Vec3& relative, int first, int secondIndex) override
    {
        FakeGame::handleCollisionForProjectile(a, b, speed, second, relative, first, secondIndex);
        auto* p = static_cast<go::IProjectile*>(a->queryInterface(go::IID_IProjectile));
        auto* armor = static_cast<kelv::vh::rules::IArmor*>(
            b->queryComponent(kelv::vh::rules::IID_IArmor, kelv::vh::rules::IID_IArmor));
        if (p != nullptr && armor != nullptr)
            armor->damage(p->getDamage(0, a->getAbsolutePosition()));
    }
};

struct Shooter : StubPlayer {
    int getId() override { return 3; }
};

// Turns the weapon to the next target after every fourth shot, and notes
// the step of each shot.
struct Aim : go::FireArmsCallback {
    void fire() override
    {
        shotSteps.push_back(*step);
        aimAt((static_cast<int>(shotSteps.size()) / 4) % 4);
    }
    void fireArmsGone() override { weapon = nullptr; }
    void aimAt(int target)
    {
        Mat4 m = Mat4::getIdentity();
        setRotation(m, Vec3(static_cast<float>(target) * 1.5707964f, 0.0f, 0.0f));
        m.setTranslation(Vec3(0.0f, 1.5f, 0.0f));
        weapon->setRelativeTransformation(m);
    }
    go::FireArms* weapon = nullptr;
    const int* step = nullptr;
    std::vector<int> shotSteps;
};

class FireArmsSceneTest : public vhtest::soldier::SoldierTest {
protected:
    FireArmsSceneTest()
    {
        m_templates->registerTemplateClass(go::CID_FireArmsTemplate, "FireArms");
        m_templates->registerTemplateClass(sw::CID_ProjectileTemplate, "Projectile");
        go::Projectile::initMemory();
        m_savedPools = physics::physicsComponentPools;
        physics::physicsComponentPools = &m_pools;
        m_savedSystem = physics::basicPhysicsSystem;
        physics::basicPhysicsSystem = m_system.get();
        go::materialDamage = &m_damage;
        m_damage.damage[12] = static_cast<float>(c_materialDamage);
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        WorldPref::mWorldTime = 0.0;
    }
    ~FireArmsSceneTest() override
    {
        kelv::vh::game = nullptr;
        go::materialDamage = nullptr;
        physics::basicPhysicsSystem = m_savedSystem;
        physics::physicsComponentPools = m_savedPools;
        WorldPref::mWorldTime = 0.0;
    }

    // One simulation step: the held input reaches the weapon, the rounds
    // move, the collision stand-in finds the target planes they cross and
    // reports the contact at the crossing, then the objects update.
    void simulate(go::FireArms* weapon, IPlayer* player, bool fire, sw::TemplateMessage extra = sw::TemplateMessage{0})
    {
        if (fire)
            weapon->handleMessage(sw::TemplateMessage{6}, player);
        if (static_cast<int>(extra) != 0)
            weapon->handleMessage(extra, player);
        const sw::ObjectMap flying = sw::objectManager->getProjectileMap();
        for (const auto& [id, object] : flying) {
            auto* p = dynamic_cast<go::Projectile*>(object);
            if (p == nullptr || p->m_physicsNode == nullptr)
                continue;
            auto [it, fresh] = m_targetOf.try_emplace(p, m_nextTarget);
            if (fresh)
                ++m_nextTarget;
            const int target = (it->second / 4) % 4;
            const Vec3 direction = directionOf(target);
            const Pos3 before = p->getAbsolutePosition();
            p->m_physicsNode->updatePhysics(c_step);
            const Pos3 after = p->getAbsolutePosition();
            const float from = dot(before - m_origin, direction);
            const float to = dot(after - m_origin, direction);
            const float at = c_distances[static_cast<std::size_t>(target)];
            if (to >= at && to > from) {
                const Pos3 contact = before + (after - before) * ((at - from) / (to - from));
                p->setAbsolutePosition(contact);
                m_contacts.push_back({target, contact});
                m_targetOf.erase(p);
                p->handleCollision(m_targets[static_cast<std::size_t>(target)], p->m_physicsNode->getPositionalSpeed(),
                                   Vec3(), Vec3(), 0, 0);
            }
        }
        WorldPref::mWorldTime += c_step;
        sw::objectManager->updateObjects(c_step, sw::UFTDefault, 3);
        ++m_stepIndex;
    }
    Vec3 directionOf(int target) const
    {
        Mat4 m = Mat4::getIdentity();
        setRotation(m, Vec3(static_cast<float>(target) * 1.5707964f, 0.0f, 0.0f));
        return m_soldierFrame.getRow(0) * m.getRow(2).x + m_soldierFrame.getRow(1) * m.getRow(2).y +
               m_soldierFrame.getRow(2) * m.getRow(2).z;
    }

    struct Contact {
        int target;
        Pos3 at;
    };

    physics::PhysicsComponentPools m_pools;
    SmartPtr<physics::IPhysicsSystem> m_system =
        SmartPtr<physics::IPhysicsSystem>::adopt(new physics::BasicPhysicsSystem);
    physics::IPhysicsComponentPools* m_savedPools = nullptr;
    physics::IPhysicsSystem* m_savedSystem = nullptr;
    FakeMaterialDamage m_damage;
    HitRules m_game;
    std::array<IObject*, 4> m_targets{};
    std::array<FakeArmor*, 4> m_armors{};
    std::map<go::Projectile*, int> m_targetOf;
    int m_nextTarget = 0;
    std::vector<Contact> m_contacts;
    Mat4 m_soldierFrame = Mat4::getIdentity();
    Pos3 m_origin;
    int m_stepIndex = 0;
};

TEST_F(FireArmsSceneTest, ARifleHeldDownEmptiesReloadsAndItsRoundsFallOffWithDistance)
{
    machineWithout();
    go::VHSoldier* soldier = soldierOf(trooper());
    ASSERT_NE(soldier, nullptr);
    script({"ObjectTemplate.create Projectile bullet", "ObjectTemplate.material 12", "ObjectTemplate.minDamage 0.5",
            "ObjectTemplate.distToStartLoseDamage 100", "ObjectTemplate.distToMinDamage 200",
            "ObjectTemplate.timeToLive CRD_NONE/5/0/0", "ObjectTemplate.addToProjectileList 1",
            "ObjectTemplate.create FireArms rifle", "ObjectTemplate.projectileTemplate bullet",
            "ObjectTemplate.velocity 150", "ObjectTemplate.roundOfFire 10", "ObjectTemplate.magSize 8",
            "ObjectTemplate.numOfMag 2", "ObjectTemplate.reloadTime 0.5", "ObjectTemplate.addRootSpeed 0"});
    auto* weapon = dynamic_cast<go::FireArms*>(m_templates->getTemplate("rifle")->createObject());
    ASSERT_NE(weapon, nullptr);
    weapon->init();
    soldier->addChild(weapon);
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        m_targets[i] = make(sw::OFCollision);
        m_armors[i] = new FakeArmor;
        m_targets[i]->setComponent(kelv::vh::rules::IID_IArmor, m_armors[i]);
        m_armors[i]->release();
    }
    Aim aim;
    aim.weapon = weapon;
    aim.step = &m_stepIndex;
    aim.aimAt(0);
    Joined joined(weapon, aim);
    m_soldierFrame = soldier->getAbsoluteTransformation();
    m_origin = weapon->getFireArmsPosition();
    Shooter shooter;

    // The trigger held for 1.5 s: eight rounds at 10 a second, then the
    // empty magazine fires nothing.
    for (int i = 0; i < 30; ++i)
        simulate(weapon, &shooter, true);
    ASSERT_EQ(aim.shotSteps.size(), 8u);
    EXPECT_EQ(weapon->getMagazines(), (std::vector<int>{0, 8}));
    // The reload input, the trigger still held: no shot until the reload
    // has put the full magazine in, then eight more.
    simulate(weapon, &shooter, true, sw::TemplateMessage{9});
    EXPECT_TRUE(weapon->getTimeToReloadFinished() > 0.0f);
    for (int i = 0; i < 40; ++i)
        simulate(weapon, &shooter, true);
    ASSERT_EQ(aim.shotSteps.size(), 16u);
    EXPECT_GE(aim.shotSteps[8] - aim.shotSteps[7], 10);
    for (std::size_t i = 1; i < 16; ++i) {
        if (i != 8) {
            EXPECT_EQ(aim.shotSteps[i] - aim.shotSteps[i - 1], 2) << i;
        }
    }
    EXPECT_EQ(weapon->getMagazines(), (std::vector<int>{0}));
    EXPECT_EQ(weapon->getTotalAmmoRecord(), 0);
    // Nothing is left to reload.
    simulate(weapon, &shooter, false, sw::TemplateMessage{9});
    EXPECT_FALSE(weapon->startedReloading());

    for (int i = 0; i < 200 && !sw::objectManager->getProjectileMap().empty(); ++i)
        simulate(weapon, &shooter, false);
    EXPECT_TRUE(sw::objectManager->getProjectileMap().empty());

    // Every round met its target, dropping as gravity says over its flight.
    ASSERT_EQ(m_contacts.size(), 16u);
    const float g = physics::basicPhysicsSystem->getGravity();
    int perTarget[4] = {};
    for (const Contact& c : m_contacts) {
        ++perTarget[c.target];
        const float t = c_distances[static_cast<std::size_t>(c.target)] / 150.0f;
        const float drop = -0.5f * g * t * t;
        // Stepped flight lags or leads the exact curve by at most one
        // step's fall speed.
        EXPECT_NEAR(m_origin.y - c.at.y, drop, -g * c_step * t + 0.05f) << c.target;
    }
    // Full damage to 100, three quarters at 150, half at 200 and beyond.
    const float expected[4] = {4.0f * c_materialDamage, 3.0f * c_materialDamage, 2.0f * c_materialDamage,
                               2.0f * c_materialDamage};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(perTarget[i], 4) << i;
        EXPECT_NEAR(m_armors[i]->damaged, expected[i], 0.2f) << i;
    }

    for (IObject* target : m_targets)
        target->destroy();
    sw::objectManager->updateObjects(c_step, sw::UFTDefault, 3);
}

TEST_F(FireArmsSceneTest, TheCarryingSoldiersCameraZoomsAndItsRecoilShotsAreCounted)
{
    machineWithout();
    go::VHSoldier* soldier = soldierOf(trooper());
    ASSERT_NE(soldier, nullptr);
    script({"ObjectTemplate.create Projectile pellet", "ObjectTemplate.addToProjectileList 1",
            "ObjectTemplate.create FireArms scoped", "ObjectTemplate.projectileTemplate pellet", "ObjectTemplate.zoomFov 0.4", "ObjectTemplate.SoldierZoomFov 0.5",
            "ObjectTemplate.soldierZoomPosition 0/0/1", "ObjectTemplate.soldierCameraPosition 0/0/-1",
            "ObjectTemplate.setHasRecoilForce 1"});
    auto* weapon = dynamic_cast<go::FireArms*>(m_templates->getTemplate("scoped")->createObject());
    ASSERT_NE(weapon, nullptr);
    weapon->init();
    soldier->addChild(weapon);
    FovView view;
    rend::renderView = &view;

    // Seen from behind, the zoom only waits; a second request changes nothing.
    soldier->m_isFirstPerson = 0;
    weapon->setZoom(true);
    EXPECT_TRUE(weapon->isZoomed());
    EXPECT_EQ(weapon->getZoomFov(), 10000.0f);
    weapon->setZoom(true);
    EXPECT_EQ(weapon->getZoomFov(), 10000.0f);
    EXPECT_EQ(weapon->getFovTarget(), -1.0f);
    EXPECT_EQ(soldier->m_fovModifierTarget, 1.0f);
    weapon->setZoom(false);
    EXPECT_FALSE(weapon->isZoomed());

    // Through its own eyes the soldier's camera takes the weapon's zoom and
    // offset, and gets its own back.
    soldier->m_isFirstPerson = 1;
    weapon->setZoom(true);
    EXPECT_FLOAT_EQ(weapon->getZoomFov(), 1.2f);
    EXPECT_EQ(soldier->m_fovModifierTarget, 0.5f);
    EXPECT_EQ(soldier->m_handsOffsetTarget, Vec3(0.0f, 0.0f, 1.0f));
    weapon->setZoom(false);
    EXPECT_EQ(soldier->m_fovModifierTarget, 1.0f);
    EXPECT_EQ(soldier->m_handsOffsetTarget, Vec3(0.0f, 0.0f, -1.0f));
    rend::renderView = nullptr;

    // A shot carried by a soldier is recorded by its input step: 20 in that
    // step, one less each step after, 0 from 20 steps on.
    m_game.currentInputIndex = 100;
    weapon->Fire(nullptr);
    const struct {
        int index;
        int count;
    } ages[] = {{100, 20}, {105, 15}, {119, 1}, {120, 0}, {500, 0}};
    for (const auto& a : ages) {
        m_game.currentInputIndex = a.index;
        EXPECT_EQ(weapon->getRecoilCnt(), a.count) << a.index;
    }
    for (const auto& [id, round] : sw::ObjectMap(sw::objectManager->getProjectileMap()))
        round->destroy();
    sw::objectManager->updateObjects(c_step, sw::UFTDefault, 3);
}

TEST_F(FireArmsSceneTest, DeletingTheWorldWithRoundsInFlightEmptiesTheProjectileList)
{
    script({"ObjectTemplate.create Projectile pellet", "ObjectTemplate.addToProjectileList 1",
            "ObjectTemplate.create FireArms plain", "ObjectTemplate.projectileTemplate pellet"});
    auto fire = [&] {
        auto* weapon = dynamic_cast<go::FireArms*>(m_templates->getTemplate("plain")->createObject());
        EXPECT_NE(weapon, nullptr);
        if (weapon == nullptr)
            return;
        weapon->init();
        weapon->Fire(nullptr);
    };
    fire();
    fire();
    ASSERT_EQ(sw::objectManager->getProjectileMap().size(), 2u);
    // The rounds go without their own destroy(): none may stay listed.
    m_manager->deleteAllRegisteredObjects();
    EXPECT_TRUE(sw::objectManager->getProjectileMap().empty());
    // Ids start again: a new round on an old round's id is listed as itself.
    fire();
    ASSERT_EQ(sw::objectManager->getProjectileMap().size(), 1u);
    for (const auto& [id, round] : sw::ObjectMap(sw::objectManager->getProjectileMap())) {
        EXPECT_EQ(round->m_id, id);
        round->destroy();
    }
    sw::objectManager->updateObjects(c_step, sw::UFTDefault, 3);
    EXPECT_TRUE(sw::objectManager->getProjectileMap().empty());
}

} // namespace
} // namespace vhtest::firearms
