/*
 * Runs ObjectTemplate script lines against real templates and checks both the text answered and
 * the values stored. The commands take no template argument: they act on the manager's active
 * template, which make() sets to the one it has just built, so the order of make() and run()
 * decides what a line changes. A table covers plain defaults and set-then-read pairs, each on a
 * template of its own. The remaining tests cover state that outlives one line: commands that
 * affect each other, the member index shared by bundles, two commands of one name, and arguments
 * kept from an earlier call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/EntryPointTemplate.h"
#include "world/RotationalBundleTemplate.h"
#include "world/SpawnPointTemplate.h"
#include "world/commands/BaseTemplateFixture.h"

namespace vhtest::world {
namespace {

using TemplateCommandsTest = BaseTemplateTest;

// The same answer serves for a name that doesn't exist and for a command that the active
// template's class doesn't support, so a case can't tell the two apart.
constexpr const char* c_unknown = "Unknown object or method!";

// One row of the table. The answer need not repeat what was set, because some setters change the
// value: "grip 260" reads back as 4, which is 260 modulo 256, "hitPoints 7.2" is rounded up to 8,
// and "hitPoints -4" stops at 0. A row may also read a different command from the one it sets, to
// show a side effect or the lack of one.
struct Case {
    const char* word;   // template type
    const char* line;   // run first ("" for none); it must answer ""
    const char* read;   // then this command without argument
    const char* answer; // and its answer
};

// Every line acts on a fresh template of its class.
const Case c_cases[] = {
    // Defaults.
    {"SimpleObject", "", "mass", "1"},
    {"SimpleObject", "", "inertiaModifier", "1/1/1"},
    {"SimpleObject", "", "isBundable", "1"},
    {"SimpleObject", "", "grip", "1"},
    {"SimpleObject", "", "hasMobilePhysics", "0"},
    {"SimpleObject", "", "geometry", ""},
    {"SimpleObject", "", "hitPoints", "10"},
    {"SimpleObject", "", "speedMod", "0.05"},
    {"SimpleObject", "", "explosionMaterial", "204"},
    {"SimpleObject", "", "fadeAtTimeToLiveAfterDeath", "1"},
    {"SimpleObject", "", "sinkInToLandAfterDeathSpeed", "0"},
    {"SimpleObject", "", "attachToListener", "0"},
    {"SimpleObject", "", "portalPassingPosition", "0/0/0"},
    {"SimpleObject", "", "material", "-1"},
    {"SimpleObject", "", "deepWaterDamageDelay", "1"},
    {"RotationalBundle", "", "maxSpeed", "1/1/1"},
    {"RotationalBundle", "", "acceleration", "0.1/0.1/0.1"},
    {"RotationalBundle", "", "inputToYaw", "55"},
    {"RotationalBundle", "", "lesserYawAtSpeed", "0"},
    // Set, then read back.
    {"SimpleObject", "networkableInfo crateInfo", "networkableInfo", "crateInfo"},
    {"SimpleObject", "cullRadiusScale 2.5", "cullRadiusScale", "2.5"},
    {"SimpleObject", "hasPointPhysics 1", "hasPointPhysics", "1"},
    {"SimpleObject", "hasPointPhysics 1", "isBundable", "1"},
    {"SimpleObject", "hasPointPhysics 1", "hasMobilePhysics", "0"},
    {"SimpleObject", "isBundable 0", "isBundable", "0"},
    {"SimpleObject", "hasDecalEmitter 1", "hasDynamicShadow", "0"},
    {"SimpleObject", "physicsFrequency -3", "physicsFrequency", "-3"},
    {"SimpleObject", "drag 0.25", "drag", "0.25"},
    {"SimpleObject", "dragOffset 1/2/3", "dragOffset", "1/2/3"},
    {"SimpleObject", "centerOfMassOffset 0,-1,0.5", "centerOfMassOffset", "0/-1/0.5"},
    {"SimpleObject", "mass 100000", "mass", "100000"},
    {"SimpleObject", "mesh hull", "geometry", "MRMMesh:hull"},
    {"SimpleObject", "mesh hull", "mesh", ""},
    {"SimpleObject", "geometry \"tank hull\"", "geometry", "tank hull"},
    {"SimpleObject", "grip 260", "grip", "4"},
    {"SimpleObject", "grip c_PGFEngineDummyGrip", "grip", "36"},
    {"SimpleObject", "aiTemplate tankAI", "aiTemplate", "tankAI"},
    {"SimpleObject", "hitPoints 7.2", "hitPoints", "8"},
    {"SimpleObject", "maxHitPoints 10", "maxHitPoints", "10"},
    {"SimpleObject", "hitPoints -4", "hitPoints", "0"},
    {"SimpleObject", "timeToStartFadeAfterDeath 5", "timeToStartFadeAfterDeath", "5"},
    {"SimpleObject", "resetWhenRemoved 1", "canBeRepairedAndDestroyed", "1"},
    {"SimpleObject", "resetWhenRemoved 0", "canBeRepairedAndDestroyed", "0"},
    {"SimpleObject", "sinkInToLandAfterDeathSpeed 1.5", "sinkInToLandAfterDeathSpeed", "1.5"},
    {"SimpleObject", "explosionForceMax 1e+06", "explosionForceMax", "1e+06"},
    {"SimpleObject", "deepWaterLevel -2.5", "deepWaterLevel", "-2.5"},
    {"SimpleObject", "hpLostWhileDamageFromDeepWater 0.5", "hpLostWhileDamageFromDeepWater", "0.5"},
    {"SimpleObject", "stayAsDestroyed 1", "stayAsDestroyed", "1"},
    {"SimpleObject", "attachToListener 1", "attachToListener", "1"},
    {"SimpleObject", "isPortalPassing 1", "isPortalPassing", "1"},
    {"SimpleObject", "portalPassingPosition 0/1.5/0", "portalPassingPosition", "0/1.5/0"},
    {"SimpleObject", "loadSoundScript engine.con", "attachToListener", "0"},
    // Templates built on the simple object answer its rows.
    {"Bundle", "mass 3", "mass", "3"},
    {"SpawnPoint", "hitPoints 12", "hitPoints", "12"},
    {"EntryPoint", "explosionRadius 4", "explosionRadius", "4"},
    {"RotationalBundle", "attachToListener 1", "attachToListener", "1"},
    // Rotational bundles.
    {"RotationalBundle", "minRotation -45/-10/0", "minRotation", "-45/-10/0"},
    {"RotationalBundle", "maxRotation 45/10/0", "maxRotation", "45/10/0"},
    {"RotationalBundle", "PivotPosition 0/0.5/1", "pivotPosition", "0/0.5/1"},
    {"RotationalBundle", "maxSpeed 30/20/0", "maxSpeed", "30/20/0"},
    {"RotationalBundle", "acceleration -30/0/0", "acceleration", "-30/0/0"},
    {"RotationalBundle", "continousRotationSpeed 90/0/0", "continousRotationSpeed", "90/0/0"},
    {"RotationalBundle", "inputToPitch 99", "inputToPitch", "99"},
    {"RotationalBundle", "inputToRoll c_PIRoll", "inputToRoll", "2"},
    {"RotationalBundle", "automaticReset 1", "automaticReset", "1"},
    {"RotationalBundle", "rememberExcessInput 1", "rememberExcessInput", "1"},
    {"RotationalBundle", "lesserYawAtSpeed 0", "lesserYawAtSpeed", "0"},
    {"RotationalBundle", "automaticYawStabilization 1", "automaticYawStabilization", "1"},
    {"RotationalBundle", "automaticPitchStabilization 1", "automaticPitchStabilization", "1"},
    // Rows of a class the active template is not.
    {"SimpleObject", "", "listTemplates", c_unknown},
    {"Bundle", "", "minRotation", c_unknown},
    {"SimpleObject", "", "setEntryRadius 2", c_unknown},
    {"EntryPoint", "", "setSpawnId 3", c_unknown},
    {"SpawnPoint", "", "setEntryRadius 2", c_unknown},
    {"SpawnPoint", "", "setSpawnId", "Too few arguments, the min no of arguments is 1!"},
};

// A failing row doesn't stop the others, since the checks are EXPECT and each row's outcome is
// independent of the rows before it.
TEST_F(TemplateCommandsTest, RowsSetAndReadTheActiveTemplate)
{
    int n = 0;
    for (const Case& c : c_cases) {
        // The counter gives each template a name of its own (t0, t1 and so on), so no row meets a
        // name or a value left by an earlier one.
        make(c.word, "t" + std::to_string(n++));
        // An empty line means that the row reads a default, or expects a refusal, on an untouched
        // template.
        if (*c.line) {
            EXPECT_EQ(run(std::string("ObjectTemplate.") + c.line), "") << c.word << ": " << c.line;
        }
        // The row's read part may carry an argument too, as in "setEntryRadius 2", where the
        // refusal itself is the expected answer.
        EXPECT_EQ(run(std::string("ObjectTemplate.") + c.read), c.answer)
            << c.word << ": " << c.line << " / " << c.read;
    }
}

TEST_F(TemplateCommandsTest, RowsChangeWhatTheirNamesSay)
{
    // The static casts in this test rely on the type word: make() returns the general template
    // interface, and the word passed decides the concrete class behind it.
    auto* t = static_cast<SimpleObjectTemplate*>(make("SimpleObject", "crate"));
    EXPECT_EQ(run("ObjectTemplate.addToCollisionGroup 1"), "");
    EXPECT_EQ(run("ObjectTemplate.addToCollisionGroup 4"), "");
    EXPECT_EQ(run("ObjectTemplate.addToCollisionGroup 4"), "");
    // Groups are combined as bits, not added up: 1 | 4 | 4 is 5, where a sum would give 9. Adding
    // a group twice therefore changes nothing.
    EXPECT_EQ(t->getCollisionGroups(), 5u);
    EXPECT_EQ(run("ObjectTemplate.addToCollisionGroup"), "Too few arguments, the min no of arguments is 1!");

    // Fading is switched on again by its start time.
    run("ObjectTemplate.fadeAtTimeToLiveAfterDeath 0");
    run("ObjectTemplate.timeToStartFadeAfterDeath 5");
    EXPECT_EQ(run("ObjectTemplate.fadeAtTimeToLiveAfterDeath"), "1");
    // Clearing the reset leaves repairability as it was.
    run("ObjectTemplate.canBeRepairedAndDestroyed 1");
    run("ObjectTemplate.resetWhenRemoved 0");
    // In the table, the same "resetWhenRemoved 0" on a fresh template reads 0 here, so the 1 comes
    // from the line that set it and not from the reset.
    EXPECT_EQ(run("ObjectTemplate.canBeRepairedAndDestroyed"), "1");

    EXPECT_EQ(run("ObjectTemplate.addArmorEffect 50 smoke 0/1/0"), "");
    EXPECT_EQ(run("ObjectTemplate.addArmorEffect 50 none 0/0/0"), "");
    // The effect name "none" is accepted as quietly as a real one: nothing has been logged up to
    // this point.
    EXPECT_TRUE(m_debug.records().empty());

    auto* rot = static_cast<RotationalBundleTemplate*>(make("RotationalBundle", "turret"));
    run("ObjectTemplate.lesserYawAtSpeed 20");
    // A negative speed is ignored: the 20 set before it stays, and so does the enabled state that
    // came with it.
    run("ObjectTemplate.lesserYawAtSpeed -5");
    EXPECT_EQ(run("ObjectTemplate.lesserYawAtSpeed"), "20");
    EXPECT_TRUE(rot->getLesserYawEnabled());

    auto* entry = static_cast<EntryPointTemplate*>(make("EntryPoint", "door"));
    EXPECT_EQ(run("ObjectTemplate.setEntryRadius 2.5"), "");
    EXPECT_FLOAT_EQ(entry->getEntryRadius(), 2.5f);

    auto* spawn = static_cast<SpawnPointTemplate*>(make("SpawnPoint", "spawn"));
    EXPECT_EQ(run("ObjectTemplate.setSpawnRotation 90/0/0"), "");
    EXPECT_EQ(run("ObjectTemplate.setSpawnPositionOffset 1/2/3"), "");
    EXPECT_EQ(run("ObjectTemplate.setSpawnPreventionDelay 1.5"), "");
    // This id is above 2147483647, the largest signed 32-bit number, but below the unsigned limit
    // of 4294967295. It comes back intact only if the whole path from text to field is unsigned.
    EXPECT_EQ(run("ObjectTemplate.setSpawnId 4000000000"), "");
    // Exact comparison works for these vectors because small whole numbers have an exact float
    // form.
    EXPECT_EQ(spawn->getSpawnRotation(), Vec3(90.0f, 0.0f, 0.0f));
    EXPECT_EQ(spawn->getSpawnPositionOffset(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(spawn->getSpawnPreventionDelay(), 1.5f);
    EXPECT_EQ(spawn->getSpawnId(), 4000000000u);
}

// The member commands work on an active member, an index that addTemplate moves to the newest
// entry and setActiveTemplate moves by hand. Commands that take an index can name another member
// without moving it.
TEST_F(TemplateCommandsTest, BundleMemberRowsShareTheActiveMember)
{
    make("Bundle", "tank");
    EXPECT_EQ(run("ObjectTemplate.addTemplate wheel"), "");
    EXPECT_EQ(run("ObjectTemplate.addTemplate turret"), "");
    EXPECT_EQ(run("ObjectTemplate.listTemplates"), "0 wheel\n1 turret\n");
    // Nothing has selected a member yet; turret is active because it was added last.
    EXPECT_EQ(run("ObjectTemplate.getTemplate"), "turret");
    EXPECT_EQ(run("ObjectTemplate.getPosition"), "0/0/0");
    // Without an index these two lines change member 1, turret. The later read of position 0 shows
    // that wheel kept its zero position.
    run("ObjectTemplate.setPosition 1/2/3");
    run("ObjectTemplate.setRotation 90/0/0");
    EXPECT_EQ(run("ObjectTemplate.getPosition"), "1/2/3");
    EXPECT_EQ(run("ObjectTemplate.getRotation"), "90/-0/0"); // pitch is -asin(0)
    EXPECT_EQ(run("ObjectTemplate.getPosition 0"), "0/0/0");
    run("ObjectTemplate.setActiveTemplate 5"); // out of range: no change
    EXPECT_EQ(run("ObjectTemplate.getTemplate"), "turret");
    run("ObjectTemplate.setActiveTemplate 0");
    // Member 0 was selected just before, so the value must be found in entry 0.
    run("ObjectTemplate.setRandomGeometries 3");
    // The pointer is kept because other bundles become active below and this one has to be looked
    // at and made active again.
    const auto* tank = static_cast<BundleTemplate*>(m_templates->getActiveObjectTemplate());
    EXPECT_EQ(tank->entry(0)->randomGeometries, 3);
    run("ObjectTemplate.setExplodePartAtDestroy 1");
    EXPECT_TRUE(tank->getExplodePartAtDestroy());

    // The active member is one for all bundles: a second bundle's member at
    // that index is what index-less rows edit.
    auto* other = static_cast<BundleTemplate*>(make("Bundle", "truck"));
    // These two members are added through the object and not by script, so the index used below
    // comes from the explicit setActiveTemplate line.
    other->addTemplate("cab");
    other->addTemplate("bed");
    // The index is set while truck is active and still holds once tank is active again. The
    // position therefore lands on tank's member 1, turret, and truck's member 1, bed, keeps its
    // zeros.
    run("ObjectTemplate.setActiveTemplate 1");
    m_templates->setActiveObjectTemplate(const_cast<BundleTemplate*>(tank));
    run("ObjectTemplate.setPosition 7/0/0");
    EXPECT_EQ(run("ObjectTemplate.getPosition 1"), "7/0/0");
    EXPECT_EQ(other->getPosition(1), Vec3(0.0f, 0.0f, 0.0f));

    // Removal moves turret from index 1 to 0, but the shared index stays at 1, now past the end.
    // Reads without an index then answer an empty name and a zero rotation, even though turret
    // itself was rotated by 90.
    run("ObjectTemplate.removeTemplate 0");
    EXPECT_EQ(run("ObjectTemplate.listTemplates"), "0 turret\n");
    EXPECT_EQ(run("ObjectTemplate.getTemplate"), ""); // member 1 is gone
    EXPECT_EQ(run("ObjectTemplate.getRotation"), "0/0/0");
    // An index given explicitly is checked as well: with the list empty, asking for member 0
    // answers an empty string.
    run("ObjectTemplate.clearTemplateList");
    EXPECT_EQ(run("ObjectTemplate.listTemplates"), "");
    EXPECT_EQ(run("ObjectTemplate.getTemplate 0"), "");

    // Member and effect names are template names: they reach script lines
    // without control characters.
    run("ObjectTemplate.addTemplate spare\x07wheel");
    run("ObjectTemplate.hasArmor 1");
    // Just the escape character is dropped. The printable rest, "[2J", remains part of the name,
    // which is why the script line below holds "fire[2J".
    run("ObjectTemplate.addArmorEffect 3 fire\x1b[2J 0/0/0");
    EXPECT_EQ(run("ObjectTemplate.listTemplates"), "0 sparewheel\n");
    // The pointer was declared const for reading, but the script writer takes a mutable interface,
    // hence the const_cast before the conversion.
    const std::string script = scriptOf(static_cast<io::IConsoleSaveable*>(const_cast<BundleTemplate*>(tank)));
    EXPECT_NE(script.find("ObjectTemplate.addArmorEffect 3 fire[2J 0/0/0\n"), std::string::npos) << script;
}

TEST_F(TemplateCommandsTest, RowsFollowTheActiveTemplateAndItsClass)
{
    // The fixture's own template is an object template but no simple object.
    m_templates->setActiveObjectTemplate(m_template);
    // Commands are matched to the template's class: mass needs a simple object and is refused,
    // while networkableInfo works on any object template.
    EXPECT_EQ(run("ObjectTemplate.mass"), c_unknown);
    EXPECT_EQ(run("ObjectTemplate.networkableInfo thingInfo"), "");
    EXPECT_EQ(run("ObjectTemplate.networkableInfo"), "thingInfo");
    EXPECT_EQ(run("ObjectTemplate.setNetworkableInfo other"), "");
    EXPECT_EQ(m_template->getNetworkableInfo(), "other");

    m_templates->setActiveObjectTemplate(nullptr);
    // With no active template there is nothing to act on, so even the commands open to every
    // template are refused.
    EXPECT_EQ(run("ObjectTemplate.networkableInfo"), c_unknown);
    EXPECT_EQ(run("ObjectTemplate.mass"), c_unknown);

    // Two descriptors share the name; the first, for every template, serves.
    std::vector<ConsoleObject*> pair;
    // The list is walked in its own order, so pair[0] is the descriptor that comes first. Which of
    // the two serves a call depends on that order.
    for (ConsoleObject* c : ObjTemplBaseModule::commands())
        if (c->getFunctionName() == "networkableInfo")
            pair.push_back(c);
    // An assertion that stops the test is needed here, because the lines below index both entries.
    ASSERT_EQ(pair.size(), 2u);
    make("SpawnPoint", "spawn");
    // A spawn point is also a simple object, so both descriptors apply to it at once and the
    // lookup has a real choice to make.
    EXPECT_TRUE(pair[0]->isActive());
    EXPECT_TRUE(pair[1]->isActive());
    EXPECT_EQ(mainConsoleObjects.getConsoleObject("ObjectTemplate", "networkableInfo"), pair[0]);
    // The fixture's template isn't a simple object, so the second descriptor goes inactive while
    // the first still serves.
    m_templates->setActiveObjectTemplate(m_template);
    EXPECT_TRUE(pair[0]->isActive());
    EXPECT_FALSE(pair[1]->isActive());
}

TEST_F(TemplateCommandsTest, AnArgumentThatDoesNotReadLeavesTheSecondTemplatesOwnValue)
{
    make("SimpleObject", "first");
    // These two lines leave 1 and 5 in the commands' argument slots. If a later failed read let
    // the old slot contents through, the second template would receive them.
    run("ObjectTemplate.hasArmor 1");
    run("ObjectTemplate.mass 5");
    make("SimpleObject", "second");
    // The count of two warnings below must come from the two unreadable arguments alone.
    m_debug.clear();
    // A bool is read as a number here, so the word "true" is as unreadable as "abc" is for the
    // mass.
    EXPECT_EQ(run("ObjectTemplate.hasArmor true"), "");
    EXPECT_EQ(run("ObjectTemplate.mass abc"), "");
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 2u);
    // Never the first template's values.
    EXPECT_EQ(run("ObjectTemplate.hasArmor"), "0");
    // Both answers are the second template's untouched values: armor off and a mass of 1, against
    // 1 and 5 on the first.
    EXPECT_EQ(run("ObjectTemplate.mass"), "1");
}

TEST_F(TemplateCommandsTest, AScaleThatIsNotPositiveAndFiniteIsRefused)
{
    make("SimpleObject", "crate");
    // A valid value is stored first, so that a refused one can be recognised by the 2 that is
    // still there.
    run("ObjectTemplate.cullRadiusScale 2");
    // The four values need more than one kind of check. NaN compares false with every number, so a
    // test for "less than or equal to zero" would miss it, and infinity is greater than zero.
    for (const char* bad : {"0", "-1", "nan", "inf"}) {
        // Cleared for each value, so that a warning left by the one before can't satisfy the
        // check.
        m_debug.clear();
        EXPECT_EQ(run(std::string("ObjectTemplate.cullRadiusScale ") + bad), "");
        EXPECT_EQ(run("ObjectTemplate.cullRadiusScale"), "2") << bad;
        EXPECT_TRUE(m_debug.contains(c_DTWarning, "cullRadiusScale")) << bad;
    }
}

} // namespace
} // namespace vhtest::world
