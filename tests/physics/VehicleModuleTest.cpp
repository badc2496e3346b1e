/*
 * Checks the vehicle module from the outside: the classes it offers, its console commands and the
 * script lines its templates write. Both modules are initialised before a test sends a line
 * through run, and the command then works on the template created last. ownLines goes the other
 * way, from a template's settings to script text, and cuts off what the base class wrote. Together
 * they cover a setting's way in by command and its way out as script.
 */
#include <sstream>
#include <string>
#include <vector>

#include "console/OldConsole.h"
#include "io/MemStream.h"
#include "physics/EngineTemplate.h"
#include "physics/FloatingBundleTemplate.h"
#include "physics/LandingGearTemplate.h"
#include "physics/SpringTemplate.h"
#include "physics/VehiclePartsFixture.h"
#include "physics/WingTemplate.h"
#include "support/CommandListing.h"
#include "world/commands/BaseTemplateModule.h"

namespace vhtest::physicstest {
namespace {

class VehicleModuleTest : public VehiclePartsTest {
protected:
    VehicleModuleTest() : m_console(true, mainConsoleObjects)
    {
        m_baseModule.init();
        m_module.init();
        m_console.setAccess(7);
        // What init publishes to every console the process keeps.
        for (const EngineTypeConstant& c : c_engineTypeConstants)
            m_console.addConstant(c.name, std::to_string(c.value));
    }
    // The flag is static and a test switches it on through the console, so it is cleared here or
    // it would carry over into later tests.
    ~VehicleModuleTest() override { EngineTemplate::m_alwaysPlaySound = false; }

    // Gives back what the console answered. An accepted setting answers with an empty string,
    // while a read gives its value and a failed lookup an error text.
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.executeLine(line + "\n", result, false, false, false, true, true);
        return result;
    }

    // What the template writes after its base class's lines.
    template <class Base>
    static std::string ownLines(kelv::sarn::world::IObjectTemplate* t)
    {
        auto* whole = static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable));
        const std::string all = scriptOf(whole);
        auto* stream = new io::MemStream;
        // The qualified name switches off virtual dispatch, so only the base class's lines are
        // written, although the object is of the derived class.
        dynamic_cast<Base*>(t)->Base::makeScript(static_cast<io::IStream*>(static_cast<io::IMemStream*>(stream)));
        // Copied by size, and before the release below, since the bytes belong to the stream.
        const std::string base(static_cast<const char*>(stream->getPtr()), stream->getSize());
        stream->release();
        // Cutting by length is right only when the whole script starts with exactly the base text.
        EXPECT_EQ(all.substr(0, base.size()), base);
        return all.substr(base.size());
    }

    kelv::sarn::world::ObjTemplBaseModule m_baseModule;
    ObjTemplVehicleModule m_module;
    io::OldConsole m_console;
};

TEST_F(VehicleModuleTest, ClassRowsMakeTheFivePartTemplates)
{
    std::vector<ClassRegInfo> rows;
    m_module.getClassList(rows);
    const std::pair<u32, const char*> expected[] = {
        {38006, "kelv.sarn.world.ObjectTemplate.Engine"},
        {38008, "kelv.sarn.world.ObjectTemplate.FloatingBundle"},
        {38017, "kelv.sarn.world.ObjectTemplate.Spring"},
        {38019, "kelv.sarn.world.ObjectTemplate.Wing"},
        {38062, "kelv.sarn.world.ObjectTemplate.LandingGear"},
    };
    // Stops the test on a different count, as the loop uses the same index for both lists. The
    // order of the rows matters too.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].classId, expected[i].first);
        EXPECT_EQ(rows[i].name, expected[i].second);
        // Any outer object that is not null has to be refused; the template manager merely serves
        // as one.
        EXPECT_EQ(rows[i].create(IID_IBase, m_templates), nullptr) << "aggregation";
        EXPECT_EQ(rows[i].create(50099, nullptr), nullptr) << "unknown interface";
        IBase* made = rows[i].create(kelv::sarn::world::IID_IObjectTemplate, nullptr);
        ASSERT_NE(made, nullptr);
        auto* t = static_cast<kelv::sarn::world::IObjectTemplate*>(made);
        EXPECT_EQ(t->getClassID(), expected[i].first);
        // A template answers to its own class id with itself and, below, to the bundle base it is
        // built on.
        EXPECT_EQ(t->queryImplementation(expected[i].first), t);
        EXPECT_NE(t->queryImplementation(kelv::sarn::world::CID_BundleTemplate), nullptr);
        // Reaching zero shows that create handed out a single reference and that the two
        // queryImplementation calls added none.
        EXPECT_EQ(made->release(), 0u);
    }
    std::vector<SingletonRegInfo> singletons;
    m_module.getSingletonList(singletons);
    EXPECT_TRUE(singletons.empty());
}

