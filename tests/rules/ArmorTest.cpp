// The armour's hit points and states, its damage over time, its damage
// effects and its collision list, on an owner that records its messages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/DistCompareLodSelector2.h"
#include "effects/PathLodSelector.h"
#include "rules/Armor.h"
#include "support/FakeGamePlayer.h"
#include "support/FakeNetworkable.h"
#include "support/FakeVHSoldier.h"
#include "support/FakeLodObject.h"
#include "world/player/PlayerManager.h"
#include "support/FakeTerrain.h"
#include "support/FakeGame.h"
#include "world/WorldFixture.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using kelv::vh::rules::Armor;

// Keeps the number of each message it gets, in order. The tests below see 19 when the armour is
// sound again, 20 when it turns critical and 21 when it is destroyed.
class Owner : public PlayerObject {
public:
    Owner() : PlayerObject(nullptr) {}
    void handleMessage(TemplateMessage message, IPlayer*) override { messages.push_back(int(message)); }
    std::vector<int> messages;
};

// An owner that is also a soldier, for the soldier's own water rule.
class SoldierOwner : public Owner, public vhtest::FakeVHSoldier {
public:
    // Both bases declare the reference counting, so it is sent to Owner and the object has a
    // single count whichever interface it is held by.
    u32 addRef() override { return Owner::addRef(); }
    u32 release() override { return Owner::release(); }
    IBase* queryInterface(u32 iid) override
    {
        // The soldier interface is answered here with the matching base pointer, which need not
        // have the same address as the object. All other ids go to Owner.
        if (iid == kelv::vh::gameobjects::IID_IVHSoldier)
            return static_cast<vhtest::FakeVHSoldier*>(this);
        return Owner::queryInterface(iid);
    }
};

class ArmorTest : public vhtest::world::WorldTest {
protected:
    ArmorTest()
    {
        // The armour's memory is set up before the first Armor is made, and the game and host
        // globals are in place before it is initialised.
        Armor::initMemory();
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        kelv::vh::rules::armorHost = &m_game;
        m_owner = new Owner;
        m_armor = new Armor(m_effects);
        m_armor->init(m_owner);
    }
    ~ArmorTest() override
    {
        // The order matters: the armour goes while its owner still exists, then the world's
        // objects, and the armour's memory is closed last. The globals are cleared so that the
        // next test does not find pointers to this fixture.
        m_armor->release();
        // The owners and their effects go with the world's objects.
        m_manager->deleteAllRegisteredObjects();
        kelv::vh::game = nullptr;
        kelv::vh::rules::armorHost = nullptr;
        collision::terrainBase = nullptr;
        Armor::closeMemory();
    }

    // Adds a level showing one effect of the test template.
    void addLevel(int level)
    {
        // The armour refers to m_effects and does not copy it, so a level added after the armour
        // was made is still found.
        auto set = std::make_unique<DamageEffects>();
        set->effectTemplateIds.push_back(m_template->getId());
        set->effectPositions.push_back(Vec3(0.0f, 1.0f, 0.0f));
        m_effects[level] = std::move(set);
    }

    // Children can be attached only to objects with a physics node.
    static void giveNode(IObject* o)
    {
        auto* node = new vhtest::FakePhysicsNode;
        o->setComponent(IID_IPhysicsNode, node);
        node->release();
    }

    // Counts the owner's children without those marked as destroyed, as these may still hang in
    // the list until they are removed.
    int liveChildren() const
    {
        int n = 0;
        for (IObject* c = m_owner->getChild(); c; c = c->m_nextSibling)
            n += c->isObjectDestroyed() ? 0 : 1;
        return n;
    }

    vhtest::FakeGame m_game;
    DamageEffectsMap m_effects;
    Owner* m_owner = nullptr;
    Armor* m_armor = nullptr;
};

