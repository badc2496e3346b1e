// A soldier's item slots, selection, kits and its two representations, with
// fake items, kits and kit parts on the test soldier.
#include <gtest/gtest.h>

#include <memory>

#include "../../bench/SphereMesh.h"
#include "animation/BoneManager.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/Item.h"
#include "gameobjects/KitPartTemplate.h"
#include "gameobjects/KitTemplate.h"
#include "support/FakeGame.h"
#include "support/FakeHeldFireArms.h"
#include "support/FakeItemPhysics.h"
#include "support/FakeKitObjects.h"
#include "support/FakeTerrain.h"
#include "support/StubPlayer.h"
#include "world/ITerrain.h"
#include "SoldierFixture.h"

namespace vhtest::soldier {
namespace {

using kelv::anim::BoneManager;
namespace go = kelv::vh::gameobjects;

// A player whose remote and AI answers are fixed when it is made, so one class can stand for a
// remote human, a bot or a local human.
class Occupant : public StubPlayer {
public:
    Occupant(bool remote, bool ai) : m_remote(remote), m_ai(ai) {}
    bool getIsRemote() const override { return m_remote; }
    bool getIsAIPlayer() const override { return m_ai; }
    int getId() override { return 9; }

private:
    bool m_remote;
    bool m_ai;
};

// Gives the tests one soldier on a grid with a fake terrain, and makers for fake weapons, kit
// parts and kits. What made() and templateOf() build belongs to the fixture: the destructor
// detaches and destroys the objects first and then releases the templates, so a test must not
// destroy them itself.
class SoldierItemsTest : public SoldierTest {
protected:
    SoldierItemsTest()
    {
        m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
        machineWithout();
        // Lb_Hide carries the flag that puts weapons away, and ExpPack is the template the
        // explosive of a later test is made of. Both exist before the soldier is made.
        script({"AnimationStateMachine.createState Lb_Hide", "AnimationStateMachine.setFlag 2",
                "ObjectTemplate.create SimpleObject ExpPack"});
        m_soldier = soldierOf(trooper());
        collision::terrainBase = &m_terrain;
    }
    ~SoldierItemsTest() override
    {
        // The global would otherwise point to a member of a fixture that is gone.
        collision::terrainBase = nullptr;
        // Taken out of whatever holds them, then destroyed one by one.
        for (sw::IObject* o : m_made)
            if (o->m_parent != nullptr)
                o->m_parent->removeChild(o);
        // These lists hold plain pointers to objects destroyed just below, while the soldier
        // itself still exists.
        m_soldier->m_weapons.clear();
        m_soldier->m_childToSkeleton.clear();
        m_soldier->m_activeKitParts.clear();
        for (sw::IObject* o : m_made)
            o->immediateDestroy();
        for (sw::IObjectTemplate* t : m_madeTemplates)
            t->release();
    }