TEST_F(VehicleModuleTest, CommandsAreListedAsTheTableHasThem)
{
    // The golden file fixes the listing, so a change to the command table needs the same change
    // there.
    EXPECT_EQ(describeCommands(ObjTemplVehicleModule::commands()), goldenRows("physics/vehicle_module.golden"));
}

TEST_F(VehicleModuleTest, EngineTypeAndHeatBarTextForms)
{
    const auto text = [](auto value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    EXPECT_EQ(text(ETTorpedo), "c_ETTorpedo");
    // A value without a name writes nothing at all, not its number. Code that needs a readable
    // value has to deal with that case itself.
    EXPECT_EQ(text(static_cast<EngineType>(3)), "");
    EXPECT_EQ(text(HBTGreen), "G");
    EXPECT_EQ(text(static_cast<HeatBarType>(7)), "");
    // The word is compared as text, not as a number: 1 reads as green but 01 does not. The words
    // here that match neither green nor blue become red.
    for (auto [word, type] : {std::pair{"g", HBTGreen}, {"1", HBTGreen}, {"5", HBTGreen}, {"b", HBTBlue},
                              {"6", HBTBlue}, {"R", HBTRed}, {"x", HBTRed}, {"01", HBTRed}}) {
        // Starting from blue shows that the red results were really assigned and not just left
        // over from before.
        HeatBarType read = HBTBlue;
        std::istringstream(word) >> read;
        EXPECT_EQ(read, type) << word;
    }
}

TEST_F(VehicleModuleTest, CommandsSetAndReadTheActiveTemplateOfTheirClass)
{
    struct Row {
        const char* type;
        const char* set;
        const char* read;
        const char* answer;
    };
    // Bad input is replaced rather than reported, as the set command still answers with nothing.
    // Engine types 27 and -1 become 0, gear counts are held within 1 to 5 (9 gives 5, 0 gives 1),
    // a torque of 0 ends as 60 and a gear change time of -1 as 1. Names are read back as numbers:
    // c_ETTank gives 6 and g gives 5.
    const Row rows[] = {
        {"Engine", "engineType c_ETTank", "engineType", "6"},
        {"Engine", "engineType 27", "engineType", "0"},
        {"Engine", "engineType -1", "engineType", "0"},
        {"Engine", "numberOfGears 9", "numberOfGears", "5"},
        {"Engine", "numberOfGears 0", "numberOfGears", "1"},
        {"Engine", "setTorque 80", "torque", "80"},
        {"Engine", "torque 0", "torque", "60"},
        {"Engine", "gearChangeTime -1", "gearChangeTime", "1"},
        {"Engine", "HeatIncrement 0.5", "heatIncrement", "0.5"},
        {"Engine", "setHeatBarType g", "getHeatBarType", "5"},
        {"Engine", "inverseHeatBar 1", "inverseHeatBar", "1"},
        {"Spring", "setStrength 2", "strength", "2"},
        {"Spring", "damping 0.25", "damping", "0.25"},
        {"LandingGear", "gearUpHeight 5", "gearUpHeight", "5"},
        {"LandingGear", "setGearDownEngineInput 0.5", "gearDownEngineInput", "0.5"},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set);
        // Each row gets a new template under a new name, which also becomes the active one, so no
        // row sees the settings of another.
        m_templates->createTemplate(row.type, "part" + std::to_string(++n));
        EXPECT_EQ(run(std::string("ObjectTemplate.") + row.set), "");
        EXPECT_EQ(run(std::string("ObjectTemplate.") + row.read), row.answer);
    }
}

