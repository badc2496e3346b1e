// The armament and unit of a vehicle: weapons placed in slots by the
// channels that select them, the slot in use (a soldier's the item in its
// hand), the last weapon fired, the unit's strengths from its loaded
// weapons, the unit template's count of ammunition, the projectile's size
// and drag that the first vehicle's fire arms give their weapon templates,
// and the kit template a soldier's unit completes at its first pickup of
// the kit.
#include "ai/knowledge/KnowledgeFixture.h"

#include <array>

#include "ai/framework/AITemplateManager.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/Weapon.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ProjectileTemplate.h"
#include "support/FakeMesh.h"
#include "support/FakeVehicleObject.h"
#include "world/Objects.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AIObject;
using kelv::vh::ai::AIObjectArmament;
using kelv::vh::ai::AIObjectUnit;
using kelv::vh::ai::WeaponTemplate;
using Strengths = std::array<int, kelv::vh::ai::c_battleStrengths>;

// An object that carries the test's AI weapon.
class Gun : public PlaceObject {
public:
    kelv::sarn::IBase* queryComponent(kelv::sarn::u32 id, kelv::sarn::u32) override
    {
        // The cast goes through IAIComponent, the same path Arms uses when it sets its component.
        // The pointer leads to a member of the gun, so it is good only while the gun lives.
        return id == kelv::vh::ai::IID_IWeapon
                   ? static_cast<kelv::sarn::IBase*>(static_cast<kelv::vh::ai::IAIComponent*>(&weapon))
                   : nullptr;
    }
    FakeAIWeapon weapon;
};

// A round of a size whose physics has a drag; counts the rounds alive.
class Round : public kelv::sarn::world::PlayerObject {
public:
    explicit Round(const kelv::sarn::world::IObjectTemplate* t, float drag) : kelv::sarn::world::PlayerObject(t)
    {
        // The count rises here and falls in the destructor, so a copied round would lower it
        // without having raised it. Copying is deleted for that reason.
        ++alive;
        auto* node = new FakePhysicsNode;
        node->drag = drag;
        setComponent(kelv::sarn::world::IID_IPhysicsNode, node);
        // The object holds its own reference once the component is set. Releasing this one leaves
        // the round as the owner, so node and mesh go with it.
        node->release();
        auto* mesh = new FakeMesh;
        // The box is 0.2 wide, 0.1 high and 1 long. Its front is therefore 0.2 * 0.1 = 0.02, the
        // area the drag test reckons with.
        mesh->box.m_min = kelv::sarn::Vec3(-0.1f, -0.05f, -0.5f);
        mesh->box.m_max = kelv::sarn::Vec3(0.1f, 0.05f, 0.5f);
        setComponent(kelv::sarn::world::IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(mesh));
        mesh->release();
    }
    ~Round() override { --alive; }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
    static inline int alive = 0;
};

class RoundTemplate : public kelv::vh::gameobjects::ProjectileTemplate {
public:
    // A round takes the drag the template has at the moment it is made. A later change reaches
    // only rounds made after it.
    kelv::sarn::world::IObject* createObject() override { return new Round(this, drag); }
    float drag = 0.5f;
};

// A fire arm of the rounds given, carrying an AI weapon of the template given.
class Arms : public kelv::vh::gameobjects::FireArms {
public:
    Arms(kelv::vh::gameobjects::FireArmsTemplate* t, const kelv::sarn::world::IObjectTemplate* rounds,
         kelv::vh::ai::WeaponTemplate* aiTemplate)
        : FireArms(t), m_rounds(rounds)
    {
        // The weapon is given the fire arm it belongs to, and the fire arm then carries it as its
        // component. After the release below, the fire arm's reference keeps it alive, along with
        // any that others take.
        auto* weapon = new kelv::vh::ai::WeaponFireArmReal(this, aiTemplate);
        setComponent(kelv::vh::ai::IID_IWeapon, static_cast<kelv::vh::ai::IAIComponent*>(weapon));
        weapon->release();
    }
    const kelv::sarn::world::IObjectTemplate* getProjectileTemplate() const override { return m_rounds; }

private:
    const kelv::sarn::world::IObjectTemplate* m_rounds;
};