    template <u32 ClassId>
    sw::IObjectTemplate* templateOf(const std::string& name)
    {
        auto* t = new world::TestTemplate<ClassId>;
        t->setName(name);
        m_madeTemplates.push_back(t);
        return t;
    }
    template <class T, class... A>
    T* made(A&&... args)
    {
        T* o = new T(std::forward<A>(args)...);
        m_made.push_back(o);
        return o;
    }
    FakeHeldFireArms* weapon(int itemIndex, int rounds = 30)
    {
        auto* w = made<FakeHeldFireArms>(m_weaponTemplate);
        w->itemIndex = itemIndex;
        w->totalAmmo = rounds;
        // All rounds sit in one magazine; with 0 rounds that is one empty magazine, not an empty
        // list.
        w->magazines = {rounds};
        return w;
    }
    // The active flag picks both the template and the fake's own behaviour, so the two can't
    // disagree. A bone name gets an index here even if the soldier's skeleton lacks it, which is
    // how the missing-bone test makes its part.
    FakeKitPartObject* kitPart(const std::string& bone, bool active)
    {
        return made<FakeKitPartObject>(active ? m_activePartTemplate : m_partTemplate,
                                       BoneManager::getInstance().addBoneName(bone), active);
    }
    // Contents become children in the order given, while order lists slot numbers from the most to
    // the least wanted weapon. The kit is put on the grid like one lying in the world.
    FakeKit* kit(const std::vector<sw::IObject*>& contents, std::vector<int> order)
    {
        auto* k = made<FakeKit>(m_kitTemplate);
        for (sw::IObject* o : contents)
            k->addChild(o);
        k->itemOrder = std::move(order);
        m_manager->addObjectToGrid(k);
        return k;
    }
    VHSoldier* m_soldier = nullptr;
    FakeTerrain m_terrain;
    std::vector<sw::IObject*> m_made;
    // Must stay above the template members: their initialisers call templateOf(), which adds to
    // this list, and members are initialised in the order of declaration.
    std::vector<sw::IObjectTemplate*> m_madeTemplates;
    sw::IObjectTemplate* m_weaponTemplate = templateOf<go::CID_HandFireArmsTemplate>("rifle");
    sw::IObjectTemplate* m_flagTemplate = templateOf<go::CID_FlagTemplate>("flag");
    sw::IObjectTemplate* m_partTemplate = templateOf<go::CID_KitPartTemplate>("pouch");
    sw::IObjectTemplate* m_activePartTemplate = templateOf<go::CID_ActiveKitPartTemplate>("shield");
    sw::IObjectTemplate* m_kitTemplate = templateOf<go::CID_KitTemplate>("assault");
};

TEST_F(SoldierItemsTest, ItemsGoToTheGivenSlotOrTheirOwnIndex)
{
    ASSERT_NE(m_soldier, nullptr);
    // A slot from 1 to 11 is used as given; any other falls back to the item's own index, which
    // must itself lie in 1 to 11. So slot 12 with index 6 gives 6, while slot -1 with index 12 and
    // slot 0 with index 0 are refused.
    struct Case {
        int slot;
        int itemIndex;
        int expected; // -1: refused
    } cases[] = {{5, 3, 5}, {-1, 3, 3}, {0, 4, 4}, {12, 6, 6}, {-1, 12, -1}, {0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.itemIndex);
        m_soldier->m_itemSlots.assign(12, -1);
        m_soldier->clearWeapons();
        m_debug.clear();
        FakeHeldFireArms* w = weapon(c.itemIndex);
        const bool ok = m_soldier->isAddItemOk(w, c.slot);
        m_soldier->addItem(w, c.slot);
        if (c.expected < 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(m_soldier->m_itemSlots, std::vector<int>(12, -1));
            EXPECT_TRUE(m_soldier->m_weapons.empty());
            EXPECT_TRUE(m_debug.contains(c_DTWarning, "addItem(), wrong index:"));
            continue;
        }
        EXPECT_TRUE(ok);
        // Slots hold object ids, not pointers; getItem() finds the object through the weapon list.
        EXPECT_EQ(m_soldier->m_itemSlots[static_cast<std::size_t>(c.expected)], static_cast<int>(w->m_id));
        EXPECT_EQ(m_soldier->getItem(c.expected), w);
        EXPECT_EQ(m_soldier->m_weapons, std::vector<sw::IObject*>{w});
        EXPECT_FALSE(w->enabled);
        EXPECT_FALSE(m_soldier->isAddItemOk(weapon(c.itemIndex), c.expected)) << "the slot is taken";
    }
    // What is no item is refused; a slot outside the range answers null quietly.
    m_debug.clear();
    sw::IObject* plain = made<sw::PlayerObject>(m_weaponTemplate);
    EXPECT_FALSE(m_soldier->isAddItemOk(plain, 2));
    m_soldier->addItem(plain, 2);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "addItem(), not an item: rifle"));
    m_debug.clear();
    for (int slot : {-1, 0, 12, 1000})
        EXPECT_EQ(m_soldier->getItem(slot), nullptr);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
    // getWeapon() counts through the weapon list, which is empty here, and unlike getItem() it
    // warns when out of range.
    EXPECT_EQ(m_soldier->getWeapon(5), nullptr);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "getWeapon out of range, 5 size:"));
}

