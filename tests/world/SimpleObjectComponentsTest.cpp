/*
 * Checks which physics node, response physics and armour a simple object receives from its
 * template, and how they are taken away again. Tests set switches and properties on a template,
 * create an object from it, and read the attached components back as fakes that record what they
 * were given. Managers and memory pools are reached through global pointers, which one test sets
 * to null to see the failures reported. Live counts and reference counts show whether components
 * are freed exactly once.
 */
#include <string>
#include <utility>
#include <vector>

#include "base/math/VectorText.h"
#include "world/IArmor.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"
#include "support/FakePhysicsWorld.h"
#include "support/FakeResponsePhysics.h"
#include "world/WorldFixture.h"
#include "world/templ/SimpleObject.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace vhtest::world {
namespace {

using physics::PhysicsNodeClass;
using physics::ResponsePhysicsClass;

class ComponentsTest : public WorldTest {
protected:
    ~ComponentsTest() override
    {
        // Objects go before the templates they were made from, so that an object's teardown can
        // still use its template.
        m_manager->deleteAllRegisteredObjects();
        for (SimpleObjectTemplate* t : m_simpleTemplates)
            t->release();
    }

    // The fixture keeps the creation reference and gives it up in its destructor, so tests must
    // not release the template themselves.
    SimpleObjectTemplate* simpleTemplate()
    {
        auto* t = new SimpleObjectTemplate;
        t->setName("tank");
        m_simpleTemplates.push_back(t);
        return t;
    }

    static SimpleObject* create(SimpleObjectTemplate* t)
    {
        auto* o = static_cast<SimpleObject*>(t->createObject());
        o->init();
        return o;
    }

    // The unchecked cast relies on the nodes being fakes; a missing node comes back as null.
    static FakePhysicsNode* nodeOf(IObject* o) { return static_cast<FakePhysicsNode*>(o->m_physicsNode); }
    static FakeResponsePhysics* responseOf(IObject* o)
    {
        return static_cast<FakeResponsePhysics*>(o->m_responsePhysics);
    }
    static FakeArmor* armorOf(IObject* o)
    {
        return static_cast<FakeArmor*>(o->queryComponent(kelv::vh::rules::IID_IArmor, kelv::vh::rules::IID_IArmor));
    }

    // The template names of a level's effects.
    static std::vector<std::string> effectNames(const DamageEffects& record)
    {
        std::vector<std::string> names;
        for (u32 id : record.effectTemplateIds)
            if (const IObjectTemplate* t = objectTemplateManager->getTemplate(id))
                names.push_back(t->getName());
        return names;
    }

    std::vector<SimpleObjectTemplate*> m_simpleTemplates;
};

TEST_F(ComponentsTest, ThePhysicsSwitchesChooseTheNodeAndTheResponse)
{
    // A still object gets a static node whatever the point switch says, yet that switch still
    // selects its response. A mobile object takes node and response of the same kind.
    struct Case {
        bool mobile;
        bool point;
        PhysicsNodeClass node;
        ResponsePhysicsClass response;
    } cases[] = {
        {false, false, PhysicsNodeClass::Static, ResponsePhysicsClass::Static},
        {false, true, PhysicsNodeClass::Static, ResponsePhysicsClass::Point},
        {true, false, PhysicsNodeClass::Full, ResponsePhysicsClass::Full},
        {true, true, PhysicsNodeClass::Point, ResponsePhysicsClass::Point},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mobile ? "mobile" : "still") + (c.point ? " point" : ""));
        SimpleObjectTemplate* t = simpleTemplate();
        t->setPhysicsSwitch(PSHasMobilePhysics, c.mobile);
        t->setPhysicsSwitch(PSHasPointPhysics, c.point);
        t->m_props.drag = 0.5f;
        t->m_props.dragOffset = Vec3(1.0f, 2.0f, 3.0f);
        t->m_props.mass = 1200.0f;
        t->m_props.centerOfMassOffset = Vec3(0.0f, -0.5f, 0.25f);
        t->m_props.inertiaModifier = Vec3(2.0f, 1.0f, 0.5f);
        t->setGrip(c_PGFRollGrip);
        // Groups are merged by bits, 0x5 with 0x40 giving 0x45.
        t->addToCollisionGroup(0x5);
        t->addToCollisionGroup(0x40);
        SimpleObject* o = create(t);

