// Kits made from their template: contents put away and listed by item index,
// the refused kits and their once-per-template warning, the lifetime of a
// kit lying in the world, and kit parts with their bone and team geometry.
#include "GameObjectsFixture.h"
#include "animation/BoneManager.h"
#include "base/SmartPtr.h"
#include "gameobjects/Kit.h"
#include "gameobjects/KitPart.h"
#include "gameobjects/KitPartTemplate.h"
#include "gameobjects/KitTemplate.h"
#include "geometry/GeometryTemplateManager.h"
#include "geometry/SimpleGeomTemplate.h"
#include "support/FakeGame.h"
#include "support/FakeItemContainer.h"

namespace vhtest::gameobjects {
namespace {

namespace go = kelv::vh::gameobjects;

// Builds kits and kit parts from templates made in code and reads back their children, item index
// lists, log texts, pending messages and geometry. The fixture puts a fake game behind the global
// pointer and registers three items with known indexes, from which the tests compose kit contents
// by name. Time is moved by stepping the object manager, and what a kit asks to have destroyed is
// read from the fake game's list. The geometry test also installs a global geometry manager of its
// own.
constexpr auto c_timeToLive = TemplateMessage(22);

class KitTest : public GameObjectsTest {
protected:
    KitTest()
    {
        // The global points into this fixture, so the destructor has to clear it; otherwise it
        // would dangle once m_game is gone.
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        item("rifle", 3);
        item("pistol", 2);
        // Shares index 3 with rifle, so a kit that holds both has a conflict.
        item("rifleB", 3);
    }
    ~KitTest() override { kelv::vh::game = nullptr; }

    go::ItemTemplate* item(const std::string& name, int index)
    {
        auto* t = static_cast<go::ItemTemplate*>(m_templates->createTemplate(go::CID_ItemTemplate, name));
        t->setItemIndex(index);
        return t;
    }
    // Contents are given by template name. An empty list leaves the template without contents,
    // which is the "No objects in Kit!" case.
    go::KitTemplate* kitTemplate(const std::string& name, const std::vector<std::string>& contents)
    {
        auto* t = static_cast<go::KitTemplate*>(m_templates->createTemplate(go::CID_KitTemplate, name));
        for (const std::string& c : contents)
            t->addTemplate(c);
        return t;
    }
    // The cast is unchecked, so the template must be one that makes kits. A null from create stays
    // null, and callers can assert on it.
    go::Kit* kit(go::KitTemplate* t) { return static_cast<go::Kit*>(create(t)); }
    // One call is one update of the given length, however long: step(29.9f) is a single tick.
    void step(float seconds) { m_manager->updateObjects(seconds, UFTDefault, 3); }

