/*
 * Follows a simple object from its template to its removal: the script lines and setters of the
 * template, what construction takes over into the object, and how collisions, damage and messages
 * change it afterwards. Objects meet fakes for the game, armour, mesh and spawner, which record
 * the calls that reach them. The game and the AI managers are global pointers, cleared once the
 * objects are gone. A destroyed object is driven by world updates: one step notices the death,
 * later ones count its time down, fade the mesh and remove or repair it.
 */
#include <cmath>
#include <algorithm>
#include <functional>

#include "world/IAITemplates.h"
#include "base/WorldPref.h"
#include "support/FakeAIMain.h"
#include "support/FakeArmor.h"
#include "support/FakeClock.h"
#include "support/FakeGame.h"
#include "support/FakeMesh.h"
#include "support/FakeNetworkable.h"
#include "support/FakeObjectSpawner.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/WorldFixture.h"
#include "world/templ/SimpleObject.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace vhtest::world {
namespace {

// Passes for a projectile by answering to the projectile class id; other ids go to the base class.
// That id is what tells shells from ordinary objects in a collision, so nothing else needs
// overriding.
class ProjectileTemplate : public SimpleObjectTemplate {
public:
    const IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == CID_ProjectileTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
    }
};

class SimpleObjectTest : public WorldTest {
protected:
    SimpleObjectTest() { kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game); }
    // Objects go first, then their templates, and the game pointer is cleared last because the
    // teardown of an object may still call the game.
    ~SimpleObjectTest() override
    {
        m_manager->deleteAllRegisteredObjects();
        for (SimpleObjectTemplate* t : m_simpleTemplates)
            t->release();
        kelv::vh::game = nullptr;
    }

    template <class T = SimpleObjectTemplate>
    T* simpleTemplate(const std::string& name = "tank")
    {
        auto* t = new T;
        t->setName(name);
        m_simpleTemplates.push_back(t);
        return t;
    }

    SimpleObject* create(SimpleObjectTemplate* t)
    {
        auto* o = static_cast<SimpleObject*>(t->createObject());
        o->init();
        return o;
    }

    // The component slot takes its own reference, so the creation reference is dropped and the
    // object becomes the owner. The returned pointer is borrowed and lasts no longer than the
    // object keeps the component.
    static FakeArmor* giveArmor(IObject* o)
    {
        auto* armor = new FakeArmor;
        o->setComponent(kelv::vh::rules::IID_IArmor, armor);
        armor->release();
        return armor;
    }

    // Owned by the object in the same way as the armour. The cast picks the geometry base, and a
    // test that reads the mesh after the object is gone needs a reference of its own.
    static FakeMesh* giveMesh(IObject* o)
    {
        auto* mesh = new FakeMesh;
        o->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
        mesh->release();
        return mesh;
    }

    FakeGame m_game;
    std::vector<SimpleObjectTemplate*> m_simpleTemplates;
};

// ---- the template's script lines and setters -----------------------------------