TEST_F(SoldierItemsTest, RemovingAnItemEmptiesItsSlotAndKeepsItInTheWeaponList)
{
    FakeHeldFireArms* a = weapon(2);
    FakeHeldFireArms* b = weapon(3);
    m_soldier->addItem(a, -1);
    m_soldier->addItem(b, -1);
    // Of the two items only the selected one is a child of the soldier, so removal has a parent
    // link to undo for slot 2 and none for slot 3.
    m_soldier->enableItem(2);
    ASSERT_EQ(a->m_parent, m_soldier);
    // removeItem() takes an object or a slot number; both forms answer with the item, or null when
    // no slot holds it.
    EXPECT_EQ(m_soldier->removeItem(a), a);
    EXPECT_EQ(a->m_parent, nullptr);
    EXPECT_FALSE(a->enabled);
    EXPECT_EQ(m_soldier->m_itemSlots[2], -1);
    EXPECT_EQ(m_soldier->removeItem(a), nullptr) << "no slot holds it any more";
    EXPECT_EQ(m_soldier->removeItem(2), nullptr);
    EXPECT_EQ(m_soldier->removeItem(3), b);
    // The weapon list keeps both; emptying the slots does not shorten it.
    EXPECT_EQ(m_soldier->getNWeapons(), 2);
    m_debug.clear();
    for (int slot : {0, 12})
        EXPECT_EQ(m_soldier->removeItem(slot), nullptr);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "removeItem() wrong index:12"));
    // A slot whose object left the weapon list is found nowhere.
    m_soldier->m_itemSlots[4] = 4711;
    // The slot is not empty, so this is a broken link and is warned about, unlike the quiet null
    // of an empty slot.
    EXPECT_EQ(m_soldier->getItem(4), nullptr);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "getWeaponFromId not found:4711"));
}

TEST_F(SoldierItemsTest, SelectingRaisesTheItemAndLowersThePreviousOne)
{
    FakeHeldFireArms* a = weapon(2);
    FakeHeldFireArms* b = weapon(3);
    b->cameraPosition = Vec3(0.1f, -0.2f, 0.3f);
    m_soldier->addItem(a, -1);
    m_soldier->addItem(b, -1);
    m_soldier->enableItem(2);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 2);
    EXPECT_TRUE(a->enabled);
    EXPECT_EQ(a->m_parent, m_soldier);
    const int enables = a->enables;
    m_soldier->enableItem(2);
    EXPECT_EQ(a->enables, enables) << "selecting the selected slot does nothing";
    // Set away from its normal 1 so that the switch can be seen to put it back.
    m_soldier->m_fovModifierTarget = 0.5f;
    m_soldier->enableItem(3);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 3);
    EXPECT_FALSE(a->enabled);
    EXPECT_EQ(a->m_parent, nullptr);
    EXPECT_EQ(b->m_parent, m_soldier);
    EXPECT_EQ(m_soldier->m_handsOffsetTarget, b->cameraPosition);
    EXPECT_EQ(m_soldier->m_fovModifierTarget, 1.0f);
    m_soldier->enableItem(5);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 3) << "an empty slot keeps the selection";
    m_debug.clear();
    m_soldier->enableItem(0);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 3);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "enableItem(), wrong index:0"));

    // A weapon linked to a loaded slot gives way to it; an empty magazine there does not.
    FakeHeldFireArms* launcher = weapon(4);
    FakeHeldFireArms* grenades = weapon(5, 2);
    // Choosing slot 4 now leads to slot 5 as long as the weapon there has rounds in its magazine.
    launcher->selectInhibitLink = 5;
    m_soldier->addItem(launcher, -1);
    m_soldier->addItem(grenades, -1);
    m_soldier->enableItem(4);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 5);
    // The total stays at 2, so it is the magazine that decides here.
    grenades->magazines = {0};
    m_soldier->enableItem(4);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 4);

    // An item that refuses to be used is not chosen; the network's choice is.
    b->enableAnswer = false;
    m_soldier->enableItem(3);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 4);
    // After a refusal the weapon in hand is still raised; the soldier is not left empty-handed.
    EXPECT_TRUE(launcher->enabled);
    // The forced form goes past the weapon's own answer, so the soldier follows what the network
    // says.
    m_soldier->enableItemForceNetwork(3);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 3);
}

TEST_F(SoldierItemsTest, TheNetworksSelectionDeselectsWithMinusOneAndHidingTheWeaponBlocksBoth)
{
    FakeHeldFireArms* a = weapon(2);
    m_soldier->addItem(a, -1);
    m_soldier->enableItemForceNetwork(2);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 2);
    m_soldier->enableItemForceNetwork(6);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 2) << "an empty slot keeps the selection";
    EXPECT_EQ(a->m_parent, m_soldier);
    // Minus one means no item and lowers the current one; the numbers tried below are no usable
    // slots and change nothing.
    m_soldier->enableItemForceNetwork(-1);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), -1);
    EXPECT_FALSE(a->enabled);
    EXPECT_EQ(a->m_parent, nullptr);
    for (signed char refused : {0, 12, -7}) {
        m_soldier->enableItemForceNetwork(refused);
        EXPECT_EQ(m_soldier->getActiveItemIndex(), -1) << int(refused);
    }
    m_soldier->setAnimationState(0, "Lb_Hide", true);
    // Without this flag the two calls below would select slot 2 and the test would say nothing
    // about hiding.
    ASSERT_NE(m_soldier->getStateFlags() & VHSoldierTemplate::HideWeapon, 0u);
    m_soldier->enableItem(2);
    m_soldier->enableItemForceNetwork(2);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), -1);
    EXPECT_FALSE(a->enabled);
}