    FakeGame m_game;
};

TEST_F(KitTest, ContentsStartPutAwayAndTheFirstKitListsTheirIndexes)
{
    // The children come out in this order, which the checks by position below rely on: pistol with
    // index 2, the plain object, rifle with index 3.
    go::KitTemplate* t = kitTemplate("assault", {"pistol", "thing", "rifle"});
    EXPECT_EQ(t->m_yawSpeed, 0.0f) << "kits never turn";
    EXPECT_EQ(t->m_timeToLiveAfterDeath, 30.0f);
    EXPECT_EQ(t->m_kitType, go::KitTemplate::c_noKitType);
    // The template also answers to the item class id, so a kit template can be used where an item
    // template is asked for.
    EXPECT_EQ(t->queryImplementation(go::CID_ItemTemplate), t);
    EXPECT_EQ(t->queryImplementation(go::CID_KitTemplate), t);
    go::Kit* k = kit(t);
    ASSERT_NE(k, nullptr);
    // The kit takes no updates of its own; its lifetime runs on a timed message instead.
    EXPECT_EQ(k->m_flags & OFHasUpdate, 0u);
    EXPECT_EQ(k->queryInterface(go::IID_IKitObject), static_cast<go::IKitObject*>(k));
    std::vector<IObject*> contents = childrenOf(k);
    ASSERT_EQ(contents.size(), 3u);
    for (IObject* c : contents)
        EXPECT_NE(c->m_flags & OFDisabled, 0u) << c->m_template->getName();
    // The plain object is no item: disabled, not listed.
    EXPECT_EQ(k->getItemOrder(), (std::vector<int>{2, 3}));
    // With the pistol passed, index 3 is found on the rifle. With the rifle itself passed, nothing
    // else in the kit has index 3.
    EXPECT_TRUE(k->checkIfPartExists(contents[0], 3));
    EXPECT_FALSE(k->checkIfPartExists(contents[2], 3));

    // Later kits leave the list as the first one made it.
    t->addTemplate("thing");
    go::Kit* second = kit(t);
    ASSERT_NE(second, nullptr);
    // Had the second kit appended its items, the list would read 2, 3, 2, 3.
    EXPECT_EQ(t->getItemIndexList(), (std::vector<int>{2, 3}));
}

TEST_F(KitTest, FaultyContentsRefuseTheKitWithOneWarningPerTemplate)
{
    struct Case {
        const char* name;
        std::vector<std::string> contents;
        const char* text;
    } cases[] = {
        {"empty", {}, "No objects in Kit!"},
        // The first of the two is the one named.
        {"twice",
         {"pistol", "rifle", "rifleB"},
         "twice Kit error, index conflic. Two or more weapons use the same item index:3 checked KitPart:rifle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so the warning counted below belongs to this template.
        m_debug.clear();
        go::KitTemplate* t = kitTemplate(c.name, c.contents);
        // Both attempts must fail, yet the log comparison below allows one text in total: the
        // template warns on the first and stays silent on the second.
        EXPECT_EQ(t->createObject(), nullptr);
        EXPECT_EQ(t->createObject(), nullptr);
        EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{c.text});
        EXPECT_TRUE(t->getItemIndexList().empty()) << "a refused kit lists nothing";
        EXPECT_TRUE(m_debug.texts(c_DTError).empty());
    }
    // Content loaded with the level must be whole.
    BundleTemplate::setLevelLoading(true);
    m_debug.clear();
    EXPECT_EQ(kitTemplate("loading", {})->createObject(), nullptr);
    // The flag is static and would carry over into later tests, so it is reset before the log is
    // checked.
    BundleTemplate::setLevelLoading(false);
    EXPECT_TRUE(m_debug.contains(c_DTError, "No objects in Kit!"));
}

TEST_F(KitTest, AKitLyingOnAServerIsDestroyedAfterItsTimeToLive)
{
    go::KitTemplate* t = kitTemplate("medic", {"pistol"});
    go::Kit* lying = kit(t);
    // Disabling first makes the enable below a real change. That change starts the lifetime, and
    // it is why the first enable returns true and the second false.
    lying->disable();
    EXPECT_TRUE(lying->enable());
    EXPECT_FALSE(lying->enable()) << "already lying there";
    // 29.9 seconds fall just short of the default 30; the 0.2 that follow bring the total to 30.1
    // and the kit is due.
    step(29.9f);
    EXPECT_TRUE(m_game.destroyed.empty());
    step(0.2f);
    EXPECT_EQ(m_game.destroyed, std::vector<IObject*>{lying});

    // Only a soldier picks a kit up: anything else leaves its lifetime running.
    go::Kit* other = kit(t);
    other->disable();
    other->enable();
    FakeItemContainer crate;
    other->handlePickup(nullptr, &crate);
    // The message is still pending, so the refused pickup did not cancel the countdown.
    EXPECT_TRUE(m_manager->checkForMessage(other, c_timeToLive));
    EXPECT_TRUE(crate.slots.empty());
    // Messages other than its destruction and its lifetime leave it.
    other->handleMessage(TemplateMessage(6), nullptr);
    EXPECT_EQ(m_game.destroyed.size(), 1u);

    // A client leaves kits to the server.
    m_game.isServer = false;
    // Made after the switch to client. Enabling still succeeds but queues no lifetime message, and
    // one delivered by hand is ignored too, so the destroyed count stays at 1.
    go::Kit* remote = kit(t);
    remote->disable();
    EXPECT_TRUE(remote->enable());
    EXPECT_FALSE(m_manager->checkForMessage(remote, c_timeToLive));
    remote->handleMessage(c_timeToLive, nullptr);
    EXPECT_EQ(m_game.destroyed.size(), 1u);
}

TEST_F(KitTest, KitTemplateKeepsTheFirstNameOfEachTeam)
{
    go::KitTemplate* t = kitTemplate("scout", {"pistol"});
    t->setKitName(1, "Scout");
    t->setKitName(1, "Sniper");
    t->setKitIcon(2, "scout_icon");
    t->setKitActiveName(0, "Scout (active)");
    t->addWeaponIcon("rifle");
    // Icons are a plain list: a repeated name is kept, unlike a second name for a team.
    t->addWeaponIcon("rifle");
    EXPECT_EQ(t->getKitName(1), "Scout");
    EXPECT_EQ(t->getKitName(2), "");
    EXPECT_EQ(t->getKitIcon(2), "scout_icon");
    EXPECT_EQ(t->getKitIcon(1), "") << "no fallback to another team";
    EXPECT_EQ(t->getKitActiveName(0), "Scout (active)");
    EXPECT_EQ(t->getWeaponIcons(), (std::vector<std::string>{"rifle", "rifle"}));
}

TEST_F(KitTest, KitPartTakesItsTeamsGeometryElseTeamZeros)
{
    auto geometry = SmartPtr<kelv::sarn::geom::GeometryTemplateManager>::adopt(
        new kelv::sarn::geom::GeometryTemplateManager);
    auto red = SmartPtr<kelv::sarn::geom::SimpleGeomTemplate>::adopt(new kelv::sarn::geom::SimpleGeomTemplate);
    auto blue = SmartPtr<kelv::sarn::geom::SimpleGeomTemplate>::adopt(new kelv::sarn::geom::SimpleGeomTemplate);
    auto grey = SmartPtr<kelv::sarn::geom::SimpleGeomTemplate>::adopt(new kelv::sarn::geom::SimpleGeomTemplate);
    geometry->addTemplate(red.get(), "helmet_red");
    geometry->addTemplate(blue.get(), "helmet_blue");
    geometry->addTemplate(grey.get(), "helmet_grey");
    // The global does not own the manager; the local smart pointer does.
    kelv::sarn::geom::geometryTemplateManager = geometry.get();

    auto* t = static_cast<go::KitPartTemplate*>(m_templates->createTemplate(go::CID_KitPartTemplate, "helmet"));
    EXPECT_EQ(t->getBoneNameIndex(), -1);
    EXPECT_EQ(t->getCopyLinksCount(), 0);
    // The bone is registered in one spelling and then set in another: the lookup ignores case, and
    // the name reads back as first registered.
    const short visor = kelv::anim::BoneManager::getInstance().addBoneName("Bip01 Visor");
    t->setBoneName("bip01 visor");
    EXPECT_EQ(t->getBoneNameIndex(), visor);
    EXPECT_EQ(t->getBoneName(), "Bip01 Visor");
    t->setTeamGeometry(1, "helmet_red");
    t->setTeamGeometry(1, "helmet_blue");
    auto* part = static_cast<go::KitPart*>(create(t));
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->isActiveKitPart());
    EXPECT_EQ(part->getActiveKitPart(), nullptr);
    // Goes through the part's geometry component to the template it was made from; null when the
    // part shows no geometry.
    const auto shown = [&] {
        auto* g = static_cast<kelv::sarn::geom::IGeometry*>(part->queryComponent(IID_IGeometry, IID_IGeometry));
        return g != nullptr ? g->getTemplate() : nullptr;
    };
    part->setTeam(1);
    EXPECT_EQ(shown(), red.get()) << "the first geometry of a team stays";
    // The part takes the new team even though no geometry is found for it, and goes on showing the
    // old one.
    part->setTeam(2);
    EXPECT_EQ(shown(), red.get()) << "no entry for team 2 nor team 0";
    EXPECT_EQ(part->getTeam(), 2);
    t->setTeamGeometry(0, "helmet_grey");
    // Setting the team it already has still looks the geometry up again, so the entry just added
    // for team 0 is found.
    part->setTeam(2);
    EXPECT_EQ(shown(), grey.get());

    // Cleared while the local smart pointer still holds the manager, so the global never points at
    // a freed one.
    kelv::sarn::geom::geometryTemplateManager = nullptr;
}

TEST_F(KitTest, ActiveKitPartIsAKitPart)
{
    ActiveKitPartTemplate* t = kitPart("jetpack");
    t->setBoneName("Bip01 Spine");
    t->setCopyLinksCount(2);
    EXPECT_TRUE(t->isActive());
    // The active kind answers to the plain kit part's class id, so code that looks for kit parts
    // finds it.
    EXPECT_EQ(t->queryImplementation(go::CID_KitPartTemplate), t);
    IObject* part = create(t);
    auto* face = static_cast<go::IKitPart*>(part->queryInterface(go::IID_IKitPart));
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->getActiveKitPart(), nullptr);
    EXPECT_EQ(face->getCopyLinksCount(), 2);
    // The expected index is looked up by name, since the number depends on what the shared bone
    // registry already holds.
    EXPECT_EQ(face->getBoneNameIndex(), kelv::anim::BoneManager::getInstance().getBoneNameIndex("Bip01 Spine"));
}

} // namespace
} // namespace vhtest::gameobjects
