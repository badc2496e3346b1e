// Collision avoidance: fast objects on a collision course are scored by
// mass and closing speed and the plan turns from the most dangerous; slow
// ones, and anything already touching, go to the path planning with the
// slow objects around them; soldiers and the bot's own vehicle never count.
#include <algorithm>
#include <list>

#include "ai/behaviour/BBAvoid.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "support/FakeAIPathfinding.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

class AvoidTest : public BehaviourFixture {
protected:
    AvoidTest()
    {
        carTemplate = std::make_shared<AITemplate>("car");
        auto mobile = std::make_shared<AITemplateMobile>();
        mobile->m_avoidCollisionLookAhead = 5.0f;
        mobile->m_maxSpeed = 2.0f;
        carTemplate->addPlugIn(mobile);
        roots.push_back(std::make_unique<FakeVehicleObject>());
        ownCar = carTemplate->createAIObject(1, roots.back().get());
        ownCar->setObject(roots.back().get());
        ownCar->init();
        unitObjects.push_back(ownCar);
        own.information.aiObject = ownCar;
        own.information.types = bit(ITGround);
        own.physical.smallestRadius = 1.0f;
        own.mobile.speed = 10.0f; // along +x
        paths.setPotentialObstacleMaxSpeed(3.0f);
        avoid = make<BBAvoid>(BehaviourKind::Avoid, "BBPAvoidCollision2d");
    }
    // A vehicle of its own at p with that velocity, radius 1 and mass 1000, in the side's grid.
    TestRecord& vehicleAt(Pos3 p, Vec3 velocity, unsigned types = bit(ITGround))
    {
        records.push_back(std::make_unique<TestRecord>(p, 1, types));
        TestRecord& r = *records.back();
        r.withMobile();
        r.mobile.velocity = velocity;
        r.physical.smallestRadius = 1.0f;
        r.physical.mass = 1000.0f;
        r.information.aiObject = unitObject(false);
        world.grids[1][1]->addInfo(r.handle());
        return r;
    }
    std::list<unsigned> obstacles() const
    {
        std::list<unsigned> out;
        bot->getPotentialObstacles(out);
        return out;
    }
    FakeAvoidGenerator& generator() { return generatorOf<FakeAvoidGenerator>(*avoid); }

    FakeAIPathfinding paths;
    std::shared_ptr<AITemplate> carTemplate;
    AIObject* ownCar = nullptr;
    std::unique_ptr<BBAvoid> avoid;
};

TEST_F(AvoidTest, AFastVehicleHeadOnIsScoredAndAvoidedAndASlowOneOnlyRoutedAround)
{
    TestRecord& oncoming = vehicleAt(Pos3(30, 0, 0), Vec3(-10, 0, 0));
    avoid->calculateUrgency(bot.get(), true, 0.5f);
    // Closing at 20 from 30 away: mass x 20 / 30, first contact at 1.5 - 2 / 20.
    EXPECT_FLOAT_EQ(avoid->getUrgency(bot.get()), 0.5f * 1000.0f * 20.0f / 30.0f);
    EXPECT_EQ(avoid->getChoice(bot.get()), static_cast<int>(oncoming.handle()));
    EXPECT_TRUE(generator().isInitiated(bot.get()));
    EXPECT_EQ(generator().handle, oncoming.handle());
    EXPECT_FLOAT_EQ(generator().time, 1.4f);
    EXPECT_FLOAT_EQ(generator().contact.x, 2.0f);
    EXPECT_FLOAT_EQ(generator().velocity.x, -20.0f);
    EXPECT_TRUE(obstacles().empty()) << "a fast one is dodged, not routed around";
    // The cheap road keeps what the full one found.
    avoid->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_FLOAT_EQ(avoid->getUrgency(bot.get()), 0.5f * 1000.0f * 20.0f / 30.0f);
    EXPECT_FALSE(avoid->hasChangedTarget(bot.get()));

    // Parked on the course, with another parked car beside it and a moving one by it.
    oncoming.mobile.velocity = Vec3();
    TestRecord& beside = vehicleAt(Pos3(30, 0, 8), Vec3());
    TestRecord& passing = vehicleAt(Pos3(30, 0, -8), Vec3(0, 0, -5));
    avoid->calculateUrgency(bot.get(), true, 0.5f);
    EXPECT_EQ(avoid->getUrgency(bot.get()), 0.0f) << "a parked car gives no urgency";
    EXPECT_FALSE(generator().isInitiated(bot.get()));
    EXPECT_TRUE(avoid->hasChangedTarget(bot.get())) << "the avoidance plan was initiated";
    EXPECT_EQ(obstacles(), (std::list<unsigned>{oncoming.handle(), beside.handle()}))
        << "it and the slow car within its box radius + 5 x the bot's top speed";
    (void)passing;
}

TEST_F(AvoidTest, WhatTouchesIsAlwaysAnObstacleAndScoredWhenFastWhileSoldiersNeverCount)
{
    const struct {
        const char* name;
        Vec3 velocity;
        unsigned types;
        bool obstacle, scored;
    } cases[] = {
        {"a slow car touching", Vec3(1, 0, 0), bit(ITGround), true, false},
        {"a fast car touching", Vec3(0, 0, 20), bit(ITGround), true, true},
        {"a soldier touching", Vec3(0, 0, 20), bit(ITSoldier), false, false},
    };
    for (const auto& k : cases) {
        records.push_back(std::make_unique<TestRecord>(Pos3(1.5f, 0, 0), 1, k.types));
        TestRecord& r = *records.back();
        r.withMobile();
        r.mobile.velocity = k.velocity;
        r.physical.smallestRadius = 1.0f;
        r.physical.mass = 100.0f;
        r.information.aiObject = unitObject(false);
        world.grids[1][1]->addInfo(r.handle());
        avoid->calculateUrgency(bot.get(), true, 1.0f);
        const std::list<unsigned> found = obstacles();
        EXPECT_EQ(std::find(found.begin(), found.end(), r.handle()) != found.end(), k.obstacle) << k.name;
        if (k.scored) {
            // Already overlapping: time 0; |v| against a distance of 1.5.
            EXPECT_FLOAT_EQ(avoid->getUrgency(bot.get()), 100.0f * (k.velocity - Vec3(10, 0, 0)).length() / 1.5f)
                << k.name;
            EXPECT_EQ(generator().time, 0.0f);
        } else {
            EXPECT_EQ(avoid->getUrgency(bot.get()), 0.0f) << k.name;
        }
        world.grids[1][1]->removeInfo(r.handle());
    }
}

} // namespace
} // namespace vhtest::ai