TEST_F(SoldierItemsTest, APickedUpKitFillsTheSlotsAndBonesAndADroppedOneLiesOnTheTerrainWithItsItems)
{
    FakeHeldFireArms* flag = made<FakeHeldFireArms>(m_flagTemplate);
    // The flag has a slot of its own that kits must leave alone, both when one is picked up and
    // when it is dropped.
    flag->itemIndex = go::c_flagSlot;
    m_soldier->addItem(flag, -1);
    // Empty, so that slot 2, first in the kit's order, is passed over for the pistol in slot 3.
    FakeHeldFireArms* rifle = weapon(2, 0);
    FakeHeldFireArms* pistol = weapon(3);
    FakeKitPartObject* pouch = kitPart("Bip01 Spine1", false);
    FakeKitPartObject* shield = kitPart("Bip01 R Hand", true);
    FakeKit* k = kit({rifle, pistol, pouch, shield}, {2, 3});
    k->setAbsolutePosition(Pos3(40.0f, 1.0f, 40.0f));

    ASSERT_TRUE(m_soldier->pickupKit(k));
    EXPECT_EQ(k->getChild(), nullptr);
    EXPECT_FALSE(k->enabled);
    EXPECT_EQ(k->getAbsolutePosition(), Pos3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_soldier->getKitId(), static_cast<int>(k->m_id));
    EXPECT_EQ(m_soldier->getItem(2), rifle);
    EXPECT_EQ(m_soldier->getItem(3), pistol);
    EXPECT_EQ(m_soldier->getItem(go::c_flagSlot), flag);
    EXPECT_FALSE(rifle->fakeFire);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 3) << "the best loaded weapon of the kit's order";
    const std::vector<go::ChildToSkeleton>& bound = m_soldier->getChildToSkeleton();
    auto boneOf = [&](sw::IObject* part) {
        for (const go::ChildToSkeleton& c : bound)
            if (c.child == part)
                return c.bone;
        return -100;
    };
    EXPECT_EQ(boneOf(pouch), Spine1);
    EXPECT_EQ(boneOf(shield), RightHand);
    EXPECT_EQ(pouch->m_parent, m_soldier);
    EXPECT_EQ(m_soldier->getActiveKitParts(), std::vector<go::IActiveKitPart*>{&shield->activePart});

    m_soldier->setAbsolutePosition(Pos3(20.0f, 9.0f, 30.0f));
    m_terrain.height = 4.0f;
    // Already of unit length, 0.36 + 0.64 = 1, so it can be compared with the kit's up row as it
    // is.
    m_terrain.normal = Vec3(0.6f, 0.8f, 0.0f);
    m_soldier->dropKit();
    EXPECT_EQ(m_soldier->getKitId(), -1);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), -1);
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_EQ(m_soldier->m_itemSlots[static_cast<std::size_t>(slot)],
                  slot == go::c_flagSlot ? static_cast<int>(flag->m_id) : -1)
            << slot;
    // Unlike removeItem(), dropping the kit also takes its weapons off the weapon list.
    EXPECT_EQ(m_soldier->m_weapons, std::vector<sw::IObject*>{flag});
    for (sw::IObject* o : {static_cast<sw::IObject*>(rifle), static_cast<sw::IObject*>(pistol),
                           static_cast<sw::IObject*>(pouch), static_cast<sw::IObject*>(shield)})
        EXPECT_EQ(o->m_parent, k);
    EXPECT_NE(pouch->m_flags & sw::OFDisabled, 0u);
    for (const go::ChildToSkeleton& c : m_soldier->getChildToSkeleton())
        EXPECT_TRUE(c.child != pouch && c.child != shield);
    EXPECT_TRUE(m_soldier->getActiveKitParts().empty());
    EXPECT_EQ(shield->activePart.drops, 1);
    EXPECT_TRUE(k->enabled);
    EXPECT_EQ(k->getOwnerId(), -1);
    const Mat4& m = k->getAbsoluteTransformation();
    // The kit takes x and z from the soldier and the height from the terrain, 4 and not the
    // soldier's 9; the two other rows must be square to the normal.
    EXPECT_EQ(m.getTranslation(), Vec3(20.0f, 4.0f, 30.0f));
    EXPECT_EQ(m.getRow(1), m_terrain.normal);
    EXPECT_NEAR(dot(m.getRow(0), m_terrain.normal), 0.0f, 1e-6f);
    EXPECT_NEAR(dot(m.getRow(2), m_terrain.normal), 0.0f, 1e-6f);
    EXPECT_FALSE(m_soldier->layDownKit()) << "no kit is carried any more";
}

