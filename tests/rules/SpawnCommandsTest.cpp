// The spawn commands as a script runs them, through the console's own
// interpreter.
#include "SpawnFixture.h"
#include "support/CommandListing.h"
#include "world/commands/WorldModule.h"

namespace vhtest::rules {
namespace {

// Runs the spawn commands as console text and checks the answers, the warnings and the manager and
// template state behind them. The fixture puts a spawn point manager, a terrain and a host in the
// world's place and registers the spawn commands; the constructor here adds the world module's to
// the same registry. Group commands act on the group last chosen with SpawnPointManager.group,
// template commands on the template last created, so the order of the lines in each script
// matters.
class SpawnCommandsTest : public SpawnTest {
protected:
    SpawnCommandsTest() { m_registry.registerConsoleObjects(kelv::sarn::world::worldModuleCommands()); }
};

TEST_F(SpawnCommandsTest, GroupCommandsActOnTheCurrentGroup)
{
    // With no current group the console answers as for an unknown word, so a script can't tell the
    // two cases apart.
    EXPECT_EQ(run("SpawnPointManager.groupTeam"), "Unknown object or method!") << "no group yet";
    EXPECT_EQ(run("SpawnPointManager.listSpawnPoints"), "");
    run("SpawnPointManager.group 5");
    EXPECT_EQ(run("SpawnPointManager.group"), "5");
    EXPECT_EQ(run("SpawnPointManager.groupTeam"), "-1");
    EXPECT_EQ(run("SpawnPointManager.groupActive"), "0") << "no points on the server";
    EXPECT_EQ(run("SpawnPointManager.groupEnableToChangeTeam"), "1");
    // The order counts: team 2 is set while changes are still allowed, then the switch goes to 0,
    // so the closing groupTeam 1 has no effect.
    script({"SpawnPointManager.groupTeam 2", "SpawnPointManager.groupIcon flagIcon",
            "SpawnPointManager.groupPos 10/0/20", "SpawnPointManager.onlyForAI 1",
            "SpawnPointManager.groupEnableToChangeTeam 0", "SpawnPointManager.groupTeam 1"});
    EXPECT_EQ(run("SpawnPointManager.groupTeam"), "2") << "the team may not change now";

    // Another group and back: group 5 keeps what it was given.
    run("SpawnPointManager.group 3");
    EXPECT_EQ(run("SpawnPointManager.groupIcon"), "");
    run("SpawnPointManager.group 5");
    EXPECT_EQ(run("SpawnPointManager.groupIcon"), "flagIcon");
    EXPECT_EQ(run("SpawnPointManager.onlyForAI"), "1");
    EXPECT_EQ(run("SpawnPointManager.onlyForHuman"), "0");
    // As a client the group answers from its stored values: the position the script gave, and its
    // active flag. On the server the same group read 0 above, having no points.
    m_host.isServer = false;
    EXPECT_EQ(run("SpawnPointManager.groupPos"), "10/0/20");
    EXPECT_EQ(run("SpawnPointManager.groupActive"), "1");
    run("SpawnPointManager.groupActive 0");
    EXPECT_EQ(run("SpawnPointManager.groupActive"), "0");

    // Past the last group: a warning, and the current group stays.
    run("SpawnPointManager.group 128");
    // Groups run from 0 to 127, so 128 is the first number refused.
    EXPECT_TRUE(m_debug.contains(kelv::sarn::c_DTWarning, "ZKT: group nr out of range!"));
    EXPECT_EQ(run("SpawnPointManager.group"), "5");
    EXPECT_EQ(m_spawns->getSpawnGroup(128), nullptr);
}

TEST_F(SpawnCommandsTest, TemplateCommandsActOnTheActiveSpawnPointTemplate)
{
    run("ObjectTemplate.create SimpleObject plain");
    // The spawn rows answer only for a spawn point template. The setSpawnId 4 below therefore
    // finds nothing to act on.
    EXPECT_EQ(run("ObjectTemplate.getSpawnId"), "Unknown object or method!");
    run("ObjectTemplate.setSpawnId 4");
    // The last line passes a value that is no number; the minimum height must stay at the 3 set
    // just before it.
    script({"ObjectTemplate.create SpawnPoint landing", "ObjectTemplate.setSpawnRotation 90/0/0",
            "ObjectTemplate.setSpawnPositionOffset 1/2/3", "ObjectTemplate.setSpawnPreventionDelay 2.5",
            "ObjectTemplate.setSpawnId 7", "ObjectTemplate.setGroup 200", "ObjectTemplate.setSpawnAsParaTroper 1",
            "ObjectTemplate.setAIEnterOnSpawn 1", "ObjectTemplate.setEnterOnSpawn 1",
            "ObjectTemplate.setMinSpawnHeight 3", "ObjectTemplate.setMinSpawnHeight nan"});
    auto* t = dynamic_cast<VHSpawnPointTemplate*>(m_templates->getTemplate("landing"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(run("ObjectTemplate.getSpawnId"), "7");
    EXPECT_EQ(run("ObjectTemplate.getGroup"), "200") << "stored as given";
    EXPECT_EQ(t->m_spawnRotation, Vec3(90, 0, 0));
    EXPECT_EQ(t->m_spawnPositionOffset, Vec3(1, 2, 3));
    EXPECT_EQ(t->m_spawnPreventionDelay, 2.5f);
    EXPECT_TRUE(t->m_options.spawnAsParaTroper && t->m_options.aiEnterOnSpawn && t->m_options.enterOnSpawn);
    EXPECT_EQ(t->m_minSpawnHeight, 3.0f);
    // The setter takes any group number, and the range is checked only when a point is to be made.
    EXPECT_EQ(t->createObject(), nullptr) << "group 200 makes no point";
    EXPECT_TRUE(m_debug.contains(kelv::sarn::c_DTWarning, "Spawngroup to big landing"));
}

TEST_F(SpawnCommandsTest, TheModuleRegistersItsClassesKindAndRows)
{
    EXPECT_EQ(describeCommands(VHSpawnSystemModule::commands()), goldenRows("rules/spawn_commands.golden"));
    VHSpawnSystemModule module;
    std::vector<kelv::sarn::ClassRegInfo> classes;
    module.getClassList(classes);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].classId, kelv::vh::gameobjects::CID_VHSpawnPointTemplate);
    EXPECT_EQ(classes[1].classId, CID_VHSpawnPointManager);
    // Its kind word takes the place of the one registered before it.
    m_templates->registerTemplateClass(kelv::sarn::world::CID_SpawnPointTemplate, "SpawnPoint");
    // The line above gave the word SpawnPoint to the world's own template class, so the checks
    // below pass only if init claims it again.
    EXPECT_TRUE(module.init());
    EXPECT_EQ(m_templates->getClassNameFromTemplateClassID(kelv::vh::gameobjects::CID_VHSpawnPointTemplate),
              "SpawnPoint");
    EXPECT_NE(dynamic_cast<VHSpawnPointTemplate*>(m_templates->createTemplate("SpawnPoint", "fresh")), nullptr);
}

} // namespace
} // namespace vhtest::rules