TEST_F(VehicleModuleTest, ACommandOfAnotherPartClassIsUnknown)
{
    m_templates->createTemplate("Spring", "s");
    // The command exists, but for engines; with a spring active the lookup fails as if there were
    // no such command.
    EXPECT_EQ(run("ObjectTemplate.torque"), "Unknown object or method!");
    m_templates->createTemplate("Wing", "w");
    run("ObjectTemplate.addTemplate s");
    EXPECT_NE(run("ObjectTemplate.listTemplates").find('s'), std::string::npos);
    EXPECT_EQ(run("ObjectTemplate.setWingLift 2"), "");
    // The value lands in the wing, the template created last, and not in the spring that was added
    // to it.
    EXPECT_EQ(static_cast<WingTemplate*>(m_templates->getTemplate("w"))->m_wingLift, 2.0f);
    // Sets the static flag and so applies to all engines, whichever template is active.
    EXPECT_EQ(run("Sound.startEngines 1"), "");
    EXPECT_TRUE(EngineTemplate::m_alwaysPlaySound);
    EXPECT_EQ(run("Sound.startEngines"), "1");
}

TEST_F(VehicleModuleTest, DefaultPartsWriteOnlyTheirAlwaysLines)
{
    using kelv::sarn::world::BundleTemplate;
    using kelv::sarn::world::RotationalBundleTemplate;
    // The base named here has to be the direct one, or its lines would show up as the part's own.
    // Springs build on BundleTemplate, the other four on RotationalBundleTemplate.
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(part<EngineTemplate>("Engine", "e")),
              "ObjectTemplate.setEngineType 0\nObjectTemplate.setTorque 60\nObjectTemplate.setDifferential 10\n");
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(part<WingTemplate>("Wing", "w")),
              "ObjectTemplate.setPositionOffset 0/0/0\n");
    EXPECT_EQ(ownLines<BundleTemplate>(part<SpringTemplate>("Spring", "s")), "");
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(part<FloatingBundleTemplate>("FloatingBundle", "f")), "");
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(part<LandingGearTemplate>("LandingGear", "l")), "");
}

TEST_F(VehicleModuleTest, ChangedSettingsAreWrittenSoTheyReadBack)
{
    using kelv::sarn::world::BundleTemplate;
    using kelv::sarn::world::RotationalBundleTemplate;
    auto* e = part<EngineTemplate>("Engine", "e");
    e->setEngineType(ETCar);
    e->setNumberOfGears(4);
    e->m_gearUp = 0.3f;
    e->m_heatIncrement = 0.01f;
    e->m_coolingFactor = 0.002f;
    e->setHeatBarType(HBTBlue);
    e->m_inverseHeatBar = true;
    // The lines come in the writer's own order. Settings still at their default, such as the gear
    // change time, are left out, apart from the three an engine writes regardless.
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(e),
              "ObjectTemplate.setEngineType c_ETCar\nObjectTemplate.setTorque 60\n"
              "ObjectTemplate.setDifferential 10\nObjectTemplate.setNumberOfGears 4\n"
              "ObjectTemplate.setGearUp 0.3\nObjectTemplate.HeatIncrement 0.01\n"
              "ObjectTemplate.CoolingFactor 0.002\nObjectTemplate.setHeatBarType B\n"
              "ObjectTemplate.InverseHeatBar 1\n");
    // Type 3 has no name and would stream as nothing, so the number is written instead and the
    // line can still be read back. The first 31 characters are that line with its newline.
    e->setEngineType(3);
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(e).substr(0, 31), "ObjectTemplate.setEngineType 3\n");

    auto* s = part<SpringTemplate>("Spring", "s");
    s->setPositionalFixation(Vec3(0.0f, 0.0f, 2.0f));
    s->setStrength(2.0f);
    EXPECT_EQ(ownLines<BundleTemplate>(s),
              "ObjectTemplate.setPositionalFixation 0/0/2\nObjectTemplate.setStrength 2\n");

    auto* w = part<WingTemplate>("Wing", "w");
    // A lift to regulate to brings the ratio line along, although the test never touched the
    // ratio.
    w->setRegulateToLift(3.0f);
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(w),
              "ObjectTemplate.setPositionOffset 0/0/0\nObjectTemplate.setRegulateToLift 3\n"
              "ObjectTemplate.setWingToRegulatorRatio 1\n");

    auto* f = part<FloatingBundleTemplate>("FloatingBundle", "f");
    f->setHullHeight(2.0f);
    // A hull height of zero is ignored, so the 2 set before it is what gets written.
    f->setHullHeight(0.0f);
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(f), "ObjectTemplate.setHullHeight 2\n");

    auto* l = part<LandingGearTemplate>("LandingGear", "l");
    l->m_gearUpHeight = 5.0f;
    EXPECT_EQ(ownLines<RotationalBundleTemplate>(l), "ObjectTemplate.setGearUpHeight 5\n");
}

} // namespace
} // namespace vhtest::physicstest