TEST_F(SoldierItemsTest, APartWhoseBoneIsMissingStaysInTheKitWithAWarningAndANewKitDropsTheOld)
{
    FakeKitPartObject* tail = kitPart("Bip01 Tail", false);
    FakeKit* first = kit({weapon(2), tail}, {2});
    ASSERT_TRUE(m_soldier->pickupKit(first));
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "addKitPart: pouch bone not found: \"Bip01 Tail\""));
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "Unable to add kitPart <pouch> to Soldier!"));
    EXPECT_TRUE(m_soldier->m_kitPartIds.empty());
    EXPECT_EQ(tail->m_parent, first);
    FakeHeldFireArms* knife = weapon(1);
    FakeKit* second = kit({knife}, {1});
    // The kit already carried is dropped as part of the pickup, so slot 2 is freed and the weapon
    // list holds the knife alone.
    ASSERT_TRUE(m_soldier->pickupKit(second));
    EXPECT_EQ(m_soldier->getKitId(), static_cast<int>(second->m_id));
    EXPECT_TRUE(first->enabled) << "the old kit lies on the ground again";
    EXPECT_EQ(m_soldier->m_itemSlots[2], -1);
    EXPECT_EQ(m_soldier->getItem(1), knife);
    EXPECT_EQ(m_soldier->m_weapons, std::vector<sw::IObject*>{knife});

    // The content fault is told once per template of part.
    m_debug.clear();
    // A fresh part of the same template: the missing bone has been reported already, but the
    // failure to add the part is reported again.
    ASSERT_TRUE(m_soldier->pickupKit(kit({weapon(2), kitPart("Bip01 Tail", false)}, {2})));
    EXPECT_FALSE(m_debug.contains(c_DTWarning, "bone not found"));
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "Unable to add kitPart <pouch> to Soldier!"));
}

TEST_F(SoldierItemsTest, TheBestLoadedWeaponFallsBackToTheKitsFirstSlotAndASpentExplosiveToTheDetonator)
{
    FakeHeldFireArms* a = weapon(2, 0);
    FakeHeldFireArms* b = weapon(3, 0);
    FakeKit* k = kit({a, b}, {3, 2});
    ASSERT_TRUE(m_soldier->pickupKit(k));
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 3) << "every weapon is empty: the order's first slot";
    // The total is raised and the magazine stays at 0, so this choice goes by the total, unlike
    // the link between slots.
    a->totalAmmo = 5;
    m_soldier->selectBestLoadedWeapon();
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 2);
    auto* explosive = made<FakeHeldFireArms>(m_templates->getTemplate("ExpPack"));
    explosive->itemIndex = 5;
    m_soldier->addItem(explosive, -1);
    // Slot 11 is not in the kit's order, and slot 2 still has 5 rounds; the spent explosive in
    // hand leads to slot 11 all the same.
    m_soldier->addItem(weapon(11), -1);
    m_soldier->enableItem(5);
    explosive->totalAmmo = 0;
    m_soldier->selectBestLoadedWeapon();
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 11);
}