TEST_F(ArmorTest, HitPointsMoveThroughTheStatesAndTellTheOwner)
{
    // The owner's networkable hears of every change, as it records the hit
    // points only when told.
    auto* net = new vhtest::FakeNetworkable;
    m_owner->setComponent(io::IID_INetworkable, net);
    net->release();
    // Setting the maximum alone is capped at 128. Setting the hit points is not, and raises the
    // maximum along with them, as the 500 at the end of the steps shows.
    m_armor->setMaxHitPoints(500.0f);
    EXPECT_EQ(m_armor->getMaxHitPoints(), 128u);
    m_armor->setMaxHitPoints(10.0f);
    m_armor->setCriticalDamage(5.0f);
    enum Op { Damage, Heal, Set };
    // The steps build on each other and start at 10 hit points, with 5 as the critical limit.
    // Damage of 6 leaves 4 and sends 20, and one point more sends nothing, as the state stays the
    // same. Healing to 6 sends 19, and healing stops at the maximum of 10. Damage to a wreck
    // changes nothing, so not even the networkable is told. Healing a wreck to 3 makes it critical
    // and not sound, and 0.0005 counts as 0.
    struct Step {
        Op op;
        float amount;
        float hitPoints;
        std::vector<int> messages;
        bool destroyed;
        bool critical;
        bool told = true; // the networkable hears of it
    } steps[] = {
        {Damage, 6.0f, 4.0f, {20}, false, true},  {Damage, 1.0f, 3.0f, {}, false, true},
        {Heal, 3.0f, 6.0f, {19}, false, false},   {Heal, 10.0f, 10.0f, {}, false, false},
        {Damage, 10.0f, 0.0f, {21}, true, true},  {Damage, 5.0f, 0.0f, {}, true, true, false},
        {Heal, 3.0f, 3.0f, {20}, false, true},    {Set, 0.0005f, 0.0f, {21}, true, true},
        {Set, 500.0f, 500.0f, {19}, false, false},
    };
    for (const Step& s : steps) {
        m_owner->messages.clear();
        // The counter runs on through all the steps, so each one is compared with the count just
        // before it.
        const int told = net->ownerChanges;
        s.op == Damage ? m_armor->damage(s.amount) : s.op == Heal ? m_armor->heal(s.amount)
                                                                   : m_armor->setHitPoints(s.amount);
        EXPECT_EQ(net->ownerChanges, told + (s.told ? 1 : 0)) << s.op << " " << s.amount;
        EXPECT_FLOAT_EQ(m_armor->getHitPoints(), s.hitPoints) << s.op << " " << s.amount;
        EXPECT_EQ(m_owner->messages, s.messages) << s.op << " " << s.amount;
        EXPECT_EQ(m_armor->isDestroyed(), s.destroyed) << s.op << " " << s.amount;
        EXPECT_EQ(m_armor->isCriticalDamaged(), s.critical) << s.op << " " << s.amount;
    }
    EXPECT_EQ(m_armor->getMaxHitPoints(), 500u);

    // Only a server applies damage; the value set still counts.
    kelv::vh::game = nullptr;
    // Without a game, neither damage nor healing has an effect, and the 500 set above remain.
    m_armor->damage(100.0f);
    m_armor->heal(100.0f);
    EXPECT_FLOAT_EQ(m_armor->getHitPoints(), 500.0f);
    m_armor->setHitPoints(2.0f);
    EXPECT_FLOAT_EQ(m_armor->getHitPoints(), 2.0f);
}

TEST_F(ArmorTest, WaterDamagesAfterItsDelayAndThenEverySecond)
{
    vhtest::FakeTerrain water;
    // The water stands at 5 and the owner at the origin, so it is under water the whole time.
    water.water = 5.0f;
    collision::terrainBase = &water;
    m_armor->setDamageFromWater(true);
    m_armor->setWaterDamageDelay(2.0f);
    std::vector<int> damagedAt;
    // In steps of 0.5 the delay of 2 reaches 0 at step 4 and falls below it at step 5, which gives
    // the first damage. The countdown then starts again at 1, without the half second already
    // overrun: 0 at step 7, damage at step 8 and again at step 11.
    for (int step = 1; step <= 12; ++step) {
        const std::size_t before = m_game.damages.size();
        m_armor->update(0.5f);
        if (m_game.damages.size() != before)
            damagedAt.push_back(step);
    }
    // The countdown must fall below 0, not reach it.
    EXPECT_EQ(damagedAt, (std::vector<int>{5, 8, 11}));
}

