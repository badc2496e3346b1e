#pragma once
// Firearm templates made by script lines in a world of their own, with a
// projectile template whose rounds carry the projectile's face and a physics
// node, and a game that makes the replicated rounds of a weapon's pool.
#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsCallback.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/IProjectileTemplate.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "support/FakeProjectile.h"
#include "support/FakeProjectileSpawner.h"
#include "support/NullRenderView.h"
#include "support/FakePlayerNotices.h"
#include "GameObjectClasses.h"
#include "ScriptedWorldTest.h"
#include "world/WorldFixture.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"

namespace vhtest::firearms {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
using kelv::vh::gameobjects::FireArms;
using kelv::vh::gameobjects::FireArmsTemplate;

// A round: a player object with a physics node that answers the projectile's face.
class TestRound : public sw::PlayerObject, public vhtest::FakeProjectile {
public:
    using Base = sw::PlayerObject;
    explicit TestRound(const sw::IObjectTemplate* t) : Base(t)
    {
        auto* node = new FakePhysicsNode;
        setComponent(sw::IID_IPhysicsNode, node);
        node->release();
    }
    u32 addRef() override { return Base::addRef(); }
    u32 release() override { return Base::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IProjectile)
            return static_cast<kelv::vh::gameobjects::IProjectile*>(this);
        return Base::queryInterface(iid);
    }
    FakePhysicsNode* node() { return static_cast<FakePhysicsNode*>(m_physicsNode); }
};

// The projectile template: its life is the weapon's to read.
// A class of the test's own: the module registers the real projectile
// template under its class id.
constexpr u32 c_testRoundTemplateClass = 0x7e570001;

class TestProjectileTemplate : public vhtest::world::TestTemplate<c_testRoundTemplateClass>,
                               public kelv::vh::gameobjects::IProjectileTemplate {
public:
    using Base = vhtest::world::TestTemplate<c_testRoundTemplateClass>;
    u32 addRef() override { return Base::addRef(); }
    u32 release() override { return Base::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IProjectileTemplate)
            return static_cast<kelv::vh::gameobjects::IProjectileTemplate*>(this);
        return Base::queryInterface(iid);
    }
    sw::IObject* createObject() override { return new TestRound(this); }
    const RandomDistribution& getTimeToLive() const override { return timeToLive; }
    int getRadius() const override { return 10; }
    float getGravityModifier() const override { return 1.0f; }

    RandomDistribution timeToLive{CRD_NONE, 2.0f, 0.0f, false, {}};
};

// Counts the shots it is told of.
struct CountingCallback : kelv::vh::gameobjects::FireArmsCallback {
    void fire() override { ++shots; }
    void fireArmsGone() override {}
    int shots = 0;
};

// A callback joined to a fire arm for a scope: it leaves the fire arm when
// the scope ends, as the fire arm tells every callback still there of its end.
class Joined {
public:
    Joined(kelv::vh::gameobjects::FireArms* arms, kelv::vh::gameobjects::FireArmsCallback& callback)
        : m_arms(arms), m_callback(callback)
    {
        m_arms->addFireCallback(&m_callback);
    }
    ~Joined() { m_arms->removeFireCallback(&m_callback); }
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;

private:
    kelv::vh::gameobjects::FireArms* m_arms;
    kelv::vh::gameobjects::FireArmsCallback& m_callback;
};

// The rounds of a spawner's record that were launched, with their speeds.
struct Launches {
    std::vector<TestRound*> rounds;
    std::vector<Vec3> speeds;
};

inline Launches launchedFrom(const FakeProjectileSpawner& spawner)
{
    Launches l;
    for (sw::IObject* o : spawner.made) {
        auto* r = static_cast<TestRound*>(o);
        if (r->launchCounter > 0) {
            l.rounds.push_back(r);
            l.speeds.push_back(r->node()->positionalSpeed);
        }
    }
    return l;
}