        FakePhysicsNode* node = nodeOf(o);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->kind, c.node);
        EXPECT_EQ(node->object, o);
        EXPECT_EQ((o->m_flags & OFPhysics) != 0, c.mobile);
        EXPECT_EQ(FakePhysicsWorld::holds(m_physics.simulated, static_cast<physics::IPhysicsNode*>(node)),
                  c.mobile);
        // A static node is handed nothing beyond its object.
        EXPECT_EQ(node->mass, c.mobile ? 1200.0f : -1.0f);
        EXPECT_EQ(node->drag, c.mobile ? 0.5f : -1.0f);
        EXPECT_EQ(node->dragOffset, c.mobile ? Vec3(1.0f, 2.0f, 3.0f) : Vec3(-1.0f, -1.0f, -1.0f));
        EXPECT_EQ(node->inertiaModifier, c.mobile ? Vec3(2.0f, 1.0f, 0.5f) : Vec3(-1.0f, -1.0f, -1.0f));
        // A point node receives mass, drag and inertia but no centre of mass; that goes to the
        // full node alone.
        EXPECT_EQ(node->centerOfMassSet, c.node == PhysicsNodeClass::Full);
        if (node->centerOfMassSet) {
            EXPECT_EQ(node->centerOfMassOffset, Vec3(0.0f, -0.5f, 0.25f));
        }

        FakeResponsePhysics* response = responseOf(o);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->kind, c.response);
        EXPECT_EQ(response->object, o);
        EXPECT_EQ(response->grip, c_PGFRollGrip);
        EXPECT_EQ(response->groups, 0x45u);
        EXPECT_TRUE(FakePhysicsWorld::holds(m_physics.colliding, static_cast<IObject*>(o)));
    }
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());

    // Destruction takes every node and response out of the managers and frees it.
    m_manager->deleteAllRegisteredObjects();
    EXPECT_TRUE(m_physics.simulated.empty());
    EXPECT_TRUE(m_physics.colliding.empty());
    EXPECT_EQ(m_physics.liveNodes, 0);
    EXPECT_EQ(m_physics.liveResponses, 0);
}

TEST_F(ComponentsTest, RemovalGivesBackTheCreationReferenceOnce)
{
    SimpleObjectTemplate* t = simpleTemplate();
    t->setPhysicsSwitch(PSHasMobilePhysics, true);
    SimpleObject* o = create(t);
    EXPECT_EQ(nodeOf(o)->getRefCount(), 2u); // the object's and the creation reference
    EXPECT_EQ(responseOf(o)->getRefCount(), 2u);

    // Each removal gives back both references and clears the object's pointer. The cleared pointer
    // is what lets the later destruction pass over the component instead of releasing it a second
    // time.
    t->removeResponsePhysicsComponent(o);
    t->removePhysicsNodeComponent(o);
    EXPECT_EQ(o->m_physicsNode, nullptr);
    EXPECT_EQ(o->m_responsePhysics, nullptr);
    EXPECT_EQ(m_physics.liveNodes, 0);
    EXPECT_EQ(m_physics.liveResponses, 0);
    EXPECT_TRUE(m_physics.simulated.empty());
    EXPECT_TRUE(m_physics.colliding.empty());
    // Destruction removes again: nothing is left to remove or release.
    m_manager->deleteAllRegisteredObjects();
    EXPECT_EQ(m_physics.liveNodes, 0);
}