TEST_F(SimpleObjectTest, ScriptLinesFollowTheSettingsThatDifferFromTheirDefaults)
{
    using Setup = std::function<void(SimpleObjectTemplate&)>;
    // The field lines holds what must follow the create and networkable lines, which are the same
    // for every case. The whole script is compared, so an extra line fails as well as a missing
    // one.
    struct Case {
        const char* what;
        Setup setup;
        const char* lines;
    } cases[] = {
        {"defaults", [](SimpleObjectTemplate&) {}, ""},
        {"armour alone", [](SimpleObjectTemplate& t) { t.m_props.hasArmor = true; },
         "ObjectTemplate.hasArmor 1\nObjectTemplate.hpLostWhileCriticalDamage 1\n"},
        {"armour values outside the armour block are not written",
         [](SimpleObjectTemplate& t) {
             t.setHitPoints(7.2f);
             t.m_props.material = 3;
             t.m_props.damageFromWater = true;
         },
         ""},
        {"full armour block",
         [](SimpleObjectTemplate& t) {
             t.m_props.hasArmor = true;
             t.setHitPoints(7.2f);
             t.setMaxHitPoints(20.0f);
             t.m_props.material = 3;
             t.m_props.criticalDamage = 0.5f;
             // This amount, a tenth divided by the simulation rate, leaves no line in the script;
             // the untouched property in the armour-alone case writes 1.
             t.m_props.hpLostWhileCriticalDamage = 0.1f / g_simulationFps;
             // Effects are written in the order they were added, so level 2 stays ahead of level
             // 1.
             t.addArmorEffect(2, "smoke", Vec3(0.0f, 1.5f, 0.0f));
             t.addArmorEffect(1, "fire", Vec3(1.0f, 2.0f, 3.0f));
             t.setSinkInToLandAfterDeathSpeed(3.0f);
             t.m_props.damageFromWater = true;
         },
         "ObjectTemplate.hasArmor 1\nObjectTemplate.hitpoints 8\nObjectTemplate.maxHitPoints 20\n"
         "ObjectTemplate.material 3\nObjectTemplate.criticalDamage 0.5\n"
         "ObjectTemplate.addArmorEffect 2 smoke 0/1.5/0\nObjectTemplate.addArmorEffect 1 fire 1/2/3\n"
         "ObjectTemplate.sinkInToLandAfterDeathSpeed 3\nObjectTemplate.damageFromWater 1\n"},
        {"drag offset without drag",
         [](SimpleObjectTemplate& t) { t.m_props.dragOffset = Vec3(0.0f, 1.0f, 0.0f); }, ""},
        {"drag with offset",
         [](SimpleObjectTemplate& t) {
             t.m_props.drag = 2.0f;
             t.m_props.dragOffset = Vec3(0.0f, 1.0f, 0.0f);
         },
         "ObjectTemplate.drag 2\nObjectTemplate.dragOffset 0/1/0\n"},
        {"mass and inertia",
         [](SimpleObjectTemplate& t) {
             // Six significant digits are written, so 1234.5678 comes out as 1234.57 and the exact
             // value is not kept.
             t.m_props.mass = 1234.5678f;
             t.m_props.inertiaModifier = Vec3(1.0f, 2.0f, 1.0f);
         },
         "ObjectTemplate.mass 1234.57\nObjectTemplate.inertiaModifier 1/2/1\n"},
        {"switches in their order",
         [](SimpleObjectTemplate& t) {
             // Set in the reverse of the expected order, so the writer's own sequence decides the
             // output. The point switch and the cleared bundable switch are set too and leave no
             // line.
             for (PhysicsSwitch s : {PSHasDynamicShadow, PSHasDecalEmitter, PSHasResponsePhysics,
                                     PSHasCollisionPhysics, PSHasMobilePhysics, PSHasPointPhysics})
                 t.setPhysicsSwitch(s, true);
             t.setPhysicsSwitch(PSIsBundable, false);
             t.setGeometry("MRMMesh:tank_hull");
         },
         "ObjectTemplate.geometry MRMMesh:tank_hull\nObjectTemplate.hasMobilePhysics 1\n"
         "ObjectTemplate.hasCollisionPhysics 1\nObjectTemplate.hasResponsePhysics 1\n"
         "ObjectTemplate.hasDecalEmitter 1\nObjectTemplate.hasDynamicShadow 1\n"},
        {"grip, AI template and explosion",
         [](SimpleObjectTemplate& t) {
             // A grip of 2 has a name and is written with it; 16, in the next case, has none.
             t.setGrip(2);
             t.m_props.aiTemplate = "tankAI";
             t.m_props.explosionRadius = 20.0f;
             t.m_props.explosionMaterial = 7;
             t.m_props.explosionForceMax = 0.25f;
         },
         "ObjectTemplate.grip c_PGFRollGrip\nObjectTemplate.aiTemplate tankAI\n"
         "ObjectTemplate.explosionRadius 20\nObjectTemplate.explosionMaterial 7\n"
         "ObjectTemplate.explosionForceMax 0.25\n"},
        {"a grip without a name is written as its number", [](SimpleObjectTemplate& t) { t.setGrip(16); },
         "ObjectTemplate.grip 16\n"},
        {"never written",
         [](SimpleObjectTemplate& t) {
             // These settings produce no line, so a template rebuilt from its script would not get
             // them back.
             t.m_props.centerOfMassOffset = Vec3(1.0f, 1.0f, 1.0f);
             t.m_props.physicsFrequency = 3;
             t.addToCollisionGroup(4);
             t.m_props.speedMod = 2.0f;
             t.m_props.timeToLiveAfterDeath = 3.0f;
             t.setResetWhenRemoved(true);
             t.m_props.isPortalPassing = true;
             t.m_props.deepWaterLevel = 4.0f;
         },
         ""},
        {"sound comes before the own lines",
         [](SimpleObjectTemplate& t) {
             t.setAttachToListener(true);
             t.m_props.mass = 2.0f;
         },
         "ObjectTemplate.setAttachToListener 1\nObjectTemplate.mass 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimpleObjectTemplate* t = simpleTemplate();
        t->setNetworkableInfo("TankInfo");
        c.setup(*t);
        EXPECT_EQ(scriptOf(t), std::string("ObjectTemplate.create SimpleObject tank\n"
                                           "ObjectTemplate.setNetworkableInfo TankInfo\n") +
                                   c.lines);
    }
}

TEST_F(SimpleObjectTest, SettersWithSideEffects)
{
    // Fractions round up, negative numbers and NaN become 0, and values too large stop at the
    // largest u32. The bounds matter because converting an out-of-range float to an unsigned
    // integer is undefined in C++.
    struct HitPoints {
        float given;
        u32 stored;
    } hitPoints[] = {{7.2f, 8}, {7.0f, 7}, {-3.0f, 0}, {NAN, 0}, {1e20f, 0xFFFFFFFFu}, {INFINITY, 0xFFFFFFFFu}};
    SimpleObjectTemplate* t = simpleTemplate();
    for (const HitPoints& h : hitPoints) {
        SCOPED_TRACE(h.given);
        t->setHitPoints(h.given);
        t->setMaxHitPoints(h.given);
        EXPECT_EQ(t->getHitPoints(), h.stored);
        EXPECT_EQ(t->getMaxHitPoints(), h.stored);
    }

    t->addToCollisionGroup(1);
    t->addToCollisionGroup(4);
    t->addToCollisionGroup(0);
    EXPECT_EQ(t->getCollisionGroups(), 5u);

    // Asking for a reset also makes the object repairable, and withdrawing the request does not
    // undo that.
    t->setResetWhenRemoved(true);
    t->setResetWhenRemoved(false);
    EXPECT_TRUE(t->m_props.canBeRepairedAndDestroyed);

    t->m_props.fadeAtTimeToLiveAfterDeath = false;
    t->setTimeToStartFadeAfterDeath(3.0f);
    EXPECT_TRUE(t->m_props.fadeAtTimeToLiveAfterDeath);

    // The sink setter replaces these values: life becomes 10, the start of the fade 8, and fading
    // is switched on, whatever was there before.
    t->m_props.timeToLiveAfterDeath = 4.0f;
    t->setTimeToStartFadeAfterDeath(1.0f);
    t->m_props.fadeAtTimeToLiveAfterDeath = false;
    t->setSinkInToLandAfterDeathSpeed(0.6f);
    EXPECT_FLOAT_EQ(t->getSinkInToLandAfterDeathSpeed(), 0.6f);
    EXPECT_EQ(t->m_props.timeToLiveAfterDeath, 10.0f);
    EXPECT_EQ(t->getTimeToStartFadeAfterDeath(), 8.0f);
    EXPECT_TRUE(t->m_props.fadeAtTimeToLiveAfterDeath);

    // The grip keeps the low byte, 0x02, of what it is given.
    t->setGrip(0x102);
    EXPECT_EQ(t->getGrip(), 2);

    EXPECT_EQ(t->queryImplementation(CID_SimpleObjectTemplate), t);
    EXPECT_EQ(t->queryImplementation(CID_ObjectTemplate), t);
    EXPECT_EQ(t->queryImplementation(CID_ProjectileTemplate), nullptr);
    EXPECT_NE(t->queryInterface(io::IID_IConsoleSaveable), nullptr);
}

// ---- construction ----------------------------------------------------------------

TEST_F(SimpleObjectTest, ConstructionTakesFlagsAndValuesFromTheTemplate)
{
    // Bits in flagsSet must all be present and bits in flagsClear all absent; a bit in neither is
    // not checked.
    struct Case {
        const char* what;
        std::function<void(SimpleObjectTemplate&)> setup;
        u32 flagsSet;
        u32 flagsClear;
    } cases[] = {
        {"defaults", [](SimpleObjectTemplate&) {}, 0, OFCollision | OFDynamicShadow | OFHasUpdate},
        {"collision and shadow",
         [](SimpleObjectTemplate& t) {
             t.setPhysicsSwitch(PSHasCollisionPhysics, true);
             t.setPhysicsSwitch(PSHasDynamicShadow, true);
         },
         OFCollision | OFDynamicShadow, OFHasUpdate},
        {"starts destroyed", [](SimpleObjectTemplate& t) { t.m_props.destroyed = true; }, OFHasUpdate, 0},
        {"armour", [](SimpleObjectTemplate& t) { t.m_props.hasArmor = true; }, OFHasUpdate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimpleObjectTemplate* t = simpleTemplate();
        t->m_props.material = 12;
        t->m_props.physicsFrequency = 3;
        c.setup(*t);
        SimpleObject* o = create(t);
        EXPECT_EQ(o->m_flags & c.flagsSet, c.flagsSet);
        EXPECT_EQ(o->m_flags & c.flagsClear, 0u);
        EXPECT_EQ(o->getMaterial(), 12);
        EXPECT_EQ(o->getUpdateFrequency(), 3u);
        EXPECT_EQ(o->isDestroyed(), t->m_props.destroyed);
        EXPECT_EQ(o->isCriticallyDamaged(), t->m_props.destroyed);
        EXPECT_EQ(o->getTimeToLive(), 10.0f);
    }
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());

    SimpleObjectTemplate* unbundable = simpleTemplate();
    unbundable->setPhysicsSwitch(PSIsBundable, false);
    // The cleared switch is reported through the debug log; creation itself still runs to the end.
    create(unbundable);
    EXPECT_TRUE(m_debug.contains(c_DTError, "Should not set PhysicsComponent but PhysicsNodeComponent!"));
}

// An AI template manager or weapon template manager with one template,
// whose components count their starts.
struct AiFakes : FakeAIMain,
                 kelv::vh::ai::ITemplateManager<kelv::vh::ai::IAITemplate>,
                 kelv::vh::ai::IAITemplate,
                 kelv::vh::ai::IWeaponTemplate {
    using Face = kelv::vh::ai::IAIComponent;
    // One class answers to both the AI and the weapon interface, and the two counters tell which
    // factory made it. The counter is a reference into the fakes, so a component must not be
    // started after they are gone.
    struct Component
        : kelv::sarn::Component<Bases<Face>, Answers<Itf<Face, IID_IAIObject>, Itf<Face, kelv::vh::ai::IID_IWeapon>>> {
        explicit Component(int& s) : starts(s) {}
        void init() override { ++starts; }
        void setObject(IObject* o) override { object = o; }
        IObject* getObject() override { return object; }
        int& starts;
        IObject* object = nullptr;
    };
    AiFakes()
    {
        kelv::vh::ai::IAIMain::instance = this;
        kelv::vh::ai::aiTemplateManager = this;
    }
    // Clears the weapon manager as well, although the test sets that pointer itself, so no global
    // is left pointing at a local object.
    ~AiFakes() override
    {
        kelv::vh::ai::IAIMain::instance = nullptr;
        kelv::vh::ai::aiTemplateManager = nullptr;
        kelv::vh::ai::weaponTemplateManager = nullptr;
    }
    kelv::vh::ai::IAITemplate* getTemplate(const std::string& name) override
    {
        return name == "soldierAI" ? this : nullptr;
    }
    kelv::vh::ai::IAIComponent* createObject(int, IObject*) override { return new Component(aiStarts); }
    kelv::vh::ai::IWeaponTemplate* weaponNamed(const std::string& name) { return name == "gunAI" ? this : nullptr; }
    kelv::vh::ai::IAIComponent* createWeapon(bool, IObject*) override { return new Component(weaponStarts); }
    int aiStarts = 0;
    int weaponStarts = 0;
};

TEST_F(SimpleObjectTest, AiComponentsOnlyOnAiLevels)
{
    AiFakes ai;
    // A class of its own, because AiFakes already overrides getTemplate with another return type
    // and one class cannot hold both.
    struct Weapons : kelv::vh::ai::ITemplateManager<kelv::vh::ai::IWeaponTemplate> {
        explicit Weapons(AiFakes& f) : fakes(f) {}
        kelv::vh::ai::IWeaponTemplate* getTemplate(const std::string& name) override { return fakes.weaponNamed(name); }
        AiFakes& fakes;
    } weapons(ai);
    kelv::vh::ai::weaponTemplateManager = &weapons;

    SimpleObjectTemplate* soldier = simpleTemplate("soldier");
    soldier->m_props.aiTemplate = "soldierAI";
    SimpleObjectTemplate* gun = simpleTemplate("gun");
    gun->m_props.aiTemplate = "gunAI";
    SimpleObjectTemplate* unknown = simpleTemplate("crate");
    unknown->m_props.aiTemplate = "nothing";

    create(soldier);
    EXPECT_EQ(ai.aiStarts, 0);

    m_game.aiLevel = true;
    SimpleObject* s = create(soldier);
    SimpleObject* g = create(gun);
    // The gun's name is unknown to the AI manager but known to the weapon manager; the crate's is
    // known to neither, and it gets no AI component.
    SimpleObject* u = create(unknown);
    EXPECT_EQ(ai.aiStarts, 1);
    EXPECT_EQ(ai.weaponStarts, 1);
    EXPECT_NE(s->queryComponent(IID_IAIObject, IID_IAIObject), nullptr);
    EXPECT_NE(g->queryComponent(kelv::vh::ai::IID_IWeapon, kelv::vh::ai::IID_IWeapon), nullptr);
    EXPECT_EQ(u->queryComponent(IID_IAIObject, IID_IAIObject), nullptr);

    // Destruction takes the AI parts away.
    s->handleMessage(TemplateMessage(21), nullptr);
    EXPECT_EQ(s->queryComponent(IID_IAIObject, IID_IAIObject), nullptr);
    // Done here rather than left to the fixture, whose destructor runs after the local fakes have
    // gone.
    m_manager->deleteAllRegisteredObjects();
}



// A vehicle that an object spawner may hold, and the spawner.
template <class Face>
class WithFace : public SimpleObject, public Face {
public:
    using SimpleObject::SimpleObject;
    // Calls through either base must end in one count, so both functions are sent to
    // SimpleObject's.
    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    // The interface may sit at another address inside the object, so the cast that adjusts the
    // pointer is needed before it is returned.
    IBase* queryInterface(u32 iid) override
    {
        return iid == c_faceId ? static_cast<Face*>(this) : SimpleObject::queryInterface(iid);
    }
    // Declared here and defined below for each face in use; another face needs a definition of its
    // own or the program will not link.
    static const u32 c_faceId;
};

class HeldVehicle : public WithFace<NullPlayerControlObject> {
public:
    using WithFace::WithFace;
    int getPcoId() override { return 1; }
    bool getObjectSpawnerHolding() override { return holding; }
    int getObjectSpawnerId() override { return spawnerId; }
    // These two fields are the vehicle's half of the link to a spawner; the test fills them in to
    // match.
    bool holding = true;
    int spawnerId = -1;
};

class Spawner : public WithFace<FakeObjectSpawner> {
public:
    using WithFace::WithFace;
};

template <>
const u32 WithFace<NullPlayerControlObject>::c_faceId = IID_IPlayerControlObject;
template <>
const u32 WithFace<FakeObjectSpawner>::c_faceId = kelv::vh::gameobjects::IID_IObjectSpawner;

TEST_F(SimpleObjectTest, AHeldVehicleDoesNotCollideWithItsOwnSpawner)
{
    SimpleObjectTemplate* t = simpleTemplate();
    // Built directly, since the template's createObject would make a plain SimpleObject without
    // the extra interface; init therefore has to be called by hand.
    auto* vehicle = new HeldVehicle(t);
    auto* spawner = new Spawner(t);
    SimpleObject* pad = create(t);
    SimpleObject* stranger = create(t);
    vehicle->init();
    spawner->init();
    spawner->addChild(pad);
    m_manager->addObjectSpawner(spawner);
    // The link is checked from both ends: the vehicle names its spawner by object id, and the
    // spawner names the vehicle it holds.
    vehicle->spawnerId = static_cast<int>(spawner->m_id);
    spawner->holdId = vehicle->m_id;
    FakeArmor* armor = giveArmor(vehicle);
    const Vec3 speed(1.0f, 0.0f, 0.0f), zero(0.0f, 0.0f, 0.0f);

    // A false result drops the contact before the armour hears of it. The pad counts because it
    // hangs below the spawner in the hierarchy.
    EXPECT_FALSE(vehicle->handleCollision(pad, speed, zero, zero, 1, 2));
    EXPECT_FALSE(vehicle->handleCollision(spawner, speed, zero, zero, 1, 2));
    EXPECT_EQ(armor->collisions, 0);
    // Anything else, or a vehicle the spawner no longer holds, collides as usual.
    EXPECT_TRUE(vehicle->handleCollision(stranger, speed, zero, zero, 1, 2));
    // Each of the next two contacts breaks one end of the link while the other stays intact, and
    // either break is enough to restore collisions.
    spawner->holdId = vehicle->m_id + 100;
    EXPECT_TRUE(vehicle->handleCollision(pad, speed, zero, zero, 1, 2));
    spawner->holdId = vehicle->m_id;
    vehicle->holding = false;
    EXPECT_TRUE(vehicle->handleCollision(pad, speed, zero, zero, 1, 2));
    EXPECT_EQ(armor->collisions, 3);
    m_manager->removeObjectSpawner(spawner);
}

// ---- the death life cycle ----------------------------------------------------------

using vhtest::FakeNetworkable;

// Steps the world on a fake clock and notes when the object faded and went.
struct Timeline {
    // In both times -1 stands for an event that did not happen during the run.
    double firstFade = -1;
    double removed = -1;
    std::vector<int> alphas;
};

class DeathTimelineTest : public SimpleObjectTest {
protected:
    static constexpr float c_step = 0.25f; // exact in binary, so the countdown is exact

    // Goes on until the object is gone or the steps run out. The mesh is read after the object may
    // have been deleted, so the caller must hold a reference to it.
    Timeline run(SimpleObject* o, FakeMesh* mesh, int steps)
    {
        Timeline t;
        // Taken before the loop, because o may be a dangling pointer once an update has removed
        // the object.
        const u32 id = o->m_id;
        for (int i = 0; i < steps && t.removed < 0; ++i) {
            m_clock.advance(c_step);
            m_manager->updateObjects(c_step, UFTDefault, 3);
            if (!mesh->alphas.empty() && t.firstFade < 0)
                t.firstFade = m_clock.now();
            if (m_manager->getAllRegisteredObjects().count(id) == 0)
                t.removed = m_clock.now();
        }
        t.alphas = mesh->alphas;
        return t;
    }

    FakeClock m_clock;
};

TEST_F(DeathTimelineTest, ADestroyedObjectIsNoticedCountsDownFadesAndGoes)
{
    SimpleObjectTemplate* t = simpleTemplate();
    t->m_props.destroyed = true;
    SimpleObject* o = create(t);
    FakeMesh* mesh = giveMesh(o);
    mesh->addRef(); // outlives the object
    const Timeline line = run(o, mesh, 100);
    // Noticed at 0.25, counting down from the next step; the fade window opens
    // once less than 2 s are left (8.5), and the object goes one step after
    // its time ran out.
    EXPECT_EQ(line.firstFade, 8.5);
    EXPECT_EQ(line.removed, 10.5);
    // The steps from 8.5 to 10.0 fade, with 1.75 down to 0.25 seconds left. At 8.25 exactly 2 are
    // left, which is not yet inside the window, and at 10.25 the time is zero and no alpha is set.
    ASSERT_EQ(line.alphas.size(), 7u);
    EXPECT_EQ(line.alphas.front(), 223); // 1.75 / 2 of opaque
    // A remainder of 0.25 / 2 of 255 is 31.875, cut to 31.
    EXPECT_EQ(line.alphas.back(), 31);
    EXPECT_TRUE(std::is_sorted(line.alphas.rbegin(), line.alphas.rend()));
    ASSERT_EQ(m_game.destroyed.size(), 1u);
    mesh->release();
}

TEST_F(DeathTimelineTest, VariantsOfTheLifeCycle)
{
    struct Case {
        const char* what;
        std::function<void(SimpleObjectTemplate&)> setup;
        bool armour;
        double removed; // -1: still there after 60 s
        std::size_t alphas;
    } cases[] = {
        {"no fading", [](SimpleObjectTemplate& t) { t.m_props.fadeAtTimeToLiveAfterDeath = false; }, false, 10.5, 0},
        {"stays destroyed", [](SimpleObjectTemplate& t) { t.m_props.stayAsDestroyed = true; }, false, -1, 0},
        {"short life, long fade",
         [](SimpleObjectTemplate& t) {
             // Noticed at 0.25, the object has 0.75, 0.5 and 0.25 seconds left on the next three
             // steps, giving three alphas; the time is out at 1.25 and it goes at 1.5.
             t.m_props.timeToLiveAfterDeath = 1.0f;
             t.setTimeToStartFadeAfterDeath(0.0f);
         },
         false, 1.5, 3},
        // Nothing to repair: the time stays run out and the next step removes it.
        {"reset without armour", [](SimpleObjectTemplate& t) { t.setResetWhenRemoved(true); }, false, 10.75, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_clock.set(0.0);
        SimpleObjectTemplate* t = simpleTemplate();
        t->m_props.destroyed = true;
        c.setup(*t);
        SimpleObject* o = create(t);
        FakeMesh* mesh = giveMesh(o);
        mesh->addRef();
        const Timeline line = run(o, mesh, 240);
        EXPECT_EQ(line.removed, c.removed);
        EXPECT_EQ(line.alphas.size(), c.alphas);
        mesh->release();
        // The case that stays destroyed leaves its object behind, and it must not be updated along
        // with the next one.
        m_manager->deleteAllRegisteredObjects();
    }
}

TEST_F(DeathTimelineTest, ResetRepairsTheArmourAndWaitsForTheNextDestruction)
{
    SimpleObjectTemplate* t = simpleTemplate();
    t->m_props.destroyed = true;
    t->setResetWhenRemoved(true);
    SimpleObject* o = create(t);
    FakeArmor* armor = giveArmor(o);
    FakeMesh* mesh = giveMesh(o);
    mesh->addRef();
    // The 42 steps end at 10.5, the step that would have removed the object; with an armour to
    // repair, it is restored instead.
    EXPECT_EQ(run(o, mesh, 42).removed, -1);
    EXPECT_FALSE(o->isDestroyed());
    EXPECT_FALSE(o->isCriticallyDamaged());
    EXPECT_FALSE(o->isDeathNoticed());
    EXPECT_EQ(armor->hitPoints, static_cast<float>(armor->maxHitPoints));
    EXPECT_EQ(o->getTimeToLive(), 10.0f);
    // Whole again: further steps change nothing.
    const std::size_t faded = mesh->alphas.size();
    run(o, mesh, 100);
    EXPECT_EQ(o->getTimeToLive(), 10.0f);
    EXPECT_EQ(mesh->alphas.size(), faded);
    // Destroyed again by its armour: the cycle starts over.
    o->handleMessage(TemplateMessage(21), nullptr);
    EXPECT_TRUE(o->isDestroyed());
    // The first update notices the destruction and the second takes off 0.25, hence 9.75.
    m_manager->updateObjects(c_step, UFTDefault, 3);
    m_manager->updateObjects(c_step, UFTDefault, 3);
    EXPECT_EQ(o->getTimeToLive(), 9.75f);
    mesh->release();
}

TEST_F(DeathTimelineTest, WhatHoldsTheCountdownBack)
{
    SimpleObjectTemplate* t = simpleTemplate();
    t->m_props.destroyed = true;
    SimpleObject* parent = create(t);
    SimpleObject* child = create(t);
    parent->addChild(child);
    SimpleObject* busy = create(t);
    giveArmor(busy)->keepUpdating = false;
    SimpleObject* replicated = create(t);
    auto* networkable = new FakeNetworkable;
    replicated->setComponent(io::IID_INetworkable, networkable);
    networkable->release();
    // Off the server a replicated object notices its death but leaves the countdown alone. Objects
    // without a networkable are not affected, as the parent shows.
    m_game.isServer = false;
    for (int i = 0; i < 8; ++i)
        m_manager->updateObjects(c_step, UFTDefault, 3);
    // A step of a pass with bit 4 does nothing at all.
    parent->handleUpdate(c_step, 4);
    // Eight updates, one to notice and seven to count 0.25 each, take 1.75 from 10. The extra pass
    // would otherwise have made it 8.
    EXPECT_EQ(parent->getTimeToLive(), 8.25f);
    EXPECT_EQ(child->getTimeToLive(), 10.0f);
    EXPECT_FALSE(child->isDeathNoticed());
    EXPECT_EQ(busy->getTimeToLive(), 10.0f);
    EXPECT_TRUE(replicated->isDeathNoticed());
    EXPECT_EQ(replicated->getTimeToLive(), 10.0f);
}

// ---- collisions, damage and messages ------------------------------------------------

TEST_F(SimpleObjectTest, CollisionsReachTheArmourAndTheGame)
{
    SimpleObjectTemplate* t = simpleTemplate();
    ProjectileTemplate* shell = simpleTemplate<ProjectileTemplate>("shell");
    SimpleObject* tank = create(t);
    SimpleObject* other = create(t);
    SimpleObject* projectile = create(shell);
    SimpleObject* projectile2 = create(shell);
    FakeArmor* armor = giveArmor(tank);
    tank->setAbsolutePosition(Pos3(1.0f, 7.5f, 2.0f));
    const Vec3 speed(1.0f, 0.0f, 0.0f), zero(0.0f, 0.0f, 0.0f);

    // Material 99 hands the object to the game's damage, and nothing else.
    EXPECT_TRUE(tank->handleCollision(other, speed, zero, zero, 3, 99));
    EXPECT_TRUE(projectile->handleCollision(other, speed, zero, zero, 3, 99));
    ASSERT_EQ(m_game.damages.size(), 2u);
    EXPECT_EQ(m_game.damages[0].second, 1e10f);
    // Index 37 on either side, and projectiles hitting each other, change nothing.
    tank->handleCollision(other, speed, zero, zero, 37, 1);
    tank->handleCollision(other, speed, zero, zero, 1, 37);
    // From the tank's side a contact with a projectile is skipped too; the projectile reports a
    // hit through its own collision.
    tank->handleCollision(projectile, speed, zero, zero, 1, 2);
    projectile2->handleCollision(projectile, speed, zero, zero, 1, 2);
    EXPECT_EQ(armor->collisions, 0);
    EXPECT_TRUE(m_game.collisions.empty());

    // A contact reaches the game once per pair, indexes swapped.
    tank->handleCollision(other, speed, zero, zero, 4, 5);
    tank->handleCollision(other, speed, zero, zero, 4, 6);
    // The armour hears of both contacts although the game hears of one, and it keeps the material
    // of the second, 6.
    EXPECT_EQ(armor->collisions, 2);
    EXPECT_EQ(armor->lastMaterial, 6);
    EXPECT_EQ(armor->lastHeight, 7.5f);
    ASSERT_EQ(m_game.collisions.size(), 1u);
    EXPECT_EQ(m_game.collisions[0].a, other);
    EXPECT_EQ(m_game.collisions[0].b, tank);
    EXPECT_EQ(m_game.collisions[0].first, 5);
    EXPECT_EQ(m_game.collisions[0].second, 4);
    EXPECT_FALSE(tank->isDeathNoticed());
    armor->destroyed = true;
    // Without another object the contact is with the terrain. A contact that finds the armour
    // destroyed makes the tank notice its death at once, with no update needed.
    tank->handleCollision(nullptr, speed, zero, zero, 4, 5);
    EXPECT_TRUE(tank->isDeathNoticed());

    // A projectile without armour goes to the game's projectile handling.
    m_game.collisions.clear();
    projectile->handleCollision(other, speed, zero, zero, 8, 9);
    ASSERT_EQ(m_game.collisions.size(), 1u);
    EXPECT_TRUE(m_game.collisions[0].projectile);
    EXPECT_EQ(m_game.collisions[0].a, projectile);
    EXPECT_EQ(m_game.collisions[0].first, 8);

    // A broken speed is reported and the contact skipped.
    m_game.collisions.clear();
    // NaN would spread through any damage worked out from the speed; the call still returns true.
    EXPECT_TRUE(projectile->handleCollision(nullptr, Vec3(NAN, 0.0f, 0.0f), zero, zero, 8, 9));
    EXPECT_TRUE(m_game.collisions.empty());
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "speed:nan/0/0 other: terrain me:shell"));
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

TEST_F(SimpleObjectTest, DamageAndMessagesFindTheNearestArmourUpTheHierarchy)
{
    SimpleObjectTemplate* t = simpleTemplate();
    t->setPhysicsSwitch(PSHasCollisionPhysics, true);
    t->m_props.noCollisionAsDestroyed = true;
    SimpleObject* hull = create(t);
    SimpleObject* turret = create(t);
    SimpleObject* barrel = create(t);
    hull->addChild(turret);
    turret->addChild(barrel);
    FakeArmor* armor = giveArmor(hull);

    // A positive amount goes to the armour as damage; zero and negative amounts go to healing with
    // the sign turned, so -5 heals 5. The expected values build on the rows before.
    struct Damage {
        float amount;
        float damaged;
        std::vector<float> healed;
    } damages[] = {{3.0f, 3.0f, {}}, {-5.0f, 3.0f, {5.0f}}, {0.0f, 3.0f, {5.0f, 0.0f}}};
    for (const Damage& d : damages) {
        barrel->handleDamage(d.amount);
        EXPECT_EQ(armor->damaged, d.damaged);
        EXPECT_EQ(armor->healed, d.healed);
    }

    // Message 20 sets the critical state alone, 21 adds the destroyed state and, with
    // noCollisionAsDestroyed set, takes the collision flag away, 19 clears both states, and 22
    // does not destroy.
    barrel->handleMessage(TemplateMessage(20), nullptr);
    EXPECT_TRUE(barrel->isCriticallyDamaged());
    EXPECT_FALSE(barrel->isDestroyed());
    barrel->handleMessage(TemplateMessage(21), nullptr);
    EXPECT_TRUE(barrel->isDestroyed());
    EXPECT_TRUE(barrel->isCriticallyDamaged()); // 21 leaves it
    EXPECT_EQ(barrel->m_flags & OFCollision, 0u);
    barrel->handleMessage(TemplateMessage(19), nullptr);
    EXPECT_FALSE(barrel->isDestroyed());
    EXPECT_FALSE(barrel->isCriticallyDamaged());
    barrel->handleMessage(TemplateMessage(22), nullptr);
    EXPECT_FALSE(barrel->isDestroyed());

    // An armour that is not sending messages is not heard.
    armor->sending = false;
    turret->handleMessage(TemplateMessage(21), nullptr);
    EXPECT_FALSE(turret->isDestroyed());
    // The collision flag is still there, so the message was dropped before it could have that
    // effect.
    EXPECT_NE(turret->m_flags & OFCollision, 0u);

    // Without any armour nothing happens.
    SimpleObject* crate = create(t);
    // The search for an armour runs out at the top of the hierarchy and both calls end quietly.
    crate->handleDamage(4.0f);
    crate->handleMessage(TemplateMessage(21), nullptr);
    EXPECT_FALSE(crate->isDestroyed());
}

} // namespace
} // namespace vhtest::world
