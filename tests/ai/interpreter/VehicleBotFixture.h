#pragma once
// A real bot driving a vehicle's AI object, as the car, tank and boat
// entries reach it: the vehicle a world object with a box geometry and a
// physics node whose motion the test sets, its template with physical,
// motion and control plug-ins (throttle and turn on PIThrottle and PIYaw),
// a path map whose free box round the vehicle the test sets, and a flat
// terrain that counts the normals read from it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/interpreter/BAPEntry.h"
#include "ai/interpreter/SoldierBotFixture.h" // Flag
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "ai/plan/BAPActions.h"
#include "io/Services.h"
#include "support/DebugRecorder.h"
#include "support/FakeAIGamePlayers.h"
#include "support/BoxPathfinding.h"
#include "support/FakeBotActions.h"
#include "support/FakeGameLink.h"
#include "support/FakePhysicsNode.h"
#include "support/FakePlanInterpreter.h"
#include "support/FakeTerrain.h"

namespace vhtest::ai {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// A terrain that counts the normals read, and may give each a tilt.
class CountingTerrain final : public FakeTerrain {
public:
    void getNormal(float x, float z, Vec3& n) override
    {
        ++reads;
        finite = finite && std::isfinite(x) && std::isfinite(z);
        n = tilt ? tilt(x, z) : normal;
    }
    int reads = 0;
    bool finite = true;
    std::function<Vec3(float, float)> tilt;
};

// The vehicle: a world object with an AI object, a box shape and motion.
class VehicleBody : public AITestObject {
public:
    VehicleBody()
    {
        m_mesh->box.m_min = Vec3(-1.0f, 0.0f, -2.0f);
        m_mesh->box.m_max = Vec3(1.0f, 1.5f, 2.0f);
        m_geometry = m_mesh;
        m_physicsNode = &node;
    }
    ~VehicleBody() override
    {
        m_geometry = nullptr;
        m_physicsNode = nullptr;
        m_mesh->release();
    }
    VehicleBody(const VehicleBody&) = delete;
    VehicleBody& operator=(const VehicleBody&) = delete;

    FakeMesh* m_mesh = new FakeMesh;
    FakePhysicsNode node;
};

class VehicleBotFixture : public KnowledgeFixture {
protected:
    VehicleBotFixture()
    {
        io::Services::s_process.botActions = &actions;
        kelv::sarn::collision::terrainBase = &terrain;
        BotMain::setNBehaviours(1);
        generators.assign(1, nullptr);
        merger = std::make_unique<UrgencyMerger>(1, nullptr, generators.data());
        physical->m_radius = 1.0f;
        mobile->m_maxSpeed = 10.0f;
        mobile->m_turnRadius = 6.0f;
        mobile->m_vehicleNumber = 1;
        control->m_driveThrottleControl = io::PIThrottle;
        control->m_driveTurnControl = io::PIYaw;
        aiTemplate->addPlugIn(physical);
        aiTemplate->addPlugIn(mobile);
        aiTemplate->addPlugIn(control);
        aiTemplate->addType(ITGround);
        aiTemplate->addType(ITMobile);
        body.m_template = &vehicleKind;
        place(Pos3(100, 5, 100));
        vehicle = aiTemplate->createAIObject(1, &body);
        vehicle->setObject(&body);
        vehicle->init();
        body.aiObject = vehicle;
        player.vehicle = &body;
        bot = std::make_unique<BotMain>(new AIPlayer(&player), 3, nullptr, 1.0f, 1.0f, 0, 0.5f, nullptr,
                                        BotMoralAdmin::makeDefault(3), new BotMemory, &interpreter, 1, merger.get(),
                                        generators.data());
        bot->updateBotVehicle(nullptr);
        bot->getPlayerInput()->mappedMask = (std::uint64_t(1) << 55) - 1;
    }
    ~VehicleBotFixture() override
    {
        bot.reset();
        for (AIObject* o : obstacles)
            o->release();
        vehicle->release();
        kelv::sarn::collision::terrainBase = nullptr;
        io::Services::s_process.botActions = nullptr;
    }
    void place(Pos3 p)
    {
        body.m_position = p;
        body.m_matrix.setTranslation(p);
    }
    // Faces the horizontal direction (x, z), up along y.
    void face(float x, float z)
    {
        const float l = std::sqrt(x * x + z * z);
        const Vec3 f(x / l, 0.0f, z / l);
        body.m_matrix.setRow(0, Vec3(f.z, 0.0f, -f.x));
        body.m_matrix.setRow(1, Vec3(0.0f, 1.0f, 0.0f));
        body.m_matrix.setRow(2, f);
    }
    void moving(Vec3 velocity, Vec3 spin = {}) { body.node.positionalSpeed = velocity, body.node.rotationalSpeed = spin; }
    Information* own() { return resolveInformation(bot->getCurrentEquipment()); }
    // A round obstacle of the radius at (x, z), known to the bot.
    void obstacle(float x, float z, float radius)
    {
        auto t = std::make_shared<AITemplate>("rock" + std::to_string(obstacles.size()));
        auto shape = std::make_shared<AITemplatePhysical>();
        shape->m_radius = radius;
        t->addPlugIn(shape);
        worlds.push_back(std::make_unique<PlaceObject>());
        worlds.back()->m_position = Pos3(x, 5, z);
        worlds.back()->m_matrix.setTranslation(Pos3(x, 5, z));
        AIObject* o = t->createAIObject(1, worlds.back().get());
        o->setObject(worlds.back().get());
        o->init();
        obstacles.push_back(o);
        templates.push_back(t);
        ASSERT_TRUE(bot->addPotentialObstacle(o->getInformation(1)));
    }
    // One step of an entry; the flags as "ok/done".
    std::string run(BAPEntry& entry, BotScript* statement)
    {
        bool ok = true, done = false;
        EXPECT_TRUE(entry.execute(statement, bot.get(), ok, done));
        return std::string(ok ? "ok" : "failed") + (done ? "/done" : "/running");
    }
    float at(io::PlayerInputMap c) const { return bot->getPlayerInput()->values[c]; }
    bool allFinite() const
    {
        for (float v : bot->getPlayerInput()->values)
            if (!std::isfinite(v))
                return false;
        return true;
    }

    DebugRecorder debug;
    BoxPathfinding paths;
    CountingTerrain terrain;
    FakeAIGamePlayers players;
    FakeBotActions actions;
    AITestPlayer player{41, "Bot41", true};
    KindTemplate vehicleKind{kelv::sarn::world::CID_PlayerControlObjectTemplate};
    VehicleBody body;
    FakePlanInterpreter interpreter;
    std::vector<UrgencyGenerator*> generators;
    std::unique_ptr<UrgencyMerger> merger;
    std::shared_ptr<AITemplatePhysical> physical = std::make_shared<AITemplatePhysical>();
    std::shared_ptr<AITemplateMobile> mobile = std::make_shared<AITemplateMobile>();
    std::shared_ptr<AITemplateControlInfo> control = std::make_shared<AITemplateControlInfo>();
    std::vector<std::shared_ptr<AITemplate>> templates;
    std::vector<AIObject*> obstacles;
    AIObject* vehicle = nullptr;
    std::unique_ptr<BotMain> bot;
};

} // namespace vhtest::ai
