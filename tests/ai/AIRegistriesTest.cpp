// The registries the AI scripts fill: AI templates and their plug-ins, weapon
// and kit templates, strategies with their prerequisites and conditions, and
// landing zones; their reply texts, active items and resets.
#include <gtest/gtest.h>

#include "ai/framework/AILandingZoneManager.h"
#include "ai/framework/AITemplateManager.h"
#include "ai/framework/StrategyManager.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "support/DebugRecorder.h"
#include "support/FakeStrategies.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;

namespace {

// The managers take a plain function pointer, which cannot carry state, so the current script name
// has to sit in a global that workingFile() reads.
std::string g_workingFile;
std::string workingFile() { return g_workingFile; }

class AITemplatesTest : public ::testing::Test {
protected:
    // The name outlives the fixture, so it is cleared here; otherwise the next test would record
    // its templates under a stale file.
    ~AITemplatesTest() override { g_workingFile.clear(); }

    AITemplateManager templates{&workingFile};
    AITemplatePlugInManager plugIns{&workingFile};
    // The 6 is the number of strength entries each weapon template gets, with indexes 0 to 5.
    WeaponTemplateManager weapons{6, &workingFile};
    KitTemplateManager kits{&workingFile};
};

// A successful create also makes the new item active, and the edit commands work on that item. A
// failed create clears the active one, so later script lines cannot change the existing template
// by accident.
TEST_F(AITemplatesTest, TemplatesAndPlugInsAnswerTheirTextsAndADuplicateIsOnlyAWarning)
{
    vhtest::DebugRecorder debug;
    EXPECT_EQ(templates.create("tank"), "AITemplate 'tank' successfully created");
    EXPECT_EQ(templates.getActive(), "tank");
    EXPECT_EQ(plugIns.create("Physical", "tankPhysics"), "AITemplatePlugIn 'tankPhysics' successfully created");
    EXPECT_EQ(templates.addPlugIn("tankPhysics"), "Successfully added plugin tankPhysics");
    EXPECT_EQ(templates.addPlugIn("nothing"), "AITemplatePlugIn 'nothing' doesn't exist");
    // Each slot is one bit of the mask: Physical is slot 1, so 1 << 1 = 2.
    EXPECT_EQ(templates.getTemplate("tank")->getPlugInMask(), 2u);

    EXPECT_EQ(templates.create("tank"), "Error: Template 'tank' already exists");
    EXPECT_EQ(templates.getActive(), "");
    EXPECT_EQ(templates.getActiveTemplate(), nullptr);
    EXPECT_EQ(templates.addPlugIn("tankPhysics"), "Error: No active template");
    EXPECT_EQ(templates.getTemplate("tank")->getPlugInMask(), 2u) << "the first template stays, with its plug-in";
    EXPECT_EQ(plugIns.create("Cover", "tankPhysics"), "Error: TemplatePlugIn 'tankPhysics' already exists");
    EXPECT_EQ(plugIns.getActive(), "");
    // The whole list is compared, so this also shows that the unknown plug-in and the missing
    // active template are answered in the reply text without a warning.
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning),
              (std::vector<std::string>{"Template 'tank' already exists", "TemplatePlugIn 'tankPhysics' already exists"}));
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());

    templates.setActive("tank");
    EXPECT_EQ(templates.getActive(), "tank");
    // An unknown name does not keep the previous choice; it leaves no template active.
    templates.setActive("Tank");
    EXPECT_EQ(templates.getActiveTemplate(), nullptr) << "names match exactly";
}