TEST_F(SoldierItemsTest, AKitLandsOnARoofNearerThanTheTerrainAndOtherwiseOnTheTerrain)
{
    // A ball whose top lies at 7 under the soldier, off its centre so its normal tilts.
    sw::IObject* roof = make(sw::OFCollision);
    auto* mesh = new vhbench::SphereMesh(2.0f, 2.0f);
    roof->setComponent(sw::IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(mesh));
    // The roof object keeps the mesh from here on; just the test's own reference is given up.
    mesh->release();
    roof->setAbsolutePosition(Pos3(50.0f, 5.0f, 50.0f));
    // The grid has to know the roof's new position before a kit looks for ground beneath the
    // soldier.
    m_manager->updateObjectsInGrid();
    m_made.push_back(roof);
    struct Case {
        float terrain;
        bool onRoof;
    } cases[] = {{0.0f, true}, {6.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terrain);
        FakeKit* k = kit({weapon(2)}, {2});
        ASSERT_TRUE(m_soldier->pickupKit(k));
        // One unit off the centre of the ball, whose surface there is at 5 + sqrt(4 - 1) = 6.732
        // with a normal x of 1/2. Terrain at 0 lies below that and the roof wins; terrain at 6.9
        // lies above it and the terrain wins.
        m_soldier->setAbsolutePosition(Pos3(51.0f, 20.0f, 50.0f));
        m_terrain.height = c.terrain;
        m_terrain.normal = Vec3(0.0f, 1.0f, 0.0f);
        ASSERT_TRUE(m_soldier->layDownKit());
        const Mat4& m = k->getAbsoluteTransformation();
        if (c.onRoof) {
            EXPECT_NEAR(m.getTranslation().y, 5.0f + std::sqrt(3.0f), 1e-3f);
            EXPECT_NEAR(m.getRow(1).x, 0.5f, 1e-3f);
        } else {
            EXPECT_NEAR(m.getTranslation().y, c.terrain, 1e-5f);
            EXPECT_EQ(m.getRow(1), Vec3(0.0f, 1.0f, 0.0f));
        }
    }
}

TEST_F(SoldierItemsTest, EverySoldierStaysInThirdPersonALocalHumansToo)
{
    FakeKitPartObject* pouch = kitPart("Bip01 Spine1", false);
    ASSERT_TRUE(m_soldier->pickupKit(kit({weapon(2), pouch}, {2})));
    Occupant remote(true, false);
    Occupant bot(false, true);
    Occupant local(false, false);
    for (sw::IPlayer* player : {static_cast<sw::IPlayer*>(nullptr), static_cast<sw::IPlayer*>(&remote),
                                static_cast<sw::IPlayer*>(&bot), static_cast<sw::IPlayer*>(&local)}) {
        m_soldier->m_occupyingPlayer = player;
        // Asking for first person changes nothing, whether nobody, a remote player, a bot or a
        // local human occupies the soldier.
        m_soldier->setFirstPerson(true);
        EXPECT_FALSE(m_soldier->m_isFirstPerson);
        EXPECT_EQ(pouch->m_flags & sw::OFDisabled, 0u) << "kit parts stay shown";
    }
}

TEST_F(SoldierItemsTest, InThirdPersonNothingSmoothsAndOnlyAHidingStatePutsTheWeaponAway)
{
    FakeHeldFireArms* rifle = weapon(2);
    m_soldier->addItem(rifle, -1);
    m_soldier->enableItem(2);
    Occupant local(false, false);
    m_soldier->m_occupyingPlayer = &local;
    m_soldier->setFirstPerson(true);
    m_soldier->m_handsOffsetTarget = Vec3(4.0f, 0.0f, -8.0f);
    m_soldier->m_fovModifierTarget = 2.0f;
    m_soldier->smoothFirstPerson();
    EXPECT_EQ(m_soldier->m_handsOffset, Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_soldier->m_fovModifier, 1.0f);
    // A scope hides nothing in third person.
    m_soldier->updateFlags(sw::OFVisible, 0);
    for (const bool scope : {true, false}) {
        rifle->zoomed = true;
        rifle->useScope = scope;
        rifle->zoomFov = 0.5f;
        // updateFlags() sets the bits of its first argument and clears those of its second, so the
        // weapon starts each round invisible and has to stay so.
        rifle->updateFlags(0, sw::OFVisible);
        m_soldier->updateItemVisibility();
        EXPECT_TRUE(rifle->enabled);
        EXPECT_NE(m_soldier->m_flags & sw::OFVisible, 0u);
        EXPECT_EQ(rifle->m_flags & sw::OFVisible, 0u) << "its visibility is left as it was";
    }
    m_soldier->setAnimationState(0, "Lb_Hide", true);
    m_soldier->updateItemVisibility();
    EXPECT_FALSE(rifle->enabled);
    EXPECT_NE(m_soldier->m_flags & sw::OFVisible, 0u) << "the soldier stays seen";
}