TEST_F(ArmorTest, AHitOnWaterWetsAnyObjectButASoldierOnlyWhileItSwims)
{
    auto* soldierTemplate = new vhtest::world::TestTemplate<CID_VHSoldierTemplate>;
    // Material 1 is the water here. A soldier gets wet from it only while swimming, any other
    // object in either case, and swimming does not turn another material into water.
    struct Case {
        bool soldier;
        bool swimming;
        int material;
        bool wet;
    } cases[] = {
        {false, false, 1, true}, {true, true, 1, true}, {true, false, 1, false}, {true, true, 2, false},
        {false, false, 0, false},
    };
    for (const Case& c : cases) {
        // Each case has an owner and an armour of its own, so that no wetness is left over from
        // the case before. The owner is not released here, as the fixture deletes it with the
        // world's objects.
        auto* owner = new SoldierOwner;
        owner->swimming = c.swimming;
        owner->m_template = c.soldier ? soldierTemplate : m_template;
        Armor* armor = new Armor(m_effects);
        armor->init(owner);
        armor->setLastHitMaterialIndex(c.material);
        // Without terrain the step takes the hit's water as the object's.
        armor->update(0.0f);
        EXPECT_EQ(armor->getCollisionWithWater(), c.wet)
            << c.soldier << " " << c.swimming << " " << c.material;
        armor->release();
    }
    soldierTemplate->release();
}

TEST_F(ArmorTest, EffectsFollowTheRoundedUpHitPointsThenTheMaterialLastHit)
{
    // Levels from 0 up are hit points. A negative one is the destroyed set for the material of
    // that number, so -7 belongs to material 7.
    for (int level : {3, 6, 10, 0, -7})
        addLevel(level);
    m_armor->setMaxHitPoints(128.0f);
    // 5.2 rounds up to 6 and shows that level, not 3. 10.5 rounds up to 11, above the highest
    // level, and shows nothing. At 0 the material last hit decides, here 7.
    struct Case {
        float hitPoints;
        int material; // last hit, for the destroyed state
        int level;    // whose effects show; 99 none
    } cases[] = {{5.2f, -1, 6}, {10.0f, -1, 10}, {10.5f, -1, 99}, {0.0f, 7, -7}};
    for (const Case& c : cases) {
        m_armor->setLastHitMaterialIndex(c.material);
        m_armor->setHitPoints(c.hitPoints);
        // A step of no length: it picks the effects for the new hit points without letting time
        // pass for anything else.
        m_armor->update(0.0f);
        const DamageEffects* expected = c.level == 99 ? nullptr : m_effects[c.level].get();
        EXPECT_EQ(m_armor->getCurrentEffects(), expected) << c.hitPoints;
        // The effects of the set before are gone.
        EXPECT_EQ(liveChildren(), expected ? 1 : 0) << c.hitPoints;
    }

    // A material without a destroyed set of its own shows level 0's.
    Armor* other = new Armor(m_effects);
    other->init(m_owner);
    // There is no level -3, so the search falls back to level 0.
    other->setLastHitMaterialIndex(3);
    other->setHitPoints(0.0f);
    other->update(0.0f);
    EXPECT_EQ(other->getCurrentEffects(), m_effects[0].get());
    other->release();
}

TEST_F(ArmorTest, DestructionSwitchesTheDestroyedLevelAndMendingSwitchesItBack)
{
    // Comes before the template below is asked for a selector.
    PathLodSelector::initMemory();
    auto* wreck = new DistCompareLodSelectorTemplate2;
    auto* selector = static_cast<DistCompareLodSelector2*>(wreck->createLodSelector());
    ASSERT_NE(selector, nullptr);
    // A level-of-detail child found by its template's class.
    auto* lodTemplate = new vhtest::world::TestTemplate<CID_LodObjectTemplate>;
    auto* lod = new vhtest::FakeLodObject(lodTemplate);
    lod->selector = selector;
    // Both objects need a node before the child can be attached.
    giveNode(m_owner);
    giveNode(lod);
    m_owner->addChild(lod);
    m_armor->setCriticalDamage(5.0f);
    // The second step goes from destroyed to critical only, which is enough to switch the level
    // back. The third shows that it can be switched more than once.
    struct Step {
        float hitPoints;
        bool destroyedLevel;
    } steps[] = {{0.0f, true}, {3.0f, false}, {0.0f, true}, {8.0f, false}};
    for (const Step& s : steps) {
        // No update follows, so the switch has to happen within setHitPoints itself.
        m_armor->setHitPoints(s.hitPoints);
        EXPECT_EQ(selector->getUseDestroyedLod(), s.destroyedLevel) << s.hitPoints;
    }
    // The child holds a plain pointer to the selector, so it is destroyed before the selector is
    // released.
    lod->immediateDestroy();
    selector->release();
    wreck->release();
    lodTemplate->release();
}

