// The game-object module's command table as the console sees it: its listing
// in registration order, the console's answers, the conversion of every type
// text, and the names that several template classes share.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ModuleFixture.h"
#include "base/ConsoleCommandList.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/FireArmsBundleTemplate.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/HandFireArmsTemplate.h"
#include "gameobjects/KitTemplate.h"
#include "gameobjects/PlayerControlObjectTemplate.h"
#include "gameobjects/TimerObjectiveTemplate.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "support/CommandListing.h"

namespace vhtest::gameobjects {
namespace {

namespace go = kelv::vh::gameobjects;
using namespace kelv::sarn;

// Pins the table down row by row against a stored listing and then by its totals. A command that
// is added, dropped or moved fails here, and both the stored rows and the counts have to be
// brought up to date.
TEST(CommandTable, ListingEqualsTheTableInOrder)
{
    const std::vector<std::string> expected = goldenRows("gameobjects/object_commands.golden");
    ASSERT_EQ(expected.size(), 358u);
    const std::list<ConsoleObject*>& commands = go::ObjTemplVHModule::commands();
    const std::vector<std::string> listed = describeCommands(commands);
    // Stops on a length mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i], expected[i]) << "row " << i + 1;

    // These totals are taken from the command objects themselves and so do not rely on how the
    // listing words a row.
    int methods = 0, properties = 0, dynamic = 0, endUser = 0, texts = 0, converted = 0;
    for (ConsoleObject* c : commands) {
        (c->getType() == c_COTMethod ? methods : properties) += 1;
        dynamic += c->isDynamic() ? 1 : 0;
        endUser += c->getAccess() == endUserAccess ? 1 : 0;
        // No command carries a value range or is tied to one fixed object when it is listed.
        EXPECT_FALSE(c->hasRange()) << c->getFunctionName();
        EXPECT_EQ(c->getObject(), nullptr) << c->getFunctionName();
        // Sorts each argument by its type: plain text needs no conversion, while everything else
        // goes through one of the conversions tested further down.
        for (int i = 0; i < c->getMaxNoArgs(); ++i)
            (c->getArgType(i) == "std::string" ? texts : converted) += 1;
    }
    // Methods and properties together make up the 358 rows: 112 + 246.
    EXPECT_EQ(methods, 112);
    EXPECT_EQ(properties, 246);
    EXPECT_EQ(dynamic, 351);
    EXPECT_EQ(static_cast<int>(commands.size()) - dynamic, 7);
    // The row open to end users is the camera shake factor, as the refusals below show.
    EXPECT_EQ(endUser, 1);
    EXPECT_EQ(texts, 86);
    EXPECT_EQ(converted, 331);
    // The first and the last row fix the direction of the listing.
    EXPECT_EQ(commands.front()->getFunctionName(), "setTeam");
    EXPECT_EQ(commands.back()->getFunctionName(), "cameraShakeFactor");
}

using Kind = go::ObjTemplVHModule::TypeWord;

// Registers every template kind the module knows and its commands, so that a test can create any
// kind by its word and talk to it through the console.
class CommandTableTest : public ModuleTest {
protected:
    CommandTableTest()
    {
        for (const Kind& k : go::ObjTemplVHModule::typeWords())
            m_templates->registerTemplateClass(k.classId, k.word);
        registerModuleCommands();
    }
    // A fresh template of the kind, active from now on.
    template <class T = world::IObjectTemplate>
    T* make(const std::string& kind)
    {
        // The counter runs through all kinds, so no name is used twice within a test.
        const std::string name = kind + std::to_string(++m_made);
        // The console answers a create line with the new name, which also proves that the kind is
        // known.
        EXPECT_EQ(run("ObjectTemplate.create " + kind + " " + name), name);
        // Gives null if the template is not a T, so a caller that uses the pointer asserts on it
        // first.
        return dynamic_cast<T*>(m_templates->getTemplate(name));
    }
    // Runs a line with a chosen access level and returns what the console answered.
    std::string runAs(AccessType access, const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, access);
        return result;
    }