class AIObjectArmamentTest : public KnowledgeFixture {
protected:
    AIObjectArmamentTest()
    {
        // Both plug-ins join the template before any AI object is made from it, so that the
        // objects start() creates have a unit and an armament.
        EXPECT_TRUE(aiTemplate->addPlugIn(unitTemplate));
        EXPECT_TRUE(aiTemplate->addPlugIn(armamentTemplate));
    }
    ~AIObjectArmamentTest() override
    {
        // This runs before the members are destroyed, so the AI objects go while the vehicle and
        // its guns still exist.
        for (AIObject* o : made)
            o->release();
    }
    AIObjectArmamentTest(const AIObjectArmamentTest&) = delete;
    AIObjectArmamentTest& operator=(const AIObjectArmamentTest&) = delete;

    // A gun of the vehicle, selected by the two channels.
    FakeAIWeapon& gun(int activate, int fire, int ammo = -1, Strengths strengths = {})
    {
        // Templates and guns are held by pointer, so their addresses stay valid when a later call
        // makes the vectors grow. The vehicle and the AI weapon keep plain pointers to them.
        auto& t = *weaponTemplates.emplace_back(std::make_unique<WeaponTemplate>(6));
        t.setActivation(0, activate);
        t.setActivation(1, fire);
        for (int s = 0; s < kelv::vh::ai::c_battleStrengths; ++s)
            t.setStrength(s, strengths[static_cast<std::size_t>(s)]);
        Gun& g = *guns.emplace_back(std::make_unique<Gun>());
        g.weapon.weaponTemplate = &t;
        g.weapon.ammo = ammo;
        g.weapon.firedAt = -1.0f;
        vehicle.weapons.push_back(&g);
        return g.weapon;
    }

    // The started AI object of the vehicle.
    AIObject& start()
    {
        // The object is set before init. Guns have to be added before this call to be in the
        // slots, as an armament already started does not learn of a new one until the vehicle is
        // read again.
        AIObject* o = aiTemplate->createAIObject(1, &vehicle);
        o->setObject(&vehicle);
        o->init();
        made.push_back(o);
        return *o;
    }
    static AIObjectArmament& armament(AIObject& o) { return dynamic_cast<AIObjectArmament&>(*o.getAIPlugIn(4)); }
    static AIObjectUnit& unit(AIObject& o) { return dynamic_cast<AIObjectUnit&>(*o.getAIPlugIn(3)); }

    std::shared_ptr<kelv::vh::ai::AITemplateUnit> unitTemplate = std::make_shared<kelv::vh::ai::AITemplateUnit>();
    std::shared_ptr<kelv::vh::ai::AITemplateArmament> armamentTemplate =
        std::make_shared<kelv::vh::ai::AITemplateArmament>();
    KindTemplate vehicleKind{kelv::sarn::world::CID_PlayerControlObjectTemplate};
    // The vehicle takes the address of vehicleKind, so the kind has to be declared first. It is
    // then also destroyed after the vehicle.
    FakeVehicleObject vehicle{&vehicleKind};
    std::vector<std::unique_ptr<WeaponTemplate>> weaponTemplates;
    std::vector<std::unique_ptr<Gun>> guns;
    std::vector<AIObject*> made;
};

