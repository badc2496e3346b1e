// The material table: the fallbacks of unknown materials, lookups of small and
// large indexes and groups, the effect chosen by the speed of an impact, the
// dump that reads back to the same table, and the module's class list.
#include "rules/MaterialManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "base/SmartPtr.h"
#include "console/OldConsole.h"
#include "io/InstallationPath.h"
#include "rules/VHMaterialSystemModule.h"
#include "support/DebugRecorder.h"
#include "support/TempFileManager.h"
#include "world/WorldFixture.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using kelv::vh::rules::c_noMaterial;
using kelv::vh::rules::Material;
using kelv::vh::rules::MaterialManager;
using kelv::vh::rules::MMCell;

// WorldTest supplies m_templates, the registry in which cells find the effect templates they name.
// Each test starts with a table of its own, so it can rely on the values of an empty one.
class MaterialManagerTest : public vhtest::world::WorldTest {
protected:
    MaterialManagerTest()
    {
        // The templates must exist before a cell names them: a name without a template, such as
        // "missing" in the speed test, adds no effect to a cell.
        for (const char* name : {"slow", "fast", "only", "second"})
            m_templates->createTemplate("SimpleObject", name);
    }

    // Returns the registry's own pointer, so a test that compares it with a cell's answer checks
    // identity and not just the name.
    const IObjectTemplate* named(const char* name) { return m_templates->getTemplate(name); }

    MaterialManager m_table;
};

TEST_F(MaterialManagerTest, UnknownMaterialsFallBackToMaterialZeroThenToFixedValues)
{
    // With no material in the table there is no material 0 to fall back to, so these are the fixed
    // values: 0 for damage and damage factor, 1 for friction, elasticity and resistance.
    EXPECT_EQ(m_table.getDamageMod(3, 4), 0.0f);
    EXPECT_EQ(m_table.getDamageForMaterial(3), 0.0f);
    EXPECT_EQ(m_table.getFrictionForMaterial(3), 1.0f);
    EXPECT_EQ(m_table.getElasticityForMaterial(3), 1.0f);
    EXPECT_EQ(m_table.getResistanceForMaterial(3), 1.0f);
    EXPECT_EQ(m_table.getEffectTemplate(3, 4, 1.0f), nullptr);

    m_table.setMaterial(0);
    Material* zero = m_table.getMaterialPtr(0);
    ASSERT_NE(zero, nullptr);
    // The new material's 0.0 differs from the fixed fallback of 1.0 checked above. That is why the
    // 0.0 in the loop below proves that unknown materials answer through material 0.
    EXPECT_EQ(zero->elasticity, 0.0f) << "a new material's own value";
    zero->damage = 12.0f;
    zero->attGroup = 1;
    zero->defGroup = 2;
    // setCell takes its attack group from the current one, so this call has to come first. The
    // cell made next is the one for groups 1 and 2, the pair that material 0 forms with itself.
    m_table.setAttGroup(1);
    m_table.setCell(2, 0.25f, "only");
    // An index in a gap, a negative one and one far past the end. Each becomes material 0, so
    // attacker 5 against defender 0 gives groups 1 and 2 and the factor 0.25.
    for (int unknown : {5, -1, 1000000}) {
        EXPECT_EQ(m_table.getDamageForMaterial(unknown), 12.0f) << unknown;
        EXPECT_EQ(m_table.getElasticityForMaterial(unknown), 0.0f) << unknown;
        EXPECT_EQ(m_table.getDamageMod(unknown, 0), 0.25f) << unknown;
        EXPECT_EQ(m_table.getEffectTemplate(0, unknown, 0.5f), named("only")) << unknown;
    }

    // A pair without a cell gets the default factor; a cell made on asking has 1.0.
    m_table.setMaterial(4);
    // Material 0 attacks with group 1 and material 4 defends with group 9, a pair that has no cell
    // yet. The default factor is therefore read at each query: 0, then 0.5, until a cell for the
    // pair takes over.
    m_table.getMaterialPtr(4)->defGroup = 9;
    EXPECT_EQ(m_table.getDamageMod(0, 4), 0.0f);
    m_table.setDefaultDamageMod(0.5f);
    EXPECT_EQ(m_table.getDamageMod(0, 4), 0.5f);
    ASSERT_NE(m_table.getCreateCell(1, 9), nullptr);
    EXPECT_EQ(m_table.getDamageMod(0, 4), 1.0f);
    EXPECT_EQ(m_table.getCreateCell(c_noMaterial, 9), nullptr);
    EXPECT_EQ(m_table.getCell(1, c_noMaterial), nullptr);

    // setCell without a current attack group makes nothing.
    MaterialManager fresh;
    // No attack group was chosen, so the cell would belong to c_noMaterial. The empty dump shows
    // that neither a cell nor a material was left behind.
    fresh.setCell(3, 0.5f);
    EXPECT_EQ(fresh.getCell(c_noMaterial, 3), nullptr);
    EXPECT_TRUE(fresh.materialListScript().empty());
}