TEST_F(ArmorTest, TheLastHitterIsCreditedWithADestroyedVehicleNotASoldier)
{
    PlayerManager players;
    playerManager = &players;
    vhtest::FakeGamePlayer hitter(4, "hitter", 1);
    players.addPlayer(&hitter);
    auto* soldierTemplate = new vhtest::world::TestTemplate<CID_VHSoldierTemplate>;
    // Two different ids, so that the credit tells which of the two owners it was given for.
    m_template->setId(77);
    soldierTemplate->setId(78);
    for (const IObjectTemplate* t : {static_cast<const IObjectTemplate*>(soldierTemplate),
                                     static_cast<const IObjectTemplate*>(m_template)}) {
        Armor* armor = new Armor(m_effects);
        Owner* owner = new Owner;
        owner->m_template = t;
        armor->init(owner);
        // The number is the id the hitter was registered with above, through which the armour
        // finds the player.
        armor->setLastHitPlayer(4);
        // More than the 10 hit points a new armour has, so one hit destroys it.
        armor->damage(20.0f);
        EXPECT_TRUE(armor->isDestroyed());
        armor->release();
    }
    // A single entry: the destroyed soldier, which comes first in the loop, adds nothing to the
    // vehicles.
    EXPECT_EQ(hitter.vehiclesDestroyed, (std::vector<kelv::sarn::u32>{77}));
    // The hitter was declared after the manager and is destroyed before it, so it is taken out
    // first.
    players.removePlayer(&hitter);
    playerManager = nullptr;
    soldierTemplate->release();
}

// Effects are named by template id: one deleted meanwhile makes no effect,
// never one of a freed template.
TEST_F(ArmorTest, AnEffectTemplateDeletedMeanwhileMakesNoEffect)
{
    IObjectTemplate* spark = m_templates->createTemplate("SimpleObject", "spark");
    ASSERT_NE(spark, nullptr);
    auto set = std::make_unique<DamageEffects>();
    // The deleted template is named first, so the test also shows that the search goes on to the
    // next effect after a missing one.
    set->effectTemplateIds = {spark->getId(), m_template->getId()};
    set->effectPositions = {Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)};
    // A new armour has 10 hit points, so level 10 shows at the first update.
    m_effects[10] = std::move(set);
    m_templates->deleteTemplate(spark);
    giveNode(m_owner);
    m_armor->update(0.0f);
    EXPECT_EQ(m_armor->getEffectObjectCount(), 1);
    EXPECT_EQ(liveChildren(), 1);
}

TEST_F(ArmorTest, MoreThan32EffectsOnALevelKeepTheFirst32WithAWarning)
{
    auto set = std::make_unique<DamageEffects>();
    // One more than the armour can hold, so exactly one effect is left out.
    for (int i = 0; i < 33; ++i) {
        set->effectTemplateIds.push_back(m_template->getId());
        set->effectPositions.push_back(Vec3(0.0f, 0.0f, 0.0f));
    }
    m_effects[10] = std::move(set);
    giveNode(m_owner);
    m_armor->update(0.0f);
    EXPECT_EQ(m_armor->getEffectObjectCount(), 32);
    EXPECT_EQ(liveChildren(), 32);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "can't have more then 32 damage Effects"));
    // Too many effects are only worth a warning, and the first 32 are still shown.
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

TEST_F(ArmorTest, CollidedObjectsShareTheLastSecond)
{
    Owner* others[3] = {new Owner, new Owner, new Owner};
    for (Owner* o : others)
        m_armor->addColObject(o);
    // The shares in the order of the list. The exact comparison works because 1, 0.75 and 0 have
    // no rounding error as floats.
    const auto shares = [this] {
        std::vector<float> out;
        for (std::size_t i = 0; i < m_armor->getColObjectCount(); ++i)
            out.push_back(m_armor->getColObjectShare(i));
        return out;
    };
    // All three were added at the same moment. The first has the whole second and the others
    // nothing, though they stay in the list.
    EXPECT_EQ(shares(), (std::vector<float>{1.0f, 0.0f, 0.0f}));
    m_armor->update(0.25f);
    EXPECT_EQ(shares(), (std::vector<float>{0.75f, 0.0f, 0.0f}));
    EXPECT_TRUE(m_armor->isInColList(others[2]));
    // With the 0.25 before, 1.25 seconds have now passed since the collisions, more than the one
    // second the list covers, so it must be empty.
    m_armor->update(0.5f);
    m_armor->update(0.5f);
    EXPECT_EQ(m_armor->getColObjectCount(), 0u);
    EXPECT_FALSE(m_armor->isInColList(others[0]));
}

} // namespace