TEST_F(AITemplatesTest, PlugInKindsAreExactAndAPlugInGoesIntoOneTemplateOnce)
{
    // Both ControlInfo kinds share slot 5, so the id cannot tell them apart; the cast further down
    // does that by type.
    const std::pair<const char*, int> kinds[] = {{"Cover", 0},     {"Mobile", 2},      {"Physical", 1},
                                                 {"Armament", 4},  {"Unit", 3},        {"ControlInfo", 5},
                                                 {"ControlInfo3d", 5}};
    for (const auto& [kind, slot] : kinds) {
        ASSERT_EQ(plugIns.create(kind, std::string("p") + kind), std::string("AITemplatePlugIn 'p") + kind +
                                                                   "' successfully created");
        EXPECT_EQ(plugIns.getActiveTemplatePlugIn()->getId(), slot) << kind;
    }
    EXPECT_NE(dynamic_cast<AITemplateControlInfo3d*>(plugIns.getTemplatePlugIn("pControlInfo3d")), nullptr);
    // A kind that differs only in case is refused. Nothing is stored under the name, and the
    // plug-in that was active before is dropped as well.
    EXPECT_EQ(plugIns.create("cover", "lower"), "TemplatePlugIn type 'cover' doesn't exist");
    EXPECT_EQ(plugIns.getTemplatePlugIn("lower"), nullptr);
    EXPECT_EQ(plugIns.getActive(), "");

    templates.create("first");
    EXPECT_EQ(templates.addPlugIn("pCover"), "Successfully added plugin pCover");
    templates.create("second");
    // A plug-in belongs to at most one template. The refusal comes before the slot is filled, so
    // the second template's mask stays 0.
    EXPECT_EQ(templates.addPlugIn("pCover"), "Error: TemplatePlugIn 'pCover' already belongs to a template");
    EXPECT_EQ(templates.getTemplate("second")->getPlugInMask(), 0u);
    // A second plug-in of one slot replaces the first; the template keeps only it.
    templates.setActive("first");
    templates.addPlugIn("pControlInfo");
    templates.addPlugIn("pControlInfo3d");
    EXPECT_EQ(templates.getTemplate("first")->getPlugIn(5), plugIns.getTemplatePlugIn("pControlInfo3d"));
}

TEST_F(AITemplatesTest, TheCreatingFilesAreKeptForTemplatesMadeByScripts)
{
    templates.create("typed");
    // The file is looked up at the moment of create, so changing the global between calls assigns
    // each template to its own script. The one made while the name was empty has no file.
    g_workingFile = "objects/b.con";
    templates.create("fromB");
    g_workingFile = "objects/a.con";
    templates.create("fromA");
    templates.create("alsoA");
    std::list<AITemplate*> used;
    templates.getAllUsedTemplates(used);
    EXPECT_EQ(used.size(), 3u);
    EXPECT_EQ(templates.getWorkingFileAndPath(templates.getTemplate("typed")), "");
    EXPECT_EQ(templates.getWorkingFileAndPath(templates.getTemplate("alsoA")), "objects/a.con");
    // The call appends to the caller's list and must keep what is already there.
    std::list<std::string> files{"kept"};
    templates.getAllUsedTemplateFiles(files);
    // Each file appears once although a.con made two templates. The names come sorted, not in
    // order of creation, and the template without a file adds no empty entry.
    EXPECT_EQ(files, (std::list<std::string>{"kept", "objects/a.con", "objects/b.con"}));
    templates.reset();
    EXPECT_EQ(templates.getTemplate("fromA"), nullptr);
    EXPECT_EQ(templates.create("fromA"), "AITemplate 'fromA' successfully created");
}

// Weapons and kits follow the same create and active rules as the AI templates, but kits have a
// second lookup by type that must stay in step with the one by name.
TEST_F(AITemplatesTest, WeaponAndKitTemplatesAnswerTheirTextsAndKitsAreFoundByType)
{
    vhtest::DebugRecorder debug;
    EXPECT_EQ(weapons.create("rifle"), "WeaponTemplate 'rifle' successfully created");
    EXPECT_EQ(weapons.getTemplate("rifle")->getStrengthCount(), 6);
    EXPECT_EQ(weapons.getTemplate("rifle")->getStrength(5), 0);
    EXPECT_EQ(weapons.create("rifle"), "Error: Template 'rifle' already exists");
    EXPECT_EQ(weapons.getActiveTemplate(), nullptr);
    // Unlike AI templates and plug-ins, a duplicate weapon is reported in the returned text alone.
    EXPECT_TRUE(debug.records().empty()) << "no message for a duplicate weapon";

    EXPECT_EQ(kits.getTemplate(kelv::vh::KTMedic), nullptr);
    EXPECT_EQ(kits.create("medic", kelv::vh::KTMedic), "KitTemplate 'medic' successfully created");
    // This refusal differs from a duplicate name: it keeps the active kit, while a duplicate
    // clears it.
    EXPECT_EQ(kits.create("none", kelv::vh::KTNone), "Error: Template 'none' is of type 'KTNoKit'");
    EXPECT_EQ(kits.getActive(), "medic") << "kit type 6 leaves the active kit";
    EXPECT_EQ(kits.create("fieldMedic", kelv::vh::KTMedic), "KitTemplate 'fieldMedic' successfully created");
    EXPECT_EQ(kits.getTemplate("medic")->getKitType(), kelv::vh::KTMedic);
    // Two kits may share a type. The newer one takes over the lookup by type, and the older one
    // can still be found by name.
    EXPECT_EQ(kits.getTemplate(kelv::vh::KTMedic), kits.getTemplate("fieldMedic"));
    // The name alone decides; a different type does not make a used name free.
    EXPECT_EQ(kits.create("medic", kelv::vh::KTScout), "Error: Template 'medic' already exists");
    EXPECT_EQ(kits.getActiveTemplate(), nullptr);
    // The table by type holds pointers to the kits, so reset has to empty it together with the
    // names or it would hand out destroyed kits.
    kits.reset();
    EXPECT_EQ(kits.getTemplate(kelv::vh::KTMedic), nullptr) << "no destroyed kit by type";
    EXPECT_EQ(kits.getAllTemplates()[3], nullptr);
}