TEST_F(MaterialManagerTest, TheEffectIsChosenBySpeed)
{
    MMCell cell;
    EXPECT_EQ(cell.getEffectTemplate(0.5f), nullptr) << "no effect";
    // The threshold of 0.9 plays no part while the cell has one effect: 0.5 and 5.0 get the same
    // answer, and so does NAN, for which no comparison with a threshold holds.
    cell.setEffectTemplate("only", 0.9f);
    for (float speed : {-3.0f, 0.0f, 0.5f, 0.9f, 5.0f, NAN})
        EXPECT_EQ(cell.getEffectTemplate(speed), named("only")) << "a single effect at any speed: " << speed;

    MMCell two;
    two.setEffectTemplate("slow", 0.2f);
    two.setEffectTemplate("fast", 0.6f);
    two.setEffectTemplate("second", 0.2f); // the first at a threshold stays
    two.setEffectTemplate("missing", 0.4f);
    two.setEffectTemplate("second", INFINITY);
    two.setEffectTemplate("second", NAN);
    // Five calls leave two effects, slow at 0.2 and fast at 0.6. The repeated threshold, the
    // unknown template and the two thresholds that are not finite are each dropped.
    EXPECT_EQ(two.getEffects().size(), 2u);
    // The rows fit a threshold read as the top speed of its effect: 0.2 still gives slow, 0.5
    // gives fast, whose threshold is 0.6, and speeds past 0.6 stay with fast. Negative speeds and
    // NAN get the first effect.
    struct Row {
        float speed;
        const char* effect;
    } rows[] = {
        {0.1f, "slow"}, {0.2f, "slow"}, {0.5f, "fast"}, {0.6f, "fast"}, {0.9f, "fast"},
        {5.0f, "fast"}, {-3.0f, "slow"}, {NAN, "slow"}, {INFINITY, "fast"}, {-INFINITY, "slow"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(two.getEffectTemplate(row.speed), named(row.effect)) << row.speed;

    // A template deleted since is never handed out.
    m_templates->deleteAll();
    EXPECT_EQ(two.getEffectTemplate(0.1f), nullptr);
}

TEST_F(MaterialManagerTest, LookupsAnswerAlikeForSmallAndLargeIndexesAndGroups)
{
    // Indexes and groups on both sides of any size a table might keep dense.
    struct Made {
        std::uint32_t index;
        int attGroup, defGroup;
        float damage;
    } materials[] = {
        {0, 0, 0, 1.0f},       {5, 255, 256, 2.0f},         {1023, 256, 255, 3.0f},
        {1024, 100000, 7, 4.0f}, {5000, 7, 100000, 5.0f}, {300, 2, 3, 6.0f},
    };
    for (const Made& m : materials) {
        // setMaterial makes the material and also selects it, and getMaterialPtr without an index
        // returns the selected one. The fields set below therefore land on the material just made.
        m_table.setMaterial(m.index);
        Material* made = m_table.getMaterialPtr();
        made->attGroup = m.attGroup;
        made->defGroup = m.defGroup;
        made->damage = m.damage;
    }
    // No cell below uses 0.25, so a hit that answers 0.25 can only have missed every cell.
    m_table.setDefaultDamageMod(0.25f);
    struct Cell {
        std::uint32_t attack, defence;
        float mod;
    } cells[] = {{0, 0, 0.5f}, {2, 3, 0.75f}, {255, 255, 2.0f}, {256, 256, 3.0f}, {100000, 256, 4.0f},
                 {7, 100000, 5.0f}, {1, 200, 6.0f}};
    for (const Cell& c : cells) {
        // The pair is given in two steps, first the attack group and then setCell with the defence
        // group. Swapping them would put the cell under the previous row's attack group.
        m_table.setAttGroup(c.attack);
        m_table.setCell(c.defence, c.mod);
        // Cells made before keep answering as the table grows.
        EXPECT_EQ(m_table.getDamageMod(0, 0), 0.5f) << c.attack << " " << c.defence;
    }

    // Materials are turned into groups first: attacker 5 has attack group 255 and defender 1023
    // has defence group 255, so cell (255, 255) gives 2.0. Attacker 77 is unknown and takes group
    // 0 from material 0, which gives 0.5. Attacker 5 against 0 asks for (255, 0), which has no
    // cell, and gets the default.
    struct Hit {
        int attacker, defender;
        float mod;
    } hits[] = {
        {0, 0, 0.5f},        {300, 300, 0.75f}, {5, 1023, 2.0f},  {1023, 5, 3.0f},    {1024, 5, 4.0f},
        {5000, 5000, 5.0f},  {5, 0, 0.25f},     {77, 0, 0.5f},    {-1, 300, 0.25f},   {1024, 1024, 0.25f},
        {4999, 70000, 0.5f}, {300, 0, 0.25f},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(m_table.getDamageMod(h.attacker, h.defender), h.mod) << h.attacker << " " << h.defender;
    for (const Made& m : materials)
        EXPECT_EQ(m_table.getDamageForMaterial(static_cast<int>(m.index)), m.damage) << m.index;
    // These lie beside materials that exist, so a lookup that is off by one would return a
    // neighbour's damage and not the 1.0 of material 0.
    for (int unknown : {6, 1022, 1025, 4999, -1})
        EXPECT_EQ(m_table.getDamageForMaterial(unknown), 1.0f) << unknown;

    // Asking by group also reaches cell (1, 200), which no pair of the materials above leads to.
    for (const Cell& c : cells)
        EXPECT_NE(m_table.getCell(c.attack, c.defence), nullptr) << c.attack << " " << c.defence;
    // Each of the next four pairs is one defence group below a cell that exists. They must give
    // null, which shows that getCell makes nothing and does not round to a neighbour.
    EXPECT_EQ(m_table.getCell(255, 254), nullptr);
    EXPECT_EQ(m_table.getCell(1, 199), nullptr);
    EXPECT_EQ(m_table.getCell(256, 255), nullptr);
    EXPECT_EQ(m_table.getCell(100000, 255), nullptr);
    EXPECT_EQ(m_table.getCell(c_noMaterial, 0), nullptr);
    EXPECT_EQ(m_table.getCell(0, c_noMaterial), nullptr);
}

// Drives the same table through console lines. The commands find it through the global
// materialManager, so a test can redirect them by setting that pointer.
class MaterialScriptTest : public MaterialManagerTest {
protected:
    MaterialScriptTest()
    {
        kelv::vh::rules::materialManager = &m_table;
        m_commands.registerConsoleObjects(kelv::vh::rules::materialModuleCommands());
    }
    // This body runs before the base class destroys m_table, so the global pointer is cleared
    // while the table still exists.
    ~MaterialScriptTest() override { kelv::vh::rules::materialManager = nullptr; }

    // Returns the text the console answers with. A setter that succeeds answers with an empty
    // string, and so do some whose value is refused, so tests check the state as well.
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }
    // Feeds one command per line and expects no answer, so a command that is unknown or lacks its
    // object is reported along with its line.
    void runScript(const std::string& script)
    {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(run(line), "") << line;
    }

    // Declared before m_console, which is constructed with it; members are initialised in the
    // order of their declaration.
    ConsoleObjects m_commands;
    io::OldConsole m_console{true, m_commands};
};

TEST_F(MaterialScriptTest, AFreshMaterialIsWrittenWithItsFirstValues)
{
    EXPECT_EQ(run("MaterialManager.material 2"), "");
    // Elasticity 0 and resistance 0.01 belong to a newly made material and differ from the value 1
    // that an empty table answers for both. Groups that were never set are written as -1.
    EXPECT_EQ(m_table.materialListScript(), "MaterialManager.material 2\n"
                                            "MaterialManager.materialDefGroup -1\n"
                                            "MaterialManager.materialAttGroup -1\n"
                                            "MaterialManager.materialDamage 0.000000\n"
                                            "MaterialManager.materialFriction 1.000000\n"
                                            "MaterialManager.materialElasticity 0.000000\n"
                                            "MaterialManager.materialResistance 0.010000\n");
}

TEST_F(MaterialScriptTest, TheDumpReadsBackToTheSameTable)
{
    // The input is out of order on purpose of coverage: material 3 comes before 0, and cells are
    // made through setCell as well as through attGroup with defGroup. An effect given without a
    // speed gets the threshold 1.
    runScript("MaterialManager.material 3\n"
              "MaterialManager.materialAttGroup 1\n"
              "MaterialManager.materialDefGroup 2\n"
              "MaterialManager.materialDamage 40\n"
              "MaterialManager.materialFriction 0.5\n"
              "MaterialManager.material 0\n"
              "MaterialManager.materialDefGroup 7\n"
              "MaterialManager.materialElasticity 0.25\n"
              "MaterialManager.attGroup 1\n"
              "MaterialManager.setCell 2 0.75 slow\n"
              "MaterialManager.setCell 7 1.5\n"
              "MaterialManager.defGroup 7\n"
              "MaterialManager.setEffectTemplate fast 0.3\n"
              "MaterialManager.setEffectTemplate slow\n"
              "MaterialManager.attGroup 4\n"
              "MaterialManager.defGroup 2\n"
              "MaterialManager.damageMod 0.125\n");
    const std::string script = m_table.materialListScript();
    // defGroup is written before setCell because setEffectTemplate acts on the cell selected by
    // both groups. Without it the effects would be added to another cell or to none when the
    // script is read back.
    EXPECT_NE(script.find("MaterialManager.attGroup 1\nMaterialManager.defGroup 2\n"
                          "MaterialManager.setCell 2 0.750000\n"
                          "MaterialManager.setEffectTemplate slow 1.000000\n"
                          "MaterialManager.defGroup 7\nMaterialManager.setCell 7 1.500000\n"
                          "MaterialManager.setEffectTemplate fast 0.300000\n"
                          "MaterialManager.setEffectTemplate slow 1.000000\n"),
              std::string::npos)
        << script;

    MaterialManager copy;
    // The commands now fill the second table, while m_table stays as it was for the comparison.
    kelv::vh::rules::materialManager = &copy;
    runScript(script);
    EXPECT_EQ(copy.materialListScript(), script);
    // Index 9 has no material, so the fallback to material 0 is compared too. Equal dumps alone
    // would not show a value that the dump leaves out.
    for (int attacker : {0, 3, 9})
        for (int defender : {0, 3, 9}) {
            EXPECT_EQ(copy.getDamageMod(attacker, defender), m_table.getDamageMod(attacker, defender));
            for (float speed : {0.1f, 0.5f, 1.0f})
                EXPECT_EQ(copy.getEffectTemplate(attacker, defender, speed),
                          m_table.getEffectTemplate(attacker, defender, speed));
        }
    // Fixed answers, in case both tables agree on a wrong one. Material 3 against 0 uses groups 1
    // and 7, where 0.2 lies under the 0.3 of fast; against itself it uses groups 1 and 2.
    EXPECT_EQ(copy.getEffectTemplate(3, 0, 0.2f), named("fast"));
    EXPECT_EQ(copy.getDamageMod(3, 3), 0.75f);
}

TEST_F(MaterialScriptTest, TheDumpGoesBelowTheModsFolder)
{
    vhtest::TempFileManager files;
    io::setScriptWriteFolder("mods/test/");
    run("MaterialManager.material 1");
    EXPECT_EQ(run("MaterialManager.dumpMaterialList"), "");
    // The write folder is global state, so it is put back before the check and does not carry over
    // into later tests.
    io::setScriptWriteFolder("");
    EXPECT_EQ(files.folder().read("mods/test/logs/materiallist.con"), m_table.materialListScript());
}

TEST_F(MaterialScriptTest, CommandsActOnTheManagerItsMaterialAndItsCell)
{
    // The rows form one session, and each relies on the state left by those before it, so they
    // cannot be reordered or run alone. Where a setter answers nothing, a later row reads the
    // value back: damage is still 5 after inf and nan.
    struct LineAnswer {
        const char* line;
        const char* answer;
    } rows[] = {
        {"MaterialManager.material", "4294967295"},
        {"MaterialManager.materialDamage 5", "Unknown object or method!"},
        {"MaterialManager.materialFriction", "Unknown object or method!"},
        {"MaterialManager.getDamageMod 1 2", "0"},
        {"MaterialManager.getDamageMod 1", "Too few arguments, the min no of arguments is 2!"},
        {"MaterialManager.setCell 3 0.5", ""},
        {"MaterialManager.damageMod", "Unknown object or method!"},
        {"MaterialManager.setEffectTemplate slow", "Unknown object or method!"},
        {"materialmanager.MATERIAL 7", ""},
        {"MaterialManager.material", "7"},
        {"MaterialManager.materialResistance", "0.01"},
        {"MaterialManager.materialDamage 5", ""},
        {"MaterialManager.materialDamage inf", ""},
        {"MaterialManager.materialDamage nan", ""},
        {"MaterialManager.materialDamage", "5"},
        {"MaterialManager.materialAttGroup 3", ""},
        {"MaterialManager.materialAttGroup", "3"},
        {"MaterialManager.attGroup 3", ""},
        {"MaterialManager.attGroup", "3"},
        {"MaterialManager.defGroup 6", ""},
        {"MaterialManager.damageMod", "1"},
        {"MaterialManager.damageMod 0.5", ""},
        {"MaterialManager.damageMod inf", ""},
        {"MaterialManager.damageMod", "0.5"},
        {"MaterialManager.setCell 6 2 slow", ""},
        {"MaterialManager.setCell 6 nan", ""},
        {"MaterialManager.damageMod", "2"},
        {"MaterialManager.setEffectTemplate fast 0.4", ""},
        {"MaterialManager.materialDefGroup 6", ""},
        {"MaterialManager.getDamageMod 7 7", "2"},
        {"MaterialManager.defGroup -1", ""},
        {"MaterialManager.defGroup", "4294967295"},
        {"MaterialManager.damageMod", "Unknown object or method!"},
    };
    for (const LineAnswer& row : rows)
        EXPECT_EQ(run(row.line), row.answer) << row.line;
    // slow came from setCell without a speed and so has the threshold 1, while fast has 0.4. A
    // speed of 0.1 therefore picks fast, and 0.9 picks slow.
    EXPECT_EQ(m_table.getEffectTemplate(7, 7, 0.1f), named("fast"));
    EXPECT_EQ(m_table.getEffectTemplate(7, 7, 0.9f), named("slow"));
    // The early setCell 3 answered like a success although no attack group was selected; this
    // shows that it made no cell.
    EXPECT_EQ(m_table.getCell(c_noMaterial, 3), nullptr);

    kelv::vh::rules::materialManager = nullptr;
    EXPECT_EQ(run("MaterialManager.material"), "Unknown object or method!");
}

TEST(MaterialModuleTest, ListsTheArmourThatTheRegistryDoesNotMakeAndTheManager)
{
    using kelv::vh::rules::VHMaterialSystemModule;
    // adopt takes over the reference that new gives, so the module needs no release at the end of
    // the test.
    auto module = SmartPtr<VHMaterialSystemModule>::adopt(new VHMaterialSystemModule);
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].classId, 50341u);
    EXPECT_EQ(classes[0].name, "kelv.sarn.world.Armor");
    EXPECT_EQ(classes[1].classId, 50351u);
    EXPECT_EQ(classes[1].name, "kelv.sarn.world.MaterialManager");

    ClassManager registry;
    ASSERT_TRUE(registry.registerModule(module.get()));
    // The recorder has to exist before the request below, because the error text is written during
    // that call.
    vhtest::DebugRecorder debug;
    // Armour comes only from templates: the registry's request fails cleanly.
    EXPECT_EQ(registry.createInstance(50341, kelv::vh::rules::IID_IArmor, nullptr), nullptr);
    EXPECT_EQ(debug.texts(c_DTError), std::vector<std::string>{"ZKT: Not in use any more!"});
    IBase* manager = registry.createInstance(50351, kelv::vh::rules::IID_IMaterialManager, nullptr);
    ASSERT_NE(manager, nullptr);
    // createInstance hands the caller a reference, which the test gives back here.
    manager->release();
}

} // namespace
