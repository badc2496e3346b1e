/*
 * Checks that the script a template writes can rebuild that template. Each table entry is built
 * from setup lines and saved as a script; the template is then deleted, and a fresh one of the
 * same class and name is fed the script's own lines. Saving the fresh one must give the same text,
 * character for character. The comparison is between two scripts and not between field values, so
 * a value rounded on the first save is accepted as long as a second save doesn't change it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/TextLines.h"
#include "world/ScriptNames.h"
#include "world/commands/BaseTemplateFixture.h"

namespace vhtest::world {
namespace {

using BaseTemplateScriptTest = BaseTemplateTest;

// The setup lines leave out the "ObjectTemplate." prefix, which the test adds, while the lines in
// shows are complete and must equal a whole script line.
struct ScriptCase {
    const char* word;
    const char* name;
    std::vector<std::string> setup; // ObjectTemplate lines that give the template its values
    std::vector<std::string> shows; // lines its script must hold
};

// Several values have more digits than a script keeps, to show where rounding happens: drag
// 0.333333333 is written as 0.333333, and a member position of 1.23456 as 1.235. Names with spaces
// are included because they survive only if quoted. The script may also use another command than
// the setup did, such as setInputToYaw for inputToYaw.
const ScriptCase c_scripts[] = {
    {"SimpleObject",
     "crate",
     {"geometry crate_m1", "hasMobilePhysics 1", "drag 0.333333333", "dragOffset 0.1/0/-0.25", "mass 2.5",
      "inertiaModifier 1/2/1", "hasCollisionPhysics 1", "hasResponsePhysics 1", "hasDecalEmitter 1",
      "hasArmor 1", "hitPoints 7.2", "maxHitPoints 12", "material 3", "criticalDamage 4",
      "hpLostWhileCriticalDamage 0.123456789", "addArmorEffect 5 smoke 0/1/0", "addArmorEffect 2 none 0/0/0",
      "sinkInToLandAfterDeathSpeed 2.2", "damageFromWater 1", "grip c_PGFRollGrip", "aiTemplate crateAI",
      "hasDynamicShadow 1", "explosionRadius 3", "explosionDamage 55.5", "explosionMaterial 12",
      "explosionForce 20", "explosionForceMod 0.5", "explosionForceMax 40", "networkableInfo crateInfo",
      "attachToListener 1"},
     {"ObjectTemplate.drag 0.333333", "ObjectTemplate.hitpoints 8", "ObjectTemplate.grip c_PGFRollGrip",
      "ObjectTemplate.hpLostWhileCriticalDamage 0.123457", "ObjectTemplate.sinkInToLandAfterDeathSpeed 2.2"}},
    // A grip of several flags has no constant of its own.
    {"SimpleObject", "ammo crate", {"grip 6", "hasArmor 1", "addArmorEffect 1 \"black smoke\" 0/2/0"},
     {"ObjectTemplate.create SimpleObject \"ammo crate\"", "ObjectTemplate.grip 6"}},
    {"Bundle",
     "tank hull",
     {"mass 40", "addTemplate wheel", "setPosition 1.23456/0/-1.2346", "addTemplate \"big turret\"",
      "setRotation 90/0/0", "setPosition 0/1.5/0"},
     {"rem -------------------------------------", "ObjectTemplate.setPosition 1.235/0/-1.235",
      "ObjectTemplate.addTemplate \"big turret\""}},
    {"RotationalBundle",
     "turret",
     {"minRotation -45/-10/0", "maxRotation 45/10.5/0", "PivotPosition 0/0.25/1", "maxSpeed 30/20/1",
      "acceleration 0.1/2/0.1", "continousRotationSpeed 0/0/90", "inputToYaw c_PIYaw", "inputToPitch 30",
      "inputToRoll 99", "automaticReset 1", "automaticYawStabilization 1", "automaticPitchStabilization 1",
      "lesserYawAtSpeed 12.5", "rememberExcessInput 1", "addTemplate barrel", "setPosition 0/0/2"},
     {"ObjectTemplate.setInputToYaw c_PIYaw", "ObjectTemplate.setInputToPitch 30",
      "ObjectTemplate.setInputToRoll 99"}},
    {"EntryPoint", "side door", {"setEntryRadius 2.25", "mass 0.5"}, {"ObjectTemplate.setEntryRadius 2.25"}},
    {"SpawnPoint",
     "spawn one",
     {"setSpawnRotation 90/0/0", "setSpawnPositionOffset 1/2/3.14159265", "setSpawnPreventionDelay 1.5",
      "setSpawnId 4000000000"},
     {"ObjectTemplate.setSpawnPositionOffset 1/2/3.14159", "ObjectTemplate.setSpawnId 4000000000"}},
};

// Asks the template for its script-writing interface at run time, so the test can treat all the
// classes in the table alike without naming a concrete type.
io::IConsoleSaveable* saveable(IObjectTemplate* t)
{
    return static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable));
}

// The setup lines, the saved script and its replay all go through the same interpreter, so each
// line has to answer an empty string, which also means that it wasn't refused.
TEST_F(BaseTemplateScriptTest, ScriptsReadBackToTheSameScript)
{
    for (const ScriptCase& c : c_scripts) {
        // Adds the template's name to any failure inside the loop, since the checks are the same
        // for all entries.
        SCOPED_TRACE(c.name);
        IObjectTemplate* t = make(c.word, c.name);
        for (const std::string& line : c.setup)
            EXPECT_EQ(run("ObjectTemplate." + line), "") << line;
        // The text is copied out now because the template it describes is deleted before the
        // comparison.
        const std::string script = scriptOf(saveable(t));
        const std::vector<std::string> lines = linesOf(script);
        for (const std::string& shown : c.shows)
            EXPECT_NE(std::find(lines.begin(), lines.end(), shown), lines.end()) << shown << " in\n" << script;

        // The create line names the class and the template; the fresh
        // template is made as that line would make it.
        ASSERT_FALSE(lines.empty());
        // scriptName adds the quotes where they are needed: for the name ammo crate the line ends
        // in "ammo crate" within quotes, but crate stays bare.
        EXPECT_EQ(lines[0], std::string("ObjectTemplate.create ") + c.word + " " + scriptName(c.name));
        // The name has to be free before a second template can take it. From here on t is not used
        // again, only the saved text.
        m_templates->deleteTemplate(t);
        IObjectTemplate* fresh = make(c.word, c.name);
        // Starts at 1 because make() has already done the work of the create line. Member lines
        // must run in their written order, since setPosition applies to the member added last.
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(run(lines[i]), "") << lines[i];
        EXPECT_EQ(scriptOf(saveable(fresh)), script);
    }
    // Checked once after all the entries: neither setting values nor replaying scripts may log
    // anything.
    EXPECT_TRUE(m_debug.records().empty());
}

} // namespace
} // namespace vhtest::world
