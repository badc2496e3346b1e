// One simulation step of firearms whose triggers are held down: each weapon
// takes its fire message and its per-step update, and the rounds it has in
// the air fly and live out their time. Arguments: the number of weapons,
// each firing 10 rounds a second with rounds that live 2 s, so about 20 of
// each weapon's rounds are in flight. Counters: rounds in flight and shots,
// per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Modules.h"
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "base/WorldPref.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsCallback.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "gameobjects/Projectile.h"
#include "gameobjects/ProjectileTemplate.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsComponentPools.h"
#include "world/ObjectManager.h"
#include "world/ObjectMemory.h"
#include "world/templ/ObjectTemplateManager.h"

namespace {

using namespace kelv;
namespace sw = sarn::world;
namespace go = vh::gameobjects;
namespace physics = sarn::physics;

constexpr float c_step = 1.0f / 30.0f;

struct ShotCounter : go::FireArmsCallback {
    void fire() override { ++shots; }
    long long shots = 0;
};

void BM_FireArmsStepWithRoundsInFlight(benchmark::State& state)
{
    static const bool classes = [] {
        std::vector<sarn::ClassRegInfo> list;
        go::ObjTemplVHModule().getClassList(list);
        for (const sarn::ClassRegInfo& c : list)
            sarn::classManager.registerClass(c);
        return true;
    }();
    (void)classes;
    sw::createObjectPools();
    go::Projectile::initMemory();
    physics::PhysicsComponentPools pools;
    physics::physicsComponentPools = &pools;
    auto system = sarn::SmartPtr<physics::IPhysicsSystem>::adopt(new physics::BasicPhysicsSystem);
    physics::basicPhysicsSystem = system.get();
    auto* templates = new sw::ObjectTemplateManager;
    sw::objectTemplateManager = templates;
    auto* manager = new sw::ObjectManager;
    sw::objectManager = manager;
    sarn::WorldPref::mWorldTime = 0.0;
    {
        templates->registerTemplateClass(sw::CID_ProjectileTemplate, "Projectile");
        templates->registerTemplateClass(go::CID_FireArmsTemplate, "FireArms");
        auto* bullet = dynamic_cast<go::ProjectileTemplate*>(templates->createTemplate("Projectile", "bullet"));
        bullet->setTimeToLive({sarn::CRD_NONE, 2.0f, 0.0f, false, {}});
        bullet->settings.addToProjectileList = true;
        auto* rifle = dynamic_cast<go::FireArmsTemplate*>(templates->createTemplate("FireArms", "rifle"));
        go::FireArmsSettings& s = rifle->plainSettings();
        s.projectileTemplate = "bullet";
        // A magazine that refills itself, reloaded as soon as it is empty.
        s.numOfMag = -1;
        s.autoReload = true;
        s.reloadTime = 0.1f;
        s.velocity = 150.0f;
        s.addRootSpeed = false;
        rifle->setFireDev(1.0f, 0.1f, 0.05f);
        rifle->setMinDev(0.1f);

        const int weapons = static_cast<int>(state.range(0));
        ShotCounter counter;
        std::vector<go::FireArms*> arms;
        for (int i = 0; i < weapons; ++i) {
            auto* f = dynamic_cast<go::FireArms*>(rifle->createObject());
            f->init();
            sarn::Mat4 m = sarn::Mat4::getIdentity();
            m.setTranslation(sarn::Vec3(static_cast<float>(i) * 3.0f, 1.5f, 0.0f));
            f->setAbsoluteTransformation(m);
            f->addFireCallback(&counter);
            arms.push_back(f);
        }
        const auto step = [&] {
            for (go::FireArms* f : arms)
                f->handleMessage(sw::TemplateMessage{6}, nullptr);
            for (const auto& [id, round] : manager->getProjectileMap())
                if (round->m_physicsNode != nullptr)
                    round->m_physicsNode->updatePhysics(c_step);
            sarn::WorldPref::mWorldTime += c_step;
            manager->updateObjects(c_step, sw::UFTDefault, 3);
        };
        // Three seconds first, so the air holds as many rounds as it keeps.
        for (int i = 0; i < 90; ++i)
            step();
        const long long shotsBefore = counter.shots;
        double inFlight = 0.0;
        for (auto _ : state) {
            step();
            inFlight += static_cast<double>(manager->getProjectileMap().size());
        }
        const double steps = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        const double shots = static_cast<double>(std::max<long long>(counter.shots - shotsBefore, 1));
        state.counters["rounds_in_flight"] = inFlight / steps;
        state.counters["shots_per_step"] = shots / steps;
        for (go::FireArms* f : arms)
            f->immediateDestroy();
        for (const auto& [id, round] : sw::ObjectMap(manager->getProjectileMap()))
            round->destroy();
        manager->updateObjects(c_step, sw::UFTDefault, 3);
    }
    manager->release();
    sw::objectManager = nullptr;
    templates->deleteAll();
    templates->release();
    sw::objectTemplateManager = nullptr;
    physics::basicPhysicsSystem = nullptr;
    physics::physicsComponentPools = nullptr;
    sw::releaseObjectPools();
}

} // namespace

BENCHMARK(BM_FireArmsStepWithRoundsInFlight)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);