    int m_made = 0;
};

// Goes through the console's answers: unknown or inactive command, access too low, wrong number of
// arguments, and an empty text for a write that worked.
TEST_F(CommandTableTest, TheConsoleAnswersEachRefusal)
{
    struct Case {
        const char* active; // template kind made before the line; null for none
        AccessType access;
        const char* line;
        const char* answer;
    };
    const AccessType full = fullAccess;
    const AccessType user = endUserAccess;
    // The order of the rows counts. Some write a value that the next row reads back, such as 0.25
    // for the camera shake or 2 for healFactor through its "set" and "get" prefixes.
    const Case cases[] = {
        {nullptr, full, "ObjectTemplate.healFactor 1.5", "Unknown object or method!"},
        {"FireArms", full, "ObjectTemplate.healFactor 1.5", "Unknown object or method!"},
        {nullptr, full, "Object.setTeam 1", "Unknown object or method!"},
        {nullptr, full, "objectiveManager.setDefender 1", "Unknown object or method!"},
        {"VHSoldier", user, "ObjectTemplate.healFactor 1.5", "Unauthorised method!"},
        {nullptr, user, "Soldier.setWalkSpeedFactor 0.5", "Unauthorised method!"},
        {nullptr, user, "Admin.collisionLatency", "Unauthorised method!"},
        {nullptr, user, "Soldier.cameraShakeFactor 0.25", ""},
        {nullptr, user, "Soldier.cameraShakeFactor", "0.25"},
        {"VHSoldier", full, "ObjectTemplate.healFactor 1 2", "Properties only takes one argument!"},
        {"VHSoldier", full, "ObjectTemplate.setTurnLeftRightAngle 1", "Too few arguments, the min no of arguments is 2!"},
        {"VHSoldier", full, "ObjectTemplate.setTurnLeftRightAngle 1 2 3",
         "Too many arguments, the max no of arguments is 2!"},
        {nullptr, full, "Soldier.setForwardSpeed 1 2", "Too few arguments, the min no of arguments is 3!"},
        {"PlayerControlObject", full, "ObjectTemplate.submarineData 1 2 3 4 5 6",
         "Too few arguments, the min no of arguments is 7!"},
        // The soldier's own setAnimationState takes two; the bundle's one-argument row is not active for it.
        {"VHSoldier", full, "ObjectTemplate.setAnimationState Lb_Stand",
         "Too few arguments, the min no of arguments is 2!"},
        // A prefix reaches only a property.
        {"VHSoldier", full, "ObjectTemplate.getSetLodDistance", "Unknown object or method!"},
        {"VHSoldier", full, "ObjectTemplate.setHealFactor 2", ""},
        {"VHSoldier", full, "ObjectTemplate.getHealFactor", "2"},
        {"VHSoldier", full, "ObjectTemplate.setHealFactor", "2"},
        {"PlayerControlObject", full, "ObjectTemplate.setPcoId 5", ""},
        {"PlayerControlObject", full, "ObjectTemplate.PCOID", "5"},
        {"PlayerControlObject", full, "objecttemplate.DestroyOnExit 1", ""},
        {"PlayerControlObject", full, "ObjectTemplate.destroyOnExit", "1"},
        // The one static row of the group needs no template.
        {nullptr, full, "ObjectTemplate.setObjectiveCompletetionString1 done 1", ""},
    };
    // A case of another kind than the one before makes a fresh template.
    std::string last;
    for (const Case& c : cases) {
        // An empty kind clears the active template, and a repeated kind keeps the one in use, so a
        // value written by one row is still there for the next.
        const std::string kind = c.active ? c.active : "";
        if (kind.empty())
            m_templates->setActiveObjectTemplate(nullptr);
        else if (kind != last)
            make(kind);
        last = kind;
        EXPECT_EQ(runAs(c.access, c.line), c.answer) << c.line;
    }
    // The key is class-wide: the next test finds it as it was.
    go::TimerObjectiveTemplate::setObjectiveCompletetionString1("AXIS_OBJECTIVE_TIMER_TIMED_OUT1", 1);
    // This value belongs to the class as well and was set to 0.25 by one of the rows.
    go::VHSoldierTemplate::cameraShakeFactor = 0.0f;
}

// The console asks twice whether a command is active: once to find it and once before it runs. A
// command that changes its answer in between gets a message of its own.
TEST_F(CommandTableTest, AConsoleFindsACommandActiveAndTellsWhenItIsNoLongerSo)
{
    // Active for the lookup, gone by the console's second question.
    static int asked = 0;
    // Set back at the start, since a static keeps its value if the test runs again in the same
    // process.
    asked = 0;
    // The counter goes up with each question, so the answer is yes the first time and no from then
    // on.
    cmd::CommandList flicker{cmd::group("Probe", fullAccess),
                             cmd::method<"void">("flicker", cmd::Static,
                                                 cmd::Target<void>{"flicker", [] { return asked++ == 0; }}, [] {})};
    m_registry.registerConsoleObjects(flicker.list());
    EXPECT_EQ(run("Probe.flicker"), "Method is not active!");
}

// Writes a text, reads it back and so shows both directions of a conversion. Text that cannot be
// converted mostly leaves the earlier value in place, so each answer depends on the writes before
// it.
TEST_F(CommandTableTest, PropertiesConvertEveryTypeTextBothWays)
{
    // Lines run in order on one template; each answer is a read after a write.
    struct Case {
        const char* kind;
        const char* property;
        // A number must be valid as a whole: "7abc", "0x10" and "99999999999", which is too large
        // for an int, all leave -3 standing, while blanks around " 7 " are accepted. A vector
        // fills what is left out with zero, so "4/5" reads 4/5/0.
        std::vector<std::pair<std::string, std::string>> writesAndReads;
    };
    // Flags take any whole number, zero being off, but not the word "true". An unsigned value
    // wraps, so -1 reads 4294967295. An unknown shake word keeps the old value, whereas "medic" in
    // lower case makes the kit type read as empty.
    const Case cases[] = {
        {"VHSoldier", "healFactor",
         {{"1.5", "1.5"}, {"abc", "1.5"}, {"2e3", "2000"}, {".5x", "2000"}, {"0.30000001", "0.3"}, {"2000000", "2e+06"}}},
        {"VHSoldier", "id", {{"-3", "-3"}, {"7abc", "-3"}, {"0x10", "-3"}, {"99999999999", "-3"}, {" 7 ", "7"}}},
        {"VHSoldier", "radioLanguage", {{"Dutch", "Dutch"}, {"two words", "two words"}}},
        {"VHSoldier", "center1pHands", {{"1/2/3", "1/2/3"}, {"4/5", "4/5/0"}, {"x", "4/5/0"}, {"0.5,-1,2", "0.5/-1/2"}}},
        {"FireArms", "autoReload",
         {{"1", "1"}, {"0", "0"}, {"true", "0"}, {"2", "1"}, {"0", "0"}, {"-3", "1"}, {"00", "0"}, {"3x", "0"}, {"01", "1"}}},
        {"FireArms", "rotationalSpeed", {{"0/1.5/0", "0/1.5/0"}}},
        {"ControlPoint", "areaValueTeam1", {{"2", "2"}, {"-1", "4294967295"}, {"x", "4294967295"}}},
        {"Projectile", "timeToLive",
         {{"CRD_UNIFORM/0.1/0.3/0", "CRD_UNIFORM/0.1/0.3/0"}, {"CRD_NONE/5/0/1", "CRD_NONE/5/0/1"}}},
        {"PlayerControlObject", "vehicleIconPos", {{"0.5/2", "0.5/2"}, {"3", "3/0"}}},
        {"PlayerControlObject", "vehicleCameraShake", {{"CstHitShake", "CstHitShake"}, {"cstexplosion", "CstExplosion"},
                                                        {"nothing", "CstExplosion"}}},
        {"Kit", "type", {{"Medic", "KTMedic"}, {"4", "KTEngineer"}, {"KTAT", "KTAT"}, {"medic", ""}}},
    };
    for (const Case& c : cases) {
        // A new template for each case, so no value is carried over from another property.
        make(c.kind);
        const std::string line = std::string("ObjectTemplate.") + c.property;
        for (const auto& [written, read] : c.writesAndReads) {
            // The quotes keep "two words" and " 7 " together as one argument with their blanks.
            EXPECT_EQ(run(line + " \"" + written + "\""), "") << c.property << " " << written;
            EXPECT_EQ(run(line), read) << c.property << " " << written;
        }
    }
    // After a read, a write answers nothing.
    make("VHSoldier");
    // The value a soldier template has before any write. It also leaves an answer behind that the
    // following write must not repeat.
    EXPECT_EQ(run("ObjectTemplate.healFactor"), "0.1");
    EXPECT_EQ(run("ObjectTemplate.healFactor 3"), "");
}

// Uses a command of its own that records what it is called with, so a refused line shows as a call
// that did not happen.
TEST_F(CommandTableTest, AFlagArgumentOfAMethodTakesAnyInteger)
{
    // Static, so that the lambda can reach it without a capture; it is emptied first in case the
    // test is repeated.
    static std::vector<int> seen;
    seen.clear();
    const std::vector<cmd::CommandRow> rows{
        cmd::group("Probe", fullAccess),
        cmd::method<"void", "bool">("flag", cmd::Static, cmd::Target<void>{"flag", [] { return true; }},
                                    [](bool on) { seen.push_back(on ? 1 : 0); })};
    // Row 0 is the group, so the command is in row 1. The setting is made before the list is built
    // from the rows.
    rows[1].command()->setAnyIntegerIsTrue(true);
    cmd::CommandList probe(rows);
    m_registry.registerConsoleObjects(probe.list());
    // A word is no integer: that line is refused.
    for (const char* line : {"Probe.flag 0", "Probe.flag 7", "Probe.flag 0", "Probe.flag word", "Probe.flag -1"})
        run(line);
    // Five lines leave four records: 0, 7 and 0 give off, on, off, the word gives none, and -1
    // gives on.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1}));
}

// Enumeration words are accepted with or without their prefix: "Icon" and "CHTCrossHair" both name
// a cross hair type. The values are read from the templates and not from the console, so a wrong
// conversion cannot hide behind its reverse.
TEST_F(CommandTableTest, MethodArgumentsConvertEveryTypeText)
{
    auto* vehicle = make<go::PlayerControlObjectTemplate>("PlayerControlObject");
    ASSERT_NE(vehicle, nullptr);
    script({"ObjectTemplate.setPrimaryAmmoBar ABHeatBarOnly", "ObjectTemplate.setSecondaryAmmoBar ReloadBarOnly",
            "ObjectTemplate.setCrossHairType Icon", "ObjectTemplate.setVehicleCategory VCAir",
            "ObjectTemplate.setVehicleType Submarine", "ObjectTemplate.setToolTipType TTLcvp"});
    EXPECT_EQ(vehicle->m_primaryAmmoBar, go::ABHeatBarOnly);
    EXPECT_EQ(vehicle->m_secondaryAmmoBar, go::ABReloadBarOnly);
    EXPECT_EQ(vehicle->m_crossHairType, go::CHTIcon);
    EXPECT_EQ(vehicle->getVehicleCategory(), world::VCAir);
    EXPECT_EQ(vehicle->getVehicleType(), go::VTSubmarine);
    EXPECT_EQ(vehicle->getToolTipType(), 14);

    auto* gun = make<go::FireArmsTemplate>("FireArms");
    ASSERT_NE(gun, nullptr);
    script({"ObjectTemplate.setHudAmmoType ATIconAndHeatBar", "ObjectTemplate.setCrossHairType CHTCrossHair",
            "ObjectTemplate.setRecoilForceUp CRD_UNIFORM/1/2/0"});
    EXPECT_EQ(gun->settings().hudAmmoType, go::ATIconAndHeatBar);
    EXPECT_EQ(gun->settings().crossHairType, go::CHTCrossHair);
    // The second number of the distribution, 2, ends up in b.
    EXPECT_FLOAT_EQ(gun->settings().recoilForceUp.b, 2.0f);

    make("ActiveKitPart");
    // Goes to a first template that is not used again. Its only purpose is to put a value through
    // the conversion that the refused word below must not pick up.
    run("ObjectTemplate.addToNegativeMask IsLying");
    auto* part = make<go::ActiveKitPartTemplate>("ActiveKitPart");
    ASSERT_NE(part, nullptr);
    script({"ObjectTemplate.setActiveAcceleration 1/2/3", "ObjectTemplate.addToPossitiveMask IsSwimming",
            "ObjectTemplate.addToPossitiveMask 5", "ObjectTemplate.addToNegativeMask nonsense",
            "ObjectTemplate.setTrigger PIFire", "ObjectTemplate.setActivater nonsense"});
    EXPECT_EQ(part->getActiveAcceleration(), Vec3(1, 2, 3));
    // The mask accepts words and numbers alike and collects them: the word adds IsSwimming and the
    // number 5 adds IsCrouching.
    EXPECT_EQ(part->getPositiveMask(), static_cast<u32>(go::VHSoldierTemplate::IsSwimming | go::VHSoldierTemplate::IsCrouching));
    // An unknown word refuses the line: nothing another template was given reaches this one.
    EXPECT_EQ(part->getNegativeMask(), 0u);
    EXPECT_EQ(part->getTrigger(), io::PIFire);
    // After an unknown word the activater reads -1.
    EXPECT_EQ(static_cast<int>(part->getActivater()), -1);
}

// Several classes register a command under the same name, and the active template's class decides
// which one answers. Each write is therefore checked both where it should arrive and where it
// should not.
TEST_F(CommandTableTest, SharedNamesReachTheRowOfTheActiveTemplatesClass)
{
    auto* gun = make<go::FireArmsTemplate>("FireArms");
    ASSERT_NE(gun, nullptr);
    script({"ObjectTemplate.GUIIndex 4", "ObjectTemplate.numOfMag 6"});
    EXPECT_EQ(gun->settings().GUIIndex, 4);
    EXPECT_EQ(gun->settings().numOfMag, 6);

    auto* vehicle = make<go::PlayerControlObjectTemplate>("PlayerControlObject");
    ASSERT_NE(vehicle, nullptr);
    // The vehicle is active now, so the line reaches its row even though the firearm has one of
    // the same name.
    run("ObjectTemplate.GUIIndex 9");
    EXPECT_EQ(vehicle->m_guiIndex, 9);
    EXPECT_EQ(gun->settings().GUIIndex, 4);

    auto* bundle = make<go::FireArmsBundleTemplate>("FireArmsBundle");
    ASSERT_NE(bundle, nullptr);
    run("ObjectTemplate.numOfMag 2");
    EXPECT_EQ(bundle->getNumOfMag(), 2);
    // The firearm still has its 6: the bundle's command wrote to the bundle only.
    EXPECT_EQ(gun->settings().numOfMag, 6);

    // A hand-held firearm is no item: its own row answers.
    auto* hand = make<go::HandFireArmsTemplate>("HandFireArms");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(run("ObjectTemplate.itemType 3"), "");
    EXPECT_EQ(hand->getItemType(), 3);
    EXPECT_EQ(run("ObjectTemplate.itemType"), "3");
    // The same name again for a kit, which is served by a different row from that of the hand
    // firearm.
    make("Kit");
    EXPECT_EQ(run("ObjectTemplate.itemType 5"), "");
    EXPECT_EQ(run("ObjectTemplate.itemType"), "5");

    // createSkeleton belongs to the soldier, the bundles (firearms and control
    // points among them) and nothing else.
    for (const char* kind : {"VHSoldier", "AnimatedBundle", "FireArms", "HandFireArms", "ControlPoint"}) {
        make(kind);
        // The file does not exist, so what the command answers is left open. All that matters is
        // that it was found for this kind.
        EXPECT_NE(run("ObjectTemplate.createSkeleton none.ske"), "Unknown object or method!") << kind;
    }
    for (const char* kind : {"Item", "Kit", "Projectile", "FireArmsBundle"}) {
        make(kind);
        EXPECT_EQ(run("ObjectTemplate.createSkeleton none.ske"), "Unknown object or method!") << kind;
    }
}

} // namespace
} // namespace vhtest::gameobjects