TEST_F(AIObjectArmamentTest, MenuSelectsAndTheFireChannelChooseTheSlots)
{
    // Channels 14 to 21 map to slots 0 to 7 by subtracting 14, so 17 gives 3 whichever fire
    // channel goes with it. With 55 the fire channel decides: 8 gives slot 0 and 23 gives slot 1.
    // 13 and 22 lie just outside and give -1.
    const struct {
        int activate, fire, slot;
    } cases[] = {
        {55, 8, 0}, {55, 23, 1}, {14, 8, 0}, {17, 8, 3}, {17, 23, 3}, {21, 0, 7}, {22, 8, -1}, {13, 8, -1}, {0, 8, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AIObjectArmament::weaponIdFromActivationId(c.activate, c.fire), c.slot)
            << c.activate << "/" << c.fire;

    gun(15, 8);
    FakeAIWeapon& later = gun(15, 8);
    gun(22, 8); // selected by no menu entry
    AIObject& o = start();
    const auto& slots = armament(o).getWeapons();
    ASSERT_EQ(slots.size(), 8u);
    // The later of two on one menu entry; nothing for the one on none.
    for (std::size_t s = 0; s < slots.size(); ++s)
        EXPECT_EQ(slots[s], s == 1 ? &later : nullptr) << s;
}

TEST_F(AIObjectArmamentTest, TheSlotInUseFallsBackToTheLowestFilledOne)
{
    gun(16, 8); // slot 2
    gun(19, 8); // slot 5
    AIObjectArmament& a = armament(start());
    EXPECT_EQ(a.getActiveWeapon(), 2) << "slot 0 is empty";
    // A filled slot is used as asked. 9 is past the eight slots, so the answer falls back to slot
    // 2, the lowest filled one, and does not stay at 5.
    a.setActiveWeapon(5);
    EXPECT_EQ(a.getActiveWeapon(), 5);
    a.setActiveWeapon(9);
    EXPECT_EQ(a.getActiveWeapon(), 2) << "past the slots";

    vehicle.weapons.clear();
    // Emptying the vehicle's list is not enough by itself. This call reads the vehicle again and
    // brings the slots up to date.
    a.traverseObject(&vehicle);
    EXPECT_EQ(a.getActiveWeapon(), -1) << "no weapons";
    // Without a template the object is neither kind, and the answer is 0, while an unarmed vehicle
    // gives -1. The template is put back before the fixture is torn down.
    vehicle.m_template = nullptr;
    EXPECT_EQ(a.getActiveWeapon(), 0) << "not a vehicle nor a soldier";
    vehicle.m_template = &vehicleKind;
}

TEST_F(AIObjectArmamentTest, ASoldierUsesTheItemInItsHandLessOne)
{
    KindTemplate soldierKind(kelv::sarn::world::CID_VHSoldierTemplate);
    SoldierPlace soldier;
    soldier.m_template = &soldierKind;
    AIObject* o = aiTemplate->createAIObject(1, &soldier);
    o->setObject(&soldier);
    o->init();
    // The item number less one is the slot, so 3 gives 2. Zero and negative items both give -1,
    // and -4 does not become -5.
    const struct {
        int item, slot;
    } cases[] = {{0, -1}, {1, 0}, {3, 2}, {-4, -1}};
    for (const auto& c : cases) {
        soldier.activeItem = c.item;
        EXPECT_EQ(armament(*o).getActiveWeapon(), c.slot) << "item " << c.item;
    }
    o->release();
}

TEST_F(AIObjectArmamentTest, TheFirstVehiclesFireArmsGiveTheirWeaponsTheRoundsRadiusAndDrag)
{
    auto* armsKind = new kelv::vh::gameobjects::FireArmsTemplate;
    ASSERT_EQ(armsKind->getClassID(), kelv::vh::gameobjects::CID_FireArmsTemplate);
    auto* rounds = new RoundTemplate;
    // The fraction is cut off and not rounded, so 2.9 gives a radius of 2.
    rounds->settings.radius = 2.9f;
    auto fresh = std::make_shared<WeaponTemplate>(6);
    auto done = std::make_shared<WeaponTemplate>(6);
    done->m_initialised = true;
    auto unarmed = std::make_shared<WeaponTemplate>(6);
    auto* first = new Arms(armsKind, rounds, fresh.get());
    auto* known = new Arms(armsKind, rounds, done.get());
    auto* empty = new Arms(armsKind, nullptr, unarmed.get());
    // The three cover the cases in turn: a template to be filled in, one already marked as
    // initialised, and a fire arm without rounds. The last two must keep a drag of zero.
    vehicle.weapons = {first, known, empty};

    start();
    EXPECT_TRUE(armamentTemplate->m_initialised);
    EXPECT_EQ(fresh->m_projectileRadius, 2.0f) << "the whole metres of the round's radius";
    EXPECT_NEAR(fresh->m_drag, 0.2f * 0.1f * 0.5f, 1e-6f) << "its front times its physics drag";
    EXPECT_EQ(done->m_drag, 0.0f) << "a template already described";
    EXPECT_EQ(done->m_projectileRadius, 0.0f);
    EXPECT_EQ(unarmed->m_drag, 0.0f) << "no rounds";
    EXPECT_EQ(Round::alive, 0) << "the measured round is gone";

    // Derived again, these would give a drag of 0.02 * 2 = 0.04 and a radius of 7. The old values
    // stay, because the first vehicle has already settled them.
    rounds->drag = 2.0f;
    rounds->settings.radius = 7.0f;
    start();
    EXPECT_NEAR(fresh->m_drag, 0.01f, 1e-6f) << "derived once";
    EXPECT_EQ(fresh->m_projectileRadius, 2.0f);

    // The AI objects go first, then the fire arms they refer to, then the rounds and the kind that
    // the fire arms point to. Clearing made keeps the fixture's destructor from releasing the same
    // objects twice.
    for (AIObject* o : made)
        o->release();
    made.clear();
    vehicle.weapons.clear();
    for (kelv::vh::gameobjects::FireArms* a : {first, known, empty})
        a->release();
    rounds->release();
    armsKind->release();
}

// The fire arm goes while the vehicle's AI object lives: the armament's own
// reference keeps the pooled AI weapon to be asked, and lets it go once it
// drops it as gone.
TEST_F(AIObjectArmamentTest, AWeaponWhoseFireArmWentIsKeptUntilTheArmamentDropsIt)
{
    auto* armsKind = new kelv::vh::gameobjects::FireArmsTemplate;
    auto held = std::make_shared<WeaponTemplate>(6);
    held->setActivation(0, 15); // slot 1
    held->setActivation(1, 8);
    auto* arms = new Arms(armsKind, nullptr, held.get());
    vehicle.weapons = {arms};
    AIObjectArmament& a = armament(start());
    ASSERT_NE(a.getWeapons()[1], nullptr);
    a.setActiveWeapon(1);
    EXPECT_EQ(a.getActiveWeapon(), 1);

    vehicle.weapons.clear();
    arms->release();
    // One count is the test's own and the other the AI weapon's. The fire arm has been released,
    // so only the armament's reference can still keep that weapon alive.
    EXPECT_EQ(held.use_count(), 2) << "the armament still holds the weapon";
    // This call is what drops the weapon, so it has to come before the checks on the empty slot
    // and on the count of 1.
    EXPECT_EQ(a.getActiveWeapon(), -1) << "a weapon whose fire arm went fills no slot";
    EXPECT_EQ(a.getWeapons()[1], nullptr);
    EXPECT_EQ(held.use_count(), 1) << "dropped, the weapon is gone";
    armsKind->release();
}

TEST_F(AIObjectArmamentTest, TheLastWeaponFiredIsTheLatestAndTheLowerSlotOnATie)
{
    FakeAIWeapon& first = gun(14, 8);
    FakeAIWeapon& second = gun(15, 8);
    FakeAIWeapon& third = gun(16, 8);
    AIObjectArmament& a = armament(start());
    EXPECT_EQ(a.getLastFiredWeapon(), nullptr) << "nothing fired yet";
    second.firedAt = 3.0f;
    third.firedAt = 2.0f;
    EXPECT_EQ(a.getLastFiredWeapon(), &second);
    // The first and the second weapon now share the time 3. Slot 0 wins over slot 1, so a higher
    // slot has to be strictly later to be chosen.
    first.firedAt = 3.0f;
    EXPECT_EQ(a.getLastFiredWeapon(), &first);
}

TEST_F(AIObjectArmamentTest, LoadedWeaponsGiveTheStrengthsAndTheFirstVehicleTheAmmunition)
{
    gun(14, 8, 30, {1, 5, 0, 0, 0, 2});
    gun(15, 8, -1, {3, 0, 0, 0, 0, 0}); // unlimited
    gun(16, 8, 0, {9, 9, 9, 9, 9, 9});  // empty
    gun(17, 8, 5, {0, 0, 8, 0, 0, 0});
    // This marks the gun just added, the one with strength 8 in the third place. The template
    // counts that 8, but the unit's own strengths leave it out.
    weaponTemplates.back()->setHealing(true);
    unitTemplate->m_strategicStrengths = {4, 6};
    unitTemplate->m_battleStrengths = {7, 7, 7, 7, 7, 7}; // replaced by the derivation

    AIObject& o = start();
    // The sum is 30 + 5 = 35. Each strength is the highest among the loaded weapons, not their
    // sum: 1 and 3 give 3. The nines of the empty gun do not count.
    EXPECT_EQ(unitTemplate->m_totalAmmo, 35) << "unlimited and empty weapons add nothing";
    EXPECT_EQ(unitTemplate->m_battleStrengths, (Strengths{3, 5, 8, 0, 0, 2}));
    EXPECT_EQ(unit(o).m_battleStrengths, (Strengths{3, 5, 0, 0, 0, 2})) << "a healing weapon fights nothing";
    EXPECT_EQ(unit(o).m_strategicStrengths, (std::array<int, 2>{4, 6}));

    // Only the first vehicle counts.
    gun(18, 8, 100, {50, 50, 50, 50, 50, 50});
    AIObject& again = start();
    EXPECT_EQ(unitTemplate->m_totalAmmo, 35);
    EXPECT_EQ(unit(again).m_battleStrengths, (Strengths{50, 50, 50, 50, 50, 50})) << "but each unit its own";

    kelv::vh::ai::KitTemplate kit(kelv::vh::KTAssault);
    kit.setStrategicStrength(1, 12);
    // The kit copies from the first object's unit, which still has {3, 5, 0, 0, 0, 2} although the
    // vehicle has gained a gun since.
    kit.initFromObject(&o);
    EXPECT_TRUE(kit.isInitialised());
    for (int s = 0; s < kelv::vh::ai::c_battleStrengths; ++s)
        EXPECT_EQ(kit.getBattleStrength(s), unit(o).m_battleStrengths[static_cast<std::size_t>(s)]) << s;
    EXPECT_EQ(kit.getStrategicStrength(0), 0);
    EXPECT_EQ(kit.getStrategicStrength(1), 12) << "strategic strengths stay as scripted";

    // A template without plug-ins makes an object that has no unit. The kit has nothing to copy
    // and stays uninitialised, free to be completed later.
    kelv::vh::ai::AITemplate bare("bare");
    PlaceObject place;
    AIObject* plain = bare.createAIObject(0, &place);
    plain->setObject(&place);
    plain->init();
    kelv::vh::ai::KitTemplate other(kelv::vh::KTScout);
    other.initFromObject(plain);
    EXPECT_FALSE(other.isInitialised()) << "an object without a unit";
    plain->release();
}

TEST_F(AIObjectArmamentTest, TheFirstPickupOfAKitCompletesItsKitTemplate)
{
    // Constructing the manager also makes it the global kitTemplates, which the pickups below go
    // through. The assertion checks that link first.
    kelv::vh::ai::KitTemplateManager kits(nullptr);
    kits.create("medicKit", kelv::vh::KTMedic);
    ASSERT_EQ(kelv::vh::ai::kitTemplates, &kits);
    auto* kitKind = new kelv::sarn::world::SimpleObjectTemplate;
    // This name ties the kit object to the kit template: the pickup finds the template by the
    // aiTemplate of the kit's own template.
    kitKind->m_props.aiTemplate = "medicKit";
    PlaceObject kit;
    kit.m_template = kitKind;
    // The carrier starts without a gun. The strengths seen after the pickup can therefore only
    // come from reading its arms again.
    AIObject& carrier = start();
    kelv::sarn::world::IObject& soldier = vehicle;
    soldier.m_aiObject = &carrier;
    // The pickup reads the soldier's arms again before the kit takes its strengths.
    gun(14, 8, 30, {1, 2, 3, 4, 5, 6});

    kelv::vh::ai::kitTemplates->kitPickedUp(&soldier, &kit);
    const kelv::vh::ai::KitTemplate* described = kits.getTemplate("medicKit");
    ASSERT_NE(described, nullptr);
    EXPECT_TRUE(described->isInitialised());
    EXPECT_EQ(unit(carrier).m_battleStrengths[5], 6);
    EXPECT_EQ(described->getBattleStrength(5), 6);
    gun(15, 8, 30, {9, 9, 9, 9, 9, 9});
    // The second pickup reads the arms once more and raises the unit's strength to 9. The kit
    // template is already initialised and keeps 6.
    kelv::vh::ai::kitTemplates->kitPickedUp(&soldier, &kit);
    EXPECT_EQ(unit(carrier).m_battleStrengths[5], 9);
    EXPECT_EQ(described->getBattleStrength(5), 6) << "only the first pickup";

    // The three calls that follow pass by returning at all: a name no template has, a kit without
    // a template, and null for both objects.
    kitKind->m_props.aiTemplate = "noSuchKit";
    kelv::vh::ai::kitTemplates->kitPickedUp(&soldier, &kit);
    kit.m_template = nullptr;
    kelv::vh::ai::kitTemplates->kitPickedUp(&soldier, &kit);
    kelv::vh::ai::kitTemplates->kitPickedUp(nullptr, nullptr);
    // The link to the carrier is cut here, because the fixture's destructor releases the carrier
    // while the vehicle still exists.
    soldier.m_aiObject = nullptr;
    kitKind->release();
}

} // namespace
} // namespace vhtest::ai