// ---- strategies -------------------------------------------------------------------------

class StrategyManagerTest : public ::testing::Test {
protected:
    StrategyManagerTest() : m_previous(StrategyManager::m_instance) { StrategyManager::setInstance(&manager); }
    ~StrategyManagerTest() override
    {
        // The destructor body runs before the members are destroyed, so the global pointer is put
        // back while the manager still exists.
        StrategyManager::setInstance(m_previous);
        // The area manager is a singleton shared by all tests; areas left in it would change the
        // indexes that later tests expect.
        AIStrategicObjectManager::getInstance()->reset();
    }

    // Declared before the manager that points to it, so it is built first and destroyed last.
    vhtest::FakeStrategies maker;
    StrategyManager manager{&maker};

private:
    StrategyManager* m_previous;
};

TEST_F(StrategyManagerTest, StrategiesAreEditedThroughTheActiveOneAndListedInNameOrder)
{
    // The text for no active strategy depends on how that came about: empty at the start, NULL
    // after a failed create or an unknown name.
    EXPECT_EQ(manager.getActiveStrategyName(), "");
    EXPECT_TRUE(manager.createStrategy("b"));
    EXPECT_TRUE(manager.createStrategy("a"));
    EXPECT_EQ(manager.listStrategies(), "a\nb\n");
    // A duplicate strategy fails and also clears the active one, so the next edit is refused until
    // a strategy is chosen again.
    EXPECT_FALSE(manager.createStrategy("a"));
    EXPECT_EQ(manager.getActiveStrategy(), nullptr);
    EXPECT_EQ(manager.getActiveStrategyName(), "NULL");
    EXPECT_FALSE(manager.addRequiredPrecedingStrategy("b")) << "no active strategy";
    EXPECT_EQ(manager.setActiveStrategy("a"), manager.getStrategy("a"));
    EXPECT_TRUE(manager.addRequiredPrecedingStrategy("b"));
    // Adding the same preceding strategy twice is refused, as is a name that no strategy has.
    EXPECT_FALSE(manager.addRequiredPrecedingStrategy("b"));
    EXPECT_FALSE(manager.addProhibitedPrecedingStrategy("zz"));
    manager.setActiveStrategy("zz");
    EXPECT_EQ(manager.getActiveStrategyName(), "NULL");

    EXPECT_TRUE(manager.createPrerequisite("p"));
    EXPECT_FALSE(manager.createPrerequisite("p"));
    EXPECT_EQ(manager.getActivePrerequisiteName(), "p") << "a duplicate prerequisite leaves the active one";
    // An unknown name clears the active prerequisite, and its name then reads as empty, not as
    // NULL as for strategies.
    EXPECT_EQ(manager.setActivePrerequisite("none"), nullptr);
    EXPECT_EQ(manager.getActivePrerequisiteName(), "");
}

