#include <cmath>
#include <functional>

#include "ai/IAIMain.h"
#include "ai/IAITemplates.h"
#include "base/WorldPref.h"
#include "support/FakeClock.h"
#include "support/GameFakes.h"
#include "world/WorldFixture.h"
#include "world/templ/SimpleObject.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace vhtest::world {
namespace {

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

    static FakeArmor* giveArmor(IObject* o)
    {
        auto* armor = new FakeArmor;
        o->setComponent(kelv::vh::rules::IID_IArmor, armor);
        armor->release();
        return armor;
    }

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
             t.m_props.hpLostWhileCriticalDamage = 0.1f / g_simulationFps;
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
             t.m_props.mass = 1234.5678f;
             t.m_props.inertiaModifier = Vec3(1.0f, 2.0f, 1.0f);
         },
         "ObjectTemplate.mass 1234.57\nObjectTemplate.inertiaModifier 1/2/1\n"},
        {"switches in their order",
         [](SimpleObjectTemplate& t) {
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
             t.setGrip(2);
             t.m_props.aiTemplate = "tankAI";
             t.m_props.explosionRadius = 20.0f;
             t.m_props.explosionMaterial = 7;
             t.m_props.explosionForceMax = 0.25f;
         },
         "ObjectTemplate.grip c_PGFRollGrip\nObjectTemplate.aiTemplate tankAI\n"
         "ObjectTemplate.explosionRadius 20\nObjectTemplate.explosionMaterial 7\n"
         "ObjectTemplate.explosionForceMax 0.25\n"},
        {"a grip without a name", [](SimpleObjectTemplate& t) { t.setGrip(16); },
         "ObjectTemplate.grip c_PGFContactGrip\n"},
        {"never written",
         [](SimpleObjectTemplate& t) {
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

    t->setResetWhenRemoved(true);
    t->setResetWhenRemoved(false);
    EXPECT_TRUE(t->m_props.canBeRepairedAndDestroyed);

    t->m_props.fadeAtTimeToLiveAfterDeath = false;
    t->setTimeToStartFadeAfterDeath(3.0f);
    EXPECT_TRUE(t->m_props.fadeAtTimeToLiveAfterDeath);

    t->m_props.timeToLiveAfterDeath = 4.0f;
    t->setTimeToStartFadeAfterDeath(1.0f);
    t->m_props.fadeAtTimeToLiveAfterDeath = false;
    t->setSinkInToLandAfterDeathSpeed(0.6f);
    EXPECT_FLOAT_EQ(t->getSinkInToLandAfterDeathSpeed(), 0.6f);
    EXPECT_EQ(t->m_props.timeToLiveAfterDeath, 10.0f);
    EXPECT_EQ(t->getTimeToStartFadeAfterDeath(), 8.0f);
    EXPECT_TRUE(t->m_props.fadeAtTimeToLiveAfterDeath);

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
    create(unbundable);
    EXPECT_TRUE(m_debug.contains(c_DTError, "Should not set PhysicsComponent but PhysicsNodeComponent!"));
}

// An AI template manager or weapon template manager with one template,
// whose components count their starts.
struct AiFakes : kelv::vh::ai::IAIMain,
                 kelv::vh::ai::ITemplateManager<kelv::vh::ai::IAITemplate>,
                 kelv::vh::ai::IAITemplate,
                 kelv::vh::ai::IWeaponTemplate {
    using Face = kelv::vh::ai::IAIComponent;
    struct Component
        : kelv::sarn::Component<Bases<Face>, Answers<Itf<Face, IID_IAIObject>, Itf<Face, kelv::vh::ai::IID_IWeapon>>> {
        explicit Component(int& s) : starts(s) {}
        void init() override { ++starts; }
        int& starts;
    };
    AiFakes()
    {
        kelv::vh::ai::IAIMain::instance = this;
        kelv::vh::ai::aiTemplateManager = this;
    }
    ~AiFakes() override
    {
        kelv::vh::ai::IAIMain::instance = nullptr;
        kelv::vh::ai::aiTemplateManager = nullptr;
        kelv::vh::ai::weaponTemplateManager = nullptr;
    }
    bool isInitialised() const override { return true; }
    void updateAIObject(IBase*) override {}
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
    SimpleObject* u = create(unknown);
    EXPECT_EQ(ai.aiStarts, 1);
    EXPECT_EQ(ai.weaponStarts, 1);
    EXPECT_NE(s->queryComponent(IID_IAIObject, IID_IAIObject), nullptr);
    EXPECT_NE(g->queryComponent(kelv::vh::ai::IID_IWeapon, kelv::vh::ai::IID_IWeapon), nullptr);
    EXPECT_EQ(u->queryComponent(IID_IAIObject, IID_IAIObject), nullptr);

    // Destruction takes the AI parts away.
    s->handleMessage(TemplateMessage(21), nullptr);
    EXPECT_EQ(s->queryComponent(IID_IAIObject, IID_IAIObject), nullptr);
    m_manager->deleteAllRegisteredObjects();
}

} // namespace
} // namespace vhtest::world