TEST_F(ComponentsTest, SimpleObjectsLinkIntoHierarchiesThroughTheirNodes)
{
    SimpleObjectTemplate* t = simpleTemplate();
    t->setPhysicsSwitch(PSHasMobilePhysics, true);
    SimpleObject* hull = create(t);
    SimpleObject* turret = create(t);
    hull->addChild(turret);
    // Adding the child links the nodes as well as the objects, and it withdraws the turret,
    // registered for collisions when it was created, from the resolved set.
    EXPECT_EQ(nodeOf(turret)->parent, hull->m_physicsNode);
    // Only the root of a hierarchy has its collisions resolved.
    EXPECT_FALSE(FakePhysicsWorld::holds(m_physics.colliding, static_cast<IObject*>(turret)));
    EXPECT_TRUE(FakePhysicsWorld::holds(m_physics.colliding, static_cast<IObject*>(hull)));
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

TEST_F(ComponentsTest, MissingManagersAndPoolsAreReported)
{
    SimpleObjectTemplate* mobile = simpleTemplate();
    mobile->setPhysicsSwitch(PSHasMobilePhysics, true);
    SimpleObjectTemplate* still = simpleTemplate();
    still->m_props.hasArmor = true;

    // The managers go missing one after the other, so that the still object can show that it does
    // without the node manager.
    physics::physicsNodeManager = nullptr;
    create(still); // a static node needs no node manager
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());

    // A missing manager costs the registration, not the component: node and response are still
    // attached, the flag is still set, and one error is logged for each manager.
    physics::responsePhysicsManager = nullptr;
    SimpleObject* unregistered = create(mobile);
    EXPECT_EQ(m_debug.texts(c_DTError),
              (std::vector<std::string>{"No physicsNodeManager allocated.", "No responsePhysicsManager allocated."}));
    // Attached all the same, and freed with the object.
    EXPECT_NE(unregistered->m_physicsNode, nullptr);
    EXPECT_NE(unregistered->m_responsePhysics, nullptr);
    EXPECT_NE(unregistered->m_flags & OFPhysics, 0u);

    m_debug.clear();
    // A missing pool means there is no component at all. The still object wants a node, a response
    // and an armour, hence three equal errors, and its creation goes on after each.
    physics::physicsComponentPools = nullptr;
    kelv::vh::rules::armorMemoryPool = nullptr;
    SimpleObject* bare = create(still);
    EXPECT_EQ(m_debug.texts(c_DTError), (std::vector<std::string>{"mem err", "mem err", "mem err"}));
    EXPECT_EQ(bare->m_physicsNode, nullptr);
    EXPECT_EQ(bare->m_responsePhysics, nullptr);
    EXPECT_EQ(armorOf(bare), nullptr);

    // The managers are still null here, so freeing the attached components must not depend on
    // them.
    m_manager->deleteAllRegisteredObjects();
    EXPECT_EQ(m_physics.liveNodes, 0);
    EXPECT_EQ(m_physics.liveResponses, 0);
}