// addCondition looks the name up at once and keeps no note of a miss, so a script must create a
// condition before it adds it to a prerequisite.
TEST_F(StrategyManagerTest, ConditionsAreResolvedByNameWhenTheCommandRuns)
{
    using E = StrategyConditionEnums;
    manager.createPrerequisite("p");
    manager.addCondition("later");
    EXPECT_TRUE(manager.createConstantCondition("later", E::Crisp, E::Equal, E::Friendly, E::Ticket, 5.0f));
    // The same call now finds the condition; 2.0 is stored beside it as the second half of the
    // pair.
    manager.addCondition("later", 2.0f);
    const auto& conditions = static_cast<vhtest::FakePrerequisite*>(manager.getPrerequisite("p"))->conditions;
    ASSERT_EQ(conditions.size(), 1u) << "the one named before it existed adds nothing";
    EXPECT_EQ(conditions[0].second, 2.0f);
    EXPECT_EQ(static_cast<vhtest::FakeCondition*>(manager.getCondition("later"))->target, 0.0f);
    // All kinds of condition share one set of names, so a homogenous one cannot reuse the name of
    // a constant one. The failure also clears the active condition.
    EXPECT_FALSE(manager.createHomogenousCondition("later", E::Crisp, E::Equal, E::Ticket));
    EXPECT_EQ(manager.getActiveCondition(), nullptr);
    EXPECT_TRUE(manager.createAreaCondition("hold", "A1", StatusMapEnums::Owned));
    EXPECT_EQ(manager.getActiveConditionName(), "hold");
    manager.completeConditions();
    // Completing does not empty the queue: each call updates the area condition again, hence the
    // count of 2.
    manager.completeConditions();
    EXPECT_EQ(static_cast<vhtest::FakeAreaCondition*>(manager.getCondition("hold"))->updates, 2);
    EXPECT_EQ(manager.listConditions(), "hold\nlater\n");
}

// Modifiers are bound in two steps. The strategy is taken when the command runs, so the first call
// is lost, but the area name is looked up only in completeStrategies, which lets scripts name
// areas that are created later.
TEST_F(StrategyManagerTest, ObjectModifiersReachOnlyAreasThatExistAndStrategiesThatWereActive)
{
    manager.addSpecificObjectModifier("A1", 0.5f); // no active strategy
    manager.createStrategy("attack");
    manager.addSpecificObjectModifier("A1", 2.0f);
    manager.addSpecificObjectModifier("nowhere", 3.0f);
    AIStrategicObjectManager& areas = *AIStrategicObjectManager::getInstance();
    // A0 is made first to push A1 to index 1, so the expected pairs show the area's real index and
    // not a default of 0.
    areas.create("A0", Pos2(0, 0), Pos2(1, 1), 1.0f, "");
    areas.create("A1", Pos2(0, 0), Pos2(1, 1), 1.0f, "");
    manager.completeStrategies();
    // As with conditions, the records stay queued, so a second run applies the modifier once more
    // and the pair appears twice.
    manager.completeStrategies();
    const auto& modifiers = static_cast<vhtest::FakeStrategy*>(manager.getStrategy("attack"))->modifiers;
    EXPECT_EQ(modifiers, (std::vector<std::pair<int, float>>{{1, 2.0f}, {1, 2.0f}}));
    // Completing looks areas up through the active area, so it changes which one is active. The
    // last record names "nowhere", which leaves none.
    EXPECT_EQ(areas.getActiveArea(), nullptr) << "the last record's area is no area";
}

// Each side has its own forced strategy. A bad side or an unknown name is answered in the text and
// must not disturb what the other side has.
TEST_F(StrategyManagerTest, ForcingNeedsSide1Or2AndAResetLeavesNothing)
{
    manager.createStrategy("rush");
    EXPECT_EQ(manager.forceStrategy("rush", 3), "Side must be 1 or 2, current side: 3");
    EXPECT_EQ(manager.getForcedStrategy(3), nullptr);
    EXPECT_EQ(manager.forceStrategy("rush", 2), "Strategy is activated : rush");
    EXPECT_EQ(manager.getForcedStrategy(2), manager.getStrategy("rush"));
    EXPECT_EQ(manager.forceStrategy("rush", 3), "Side must be 1 or 2, current side: 3");
    EXPECT_EQ(manager.getForcedStrategy(2), manager.getStrategy("rush")) << "side 3 changes nothing";
    EXPECT_EQ(manager.forceStrategy("walk", 1), "No active strategy chosen : walk");
    EXPECT_EQ(manager.getForcedStrategy(1), nullptr);

    manager.createPrerequisite("p");
    // This and the area condition leave work queued, so that the reset below has something to
    // drop.
    manager.addSpecificObjectModifier("A1", 1.0f);
    manager.createAreaCondition("hold", "A1", StatusMapEnums::Owned);
    manager.setEnableDebug(true);
    EXPECT_TRUE(manager.reset());
    // After a reset the names read as fixed texts, unlike the empty string and NULL seen before;
    // the exact spelling is part of the expected reply.
    EXPECT_EQ(manager.getActiveStrategyName(), "No Strategiws");
    EXPECT_EQ(manager.getActivePrerequisiteName(), "No Prerequisites");
    EXPECT_EQ(manager.getForcedStrategy(2), nullptr);
    EXPECT_FALSE(manager.isDebugEnabled());
    EXPECT_EQ(manager.listStrategies() + manager.listPrerequisites() + manager.listConditions(), "");
    // Queue entries kept across the reset would refer to strategies and conditions that are gone,
    // so both calls must find nothing to do.
    manager.completeStrategies();
    manager.completeConditions(); // the queued items went with the reset
}