// The process's view: only its field of view matters to the weapons.
struct FovView : vhtest::NullRenderView {
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
    void setFieldOfView(float value) override { fov = value; }
    float getFieldOfView() const override { return fov; }
    float fov = 1.2f;
};

// A template that answers the class id it is given, for objects that stand
// in for another class.
class ClassTemplate : public vhtest::world::TestTemplate<0x7e570002> {
public:
    explicit ClassTemplate(u32 classId) : m_classId(classId) {}
    u32 getClassID() const override { return m_classId; }

private:
    u32 m_classId;
};

// The game, which on a server hands out the projectile maker.
class GameWithSpawner : public FakeGame {
public:
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IProjectileSpawner && isServer)
            return projectileSpawner;
        if (iid == kelv::vh::gameobjects::IID_IPlayerNotices && isServer)
            return &notices;
        return FakeGame::queryInterface(iid);
    }
    kelv::vh::gameobjects::IProjectileSpawner* projectileSpawner = nullptr;
    vhtest::FakePlayerNotices notices;
};

class FireArmsTest : public vhtest::gameobjects::ScriptedWorldTest {
protected:
    FireArmsTest()
    {
        vhtest::gameobjects::registerGameObjectClasses();
        static const bool once = classManager.registerClass(
            {c_testRoundTemplateClass, "test.Template.TestRound", &ClassFactory<TestProjectileTemplate>::create});
        (void)once;
        m_templates->registerTemplateClass(kelv::vh::gameobjects::CID_FireArmsTemplate, "FireArms");
        m_templates->registerTemplateClass(c_testRoundTemplateClass, "TestRound");
        for (auto* list : {&sw::worldModuleCommands(), &sw::ObjTemplBaseModule::commands(),
                           &kelv::vh::gameobjects::ObjTemplVHModule::commands()})
            m_registry.registerConsoleObjects(*list);
        // Defined by the input module in the program.
        m_console.addConstant("c_PIAltFire", "23");
        m_game.projectileSpawner = &m_spawner;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
    }
    ~FireArmsTest() override
    {
        // Without the game the weapons leave their pooled rounds to the maker.
        kelv::vh::game = nullptr;
        for (sw::IObject* o : m_objects)
            o->immediateDestroy();
    }

    FireArmsTemplate* weaponTemplate(const std::string& name, const std::vector<std::string>& lines = {})
    {
        run("ObjectTemplate.create FireArms " + name);
        script(lines);
        return dynamic_cast<FireArmsTemplate*>(m_templates->getTemplate(name));
    }
    // A replicated projectile template, so that the weapon keeps a pool.
    TestProjectileTemplate* roundTemplate(const std::string& name)
    {
        run("ObjectTemplate.create TestRound " + name);
        auto* t = dynamic_cast<TestProjectileTemplate*>(m_templates->getTemplate(name));
        t->setNetworkableInfo("RoundInfo");
        return t;
    }
    // An initialised weapon, destroyed with the fixture.
    FireArms* weaponOf(FireArmsTemplate* t)
    {
        sw::IObject* o = t->createObject();
        o->init();
        m_objects.push_back(o);
        return dynamic_cast<FireArms*>(o);
    }

    // A weapon firing pooled rounds from its own position, with a counter of
    // its shots.
    FireArms* rifle(const std::string& name, std::vector<std::string> lines = {})
    {
        if (m_templates->getTemplate("round") == nullptr)
            roundTemplate("round");
        lines.insert(lines.begin(), {"ObjectTemplate.projectileTemplate round", "ObjectTemplate.addRootSpeed 0"});
        FireArms* f = weaponOf(weaponTemplate(name, lines));
        f->addFireCallback(&m_shots);
        return f;
    }
    // One simulation step of the world's regular update.
    static void step(FireArms* f, int steps = 1, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < steps; ++i)
            f->handleUpdate(dt, 3);
    }

    FakeProjectileSpawner m_spawner;
    GameWithSpawner m_game;
    CountingCallback m_shots;

private:
    std::vector<sw::IObject*> m_objects;
};

} // namespace vhtest::firearms