TEST_F(ComponentsTest, TheArmourTakesTheTemplateSettingsAndTheSharedEffects)
{
    SimpleObjectTemplate* t = simpleTemplate();
    SimpleObjectProperties& p = t->m_props;
    p.hasArmor = true;
    t->setHitPoints(40.0f);
    // As a float this literal is 4294967296, one more than a u32 can hold. The setter stops at
    // 4294967295, and turning that back into a float rounds up to the literal's value again, so
    // the armour reports a match.
    t->setMaxHitPoints(4294967295.0f);
    p.damageMod = 2.0f;
    p.damageFromWater = true;
    p.speedMod = 0.5f;
    p.criticalDamage = 12.0f;
    p.angleMod = 0.25f;
    p.explosionRadius = 7.0f;
    p.explosionMaterial = 66;
    p.explosionDamage = 30.0f;
    p.explosionForce = 80.0f;
    p.explosionForceMod = 1.5f;
    p.explosionForceMax = 90.0f;
    p.hpLostWhileCriticalDamage = 3.0f;
    p.hpLostWhileUpSideDown = 4.0f;
    p.hpLostWhileDamageFromWater = 5.0f;
    p.canBeRepairedAndDestroyed = true;
    p.waterDamageDelay = 6.0f;
    p.hpLostWhileDamageFromDeepWater = 7.5f;
    p.damageFromDeepWater = true;
    p.deepWaterLevel = -2.0f;
    p.deepWaterDamageDelay = 0.75f;
    SimpleObject* o = create(t);

    FakeArmor* armor = armorOf(o);
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(armor->initialisedWith, o);
    // The fake keeps its settings as a list, so the order in which they are applied is compared
    // along with the values; switches show up as 1.
    const std::vector<std::pair<std::string, float>> expected = {
        {"maxHitPoints", 4294967295.0f},
        {"hitPoints", 40.0f},
        {"damageMod", 2.0f},
        {"damageFromWater", 1.0f},
        {"speedMod", 0.5f},
        {"criticalDamage", 12.0f},
        {"angleMod", 0.25f},
        {"explosionRadius", 7.0f},
        {"explosionMaterial", 66.0f},
        {"explosionDamage", 30.0f},
        {"explosionForce", 80.0f},
        {"explosionForceMod", 1.5f},
        {"explosionForceMax", 90.0f},
        {"hpLostWhileCriticalDamage", 3.0f},
        {"hpLostWhileUpSideDown", 4.0f},
        {"hpLostWhileDamageFromWater", 5.0f},
        {"canBeRepairedAndDestroyed", 1.0f},
        {"waterDamageDelay", 6.0f},
        {"hpLostWhileDamageFromDeepWater", 7.5f},
        {"damageFromDeepWater", 1.0f},
        {"deepWaterLevel", -2.0f},
        {"deepWaterDamageDelay", 0.75f},
    };
    EXPECT_EQ(armor->settings, expected);
    // Unlike a physics node or response, which keeps its creation reference beside the object's,
    // an armour is left with one.
    EXPECT_EQ(armor->getRefCount(), 1u); // the object holds the only reference
    // Every armour of the template reads the template's own map.
    EXPECT_EQ(armor->effects, &t->getDamageEffects());
    EXPECT_EQ(armorOf(create(t))->effects, &t->getDamageEffects());

    t->removeArmorComponent(o);
    EXPECT_EQ(armorOf(o), nullptr);
    t->removeArmorComponent(o); // nothing left to detach
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

TEST_F(ComponentsTest, ArmourEffectsResolveIntoLevelsOnceForTheTemplate)
{
    for (const char* name : {"smokeA", "smokeB", "fireC"})
        m_templates->createTemplate("SimpleObject", name);
    SimpleObjectTemplate* t = simpleTemplate();
    t->m_props.hasArmor = true;
    // Level 2 collects two effects in the order given, and FIREC finds fireC because case is
    // ignored. Level 9 names no known template and leaves no level behind.
    t->addArmorEffect(2, "smokeA", Vec3(0.0f, 1.0f, 0.0f));
    t->addArmorEffect(5, "FIREC", Vec3(0.0f, 3.0f, 0.0f));
    t->addArmorEffect(2, "smokeB", Vec3(0.0f, 2.0f, 0.0f));
    t->addArmorEffect(7, "NONE", Vec3(0.0f, 0.0f, 0.0f));
    t->addArmorEffect(7, "none", Vec3(0.0f, 0.0f, 0.0f));
    t->addArmorEffect(7, "smokeA", Vec3(0.0f, 0.0f, 0.0f)); // a real effect after "none" still counts
    t->addArmorEffect(8, "none", Vec3(0.0f, 0.0f, 0.0f));
    t->addArmorEffect(9, "noSuchEffect", Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(t->getDamageEffects().empty()); // nothing resolves before the first armour

    create(t);
    // A reference to the live map, so the check for level 3 further down sees whatever a later
    // armour might add.
    const DamageEffectsMap& levels = t->getDamageEffects();
    std::vector<int> keys;
    for (const auto& [level, record] : levels)
        keys.push_back(level);
    EXPECT_EQ(keys, (std::vector<int>{2, 5, 7, 8}));
    ASSERT_TRUE(levels.at(2) && levels.at(5) && levels.at(7));
    EXPECT_EQ(effectNames(*levels.at(2)), (std::vector<std::string>{"smokeA", "smokeB"}));
    EXPECT_EQ(levels.at(2)->effectPositions, (std::vector<Vec3>{Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 2.0f, 0.0f)}));
    EXPECT_EQ(effectNames(*levels.at(5)), (std::vector<std::string>{"fireC"}));
    EXPECT_EQ(effectNames(*levels.at(7)), (std::vector<std::string>{"smokeA"}));
    // A level with nothing but "none" exists with a null record, which is different from a level
    // that is absent; a reader has to test the pointer.
    EXPECT_EQ(levels.at(8), nullptr);

    // Later effects are written back but never reach the armours.
    t->addArmorEffect(3, "fireC", Vec3(1.0f, 0.0f, 0.0f));
    // The first armour settled the map, so a second object does not resolve the list again. The
    // script is written from the effects as they were added, which is why the new line still
    // appears.
    create(t);
    EXPECT_EQ(levels.count(3), 0u);
    EXPECT_NE(scriptOf(t).find("ObjectTemplate.addArmorEffect 3 fireC 1/0/0\n"), std::string::npos);
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

} // namespace
} // namespace vhtest::world