TEST_F(SoldierItemsTest, PartsAreShownByLevelOfDetailAndFirstPersonMark)
{
    // The helmet is the first part; the parachute is never matched by index.
    VHSoldierTemplate* t = const_cast<VHSoldierTemplate*>(m_soldier->soldierTemplate());
    // The level of detail is the camera distance over this value, held at 1 at most: 100 gives
    // 0.2, 250 gives 0.5 and 600 gives 1.
    t->m_lodDistance = 500.0f;
    // Changed in the template itself, since the soldier reads its parts from there. One entry is
    // kept, which matches the helmet as the first child.
    std::vector<go::SoldierPartInfo>& infos = const_cast<std::vector<go::SoldierPartInfo>&>(t->partInfos());
    infos.resize(1);
    sw::IObject* helmet = m_soldier->getChild();
    ASSERT_NE(helmet, nullptr);
    ASSERT_NE(helmet, m_soldier->getParachute());
    sw::IObject* camera = m_manager->getCamera();
    m_soldier->setAbsolutePosition(Pos3(100.0f, 0.0f, 100.0f));
    // A positive lodValue shows the part up to that level, a negative one from that level outward:
    // at a level of 0.5, 0.3 hides it and -0.3 shows it. A level equal to a positive value still
    // shows the part, as in the last case. A part marked for first person stays hidden in third
    // person.
    struct Case {
        float distance;
        int firstPersonPart;
        float lodValue;
        float lod;
        bool shown;
    } cases[] = {
        {100.0f, 0, 0.3f, 0.2f, true},   {250.0f, 0, 0.3f, 0.5f, false}, {250.0f, 0, -0.3f, 0.5f, true},
        {100.0f, 0, -0.3f, 0.2f, false}, {100.0f, 1, 0.3f, 0.2f, false}, {600.0f, 0, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " " << c.lodValue << " " << c.firstPersonPart);
        camera->setAbsolutePosition(Pos3(100.0f + c.distance, 0.0f, 100.0f));
        infos[0] = {c.firstPersonPart, c.lodValue};
        helmet->updateFlags(0, sw::OFDisabled);
        m_soldier->updateVisibleSets();
        EXPECT_NEAR(m_soldier->m_levelOfDetail, c.lod, 1e-5f);
        EXPECT_NEAR(m_soldier->m_viewerDistance, c.distance, 1e-3f);
        EXPECT_EQ((helmet->m_flags & sw::OFDisabled) == 0, c.shown);
    }
    // The parachute follows the representation only while parachuting.
    sw::IObject* parachute = m_soldier->getParachute();
    ASSERT_NE(parachute, nullptr);
    parachute->updateFlags(0, sw::OFVisible);
    // Without the parachute bit the flag is left cleared; with it set, the same call makes the
    // parachute visible.
    m_soldier->updateVisibleSets();
    EXPECT_EQ(parachute->m_flags & sw::OFVisible, 0u);
    m_soldier->m_stateBits |= VHSoldier::SBParachute;
    m_soldier->updateVisibleSets();
    EXPECT_NE(parachute->m_flags & sw::OFVisible, 0u);
}

// A template of held weapons for real kits to be made of.
constexpr u32 c_heldRifleClass = 50480;

// Makes fake rifles for slot 2 with one magazine of 30, so a kit built by the real template code
// yields weapons the test can inspect.
class HeldRifleTemplate : public world::TestTemplate<c_heldRifleClass> {
public:
    sw::IObject* createObject() override
    {
        auto* w = new FakeHeldFireArms(this);
        w->itemIndex = 2;
        w->magazines = {30};
        return w;
    }
};