// A manager built without a maker has nothing to create objects with, so both creates return false
// and the list stays empty.
TEST(StrategyManager, WithoutTheStrategicAINothingIsMade)
{
    StrategyManager manager;
    EXPECT_FALSE(manager.createStrategy("a"));
    EXPECT_FALSE(manager.createPrerequisite("p"));
    EXPECT_EQ(manager.listStrategies(), "");
}

// ---- landing zones ---------------------------------------------------------------------------

TEST(AILandingZones, ZonesAreFoundByIdAndByTheFirstOfANameAndListedInOrder)
{
    AILandingZoneManager zones;
    EXPECT_EQ(zones.activeZone(), "No valid zone is active");
    EXPECT_EQ(zones.getActiveZone(), nullptr);
    // The corners may come in any order: (30.5, 20) and (10, 40) are sorted per axis, so the
    // listing shows 10/20 as the lowest and 30.5/40 as the highest.
    zones.createLandingZone("beach1", Pos2(30.5f, 20), Pos2(10, 40), LZXMin);
    zones.createLandingZone("b", Pos2(0, 0), Pos2(5, 5), LZUndefined);
    EXPECT_EQ(zones.activeZone(), "b");
    // int{0} can only be a number, whereas a literal 0 would also convert to a null pointer.
    EXPECT_EQ(zones.activeZone(int{0}), "beach1");
    // Only ids 0 and 1 exist at this point, so 2 is one past the end and clears the active zone.
    EXPECT_EQ(zones.activeZone(2), "No valid zone is active");
    EXPECT_EQ(zones.getActiveZone(), nullptr);
    EXPECT_EQ(zones.activeZone(-1), "No valid zone is active");
    // Zones, unlike templates, accept a name twice. The new one gets id 2 and becomes active, but
    // a search by name still stops at the first.
    AILandingZone* again = zones.createLandingZone("beach1", Pos2(0, 0), Pos2(1, 1), LZZMax);
    EXPECT_EQ(zones.getActiveZone(), again);
    const int first = 0;
    EXPECT_EQ(zones.getAILandingZone("beach1"), zones.getAILandingZone(first));
    EXPECT_EQ(zones.getAILandingZone(2), again);
    EXPECT_EQ(zones.listZones(), "beach1 10/20 30.5/40 0\nb 0/0 5/5 4\nbeach1 0/0 1/1 3\n");

    AILandingZone* inside = nullptr;
    // Only x and z count, so the height of 99 does not matter. The point lies in zone 1 (0 to 5)
    // and in zone 2 (0 to 1).
    EXPECT_TRUE(zones.isInsideLandingZone(Pos3(0.5f, 99, 0.5f), inside));
    EXPECT_EQ(inside, zones.getAILandingZone(1)) << "the zone made first of the overlapping ones";
    // A miss also overwrites the output pointer with null, so a caller cannot go on using the zone
    // from an earlier hit.
    EXPECT_FALSE(zones.isInsideLandingZone(Pos3(100, 0, 100), inside));
    EXPECT_EQ(inside, nullptr);

    vhtest::DebugRecorder debug;
    // The listing separates its fields with spaces, so a name with a space could not be read back.
    // Refused names return null and leave one warning each.
    EXPECT_EQ(zones.createLandingZone("two words", Pos2(), Pos2(), LZXMin), nullptr);
    EXPECT_EQ(zones.createLandingZone("semi;colon", Pos2(), Pos2(), LZXMin), nullptr);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 2u);

    zones.reset();
    EXPECT_EQ(zones.getAILandingZone("b"), nullptr);
    EXPECT_EQ(zones.listZones(), "");
    // Ids start again at 0 after a reset, so ids kept from before it must not be used any more.
    EXPECT_EQ(zones.createLandingZone("z1", Pos2(0, 0), Pos2(5, 5), LZUndefined)->getId(), 0);
    EXPECT_EQ(zones.listZones(), "z1 0/0 5/5 4\n");
}

} // namespace