TEST_F(SoldierItemsTest, ARealKitGivesItsItemsPartsAndSelectedFirearmAndComesBackWhenDropped)
{
    // The class manager is shared by the whole process, so a static keeps a repeated run of the
    // test from registering the class twice.
    static const bool once = classManager.registerClass(
        {c_heldRifleClass, "test.Template.HeldRifle", &ClassFactory<HeldRifleTemplate>::create});
    (void)once;
    m_templates->registerTemplateClass(c_heldRifleClass, "HeldRifle");
    m_templates->registerTemplateClass(go::CID_ItemTemplate, "Item");
    m_templates->registerTemplateClass(go::CID_KitPartTemplate, "KitPart");
    m_templates->registerTemplateClass(go::CID_KitTemplate, "Kit");
    m_templates->createTemplate(c_heldRifleClass, "rifle");
    auto* wrench = static_cast<go::ItemTemplate*>(m_templates->createTemplate(go::CID_ItemTemplate, "wrench"));
    wrench->setItemIndex(4);
    auto* helmet =
        static_cast<go::KitPartTemplate*>(m_templates->createTemplate(go::CID_KitPartTemplate, "kitHelmet"));
    helmet->setBoneName("Bip01 Spine1");
    auto* engineer = static_cast<go::KitTemplate*>(m_templates->createTemplate(go::CID_KitTemplate, "engineer"));
    // The kit's first loaded item in child order is chosen.
    for (const char* part : {"kitHelmet", "rifle", "wrench"})
        engineer->addTemplate(part);
    sw::IObject* k = engineer->createObject();
    ASSERT_NE(k, nullptr);
    k->init();
    m_manager->addObjectToGrid(k);
    // Collected now, because after the pickup the kit has no children left to walk.
    std::vector<sw::IObject*> contents;
    for (sw::IObject* c = k->getChild(); c != nullptr; c = c->m_nextSibling)
        contents.push_back(c);
    ASSERT_EQ(contents.size(), 3u);
    // Children follow the order of the addTemplate() calls, which is what makes the two casts
    // below valid.
    sw::IObject* part = contents[0];
    auto* rifle = static_cast<FakeHeldFireArms*>(contents[1]);
    auto* tool = static_cast<go::Item*>(contents[2]);

    // Seated without physics: what the soldier takes goes without it too.
    FakeItemPhysics physics;
    // The fake treats the soldier as an object without physics, which the items it takes then have
    // to match.
    physics.disabledObject = m_soldier;
    go::itemPhysics = &physics;
    // Lying on a server, its lifetime runs until the soldier takes it.
    FakeGame server;
    kelv::vh::game = static_cast<kelv::vh::IGame*>(&server);
    auto* kitItem = static_cast<go::IItem*>(k->queryInterface(go::IID_IItem));
    // Switched off and on again, since enabling is what starts the lifetime, seen as message 22
    // waiting for the kit.
    kitItem->disable();
    ASSERT_TRUE(kitItem->enable());
    EXPECT_TRUE(m_manager->checkForMessage(k, sw::TemplateMessage(22)));
    Occupant player(false, false);
    static_cast<sw::IItemObject*>(k->queryInterface(sw::IID_IItemObject))->handlePickup(&player, m_soldier);
    // Both globals point to locals of this test and are cleared before those go away.
    kelv::vh::game = nullptr;
    go::itemPhysics = nullptr;
    // A step of zero seconds: the message is gone because it was withdrawn, not because its time
    // ran out.
    m_manager->updateObjects(0.0f, sw::UFTDefault, 3);
    EXPECT_FALSE(m_manager->checkForMessage(k, sw::TemplateMessage(22))) << "withdrawn at the next step";

    EXPECT_EQ(k->getChild(), nullptr);
    EXPECT_NE(k->m_flags & sw::OFDisabled, 0u);
    EXPECT_EQ(m_soldier->getKitId(), static_cast<int>(k->m_id));
    EXPECT_EQ(m_soldier->getItem(2), rifle);
    EXPECT_EQ(m_soldier->getItem(4), tool);
    EXPECT_EQ(m_soldier->getActiveItemIndex(), 2) << "the kit's loaded firearm is selected";
    EXPECT_EQ(rifle->m_parent, m_soldier);
    EXPECT_TRUE(rifle->enabled);
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_EQ(tool->m_parent, nullptr);
    EXPECT_EQ(part->m_parent, m_soldier);
    // One call for each item, in the kit's child order; the helmet part gets none.
    EXPECT_EQ(physics.disabled, (std::vector<FakeItemPhysics::Call>{{rifle, true}, {tool, true}}));
    bool bound = false;
    for (const go::ChildToSkeleton& c : m_soldier->getChildToSkeleton())
        bound = bound || (c.child == part && c.bone == Spine1);
    EXPECT_TRUE(bound);

    m_soldier->dropKit();
    EXPECT_EQ(m_soldier->getKitId(), -1);
    EXPECT_EQ(k->m_flags & sw::OFDisabled, 0u) << "it lies in the world";
    for (sw::IObject* c : contents)
        EXPECT_EQ(c->m_parent, k);
    // These came from the real templates and not from made(), so the fixture has to be told to
    // destroy them.
    m_made.push_back(k);
    m_made.insert(m_made.end(), contents.begin(), contents.end());
}

} // namespace
} // namespace vhtest::soldier
