// Skid marks: the "skidMark" commands through the real interpreter, and the
// wheel-track database's list once its templates exist.
#include <gtest/gtest.h>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "effects/ObjTemplFxModule.h"
#include "effects/WheelTrack.h"
#include "effects/WheelTrackDB.h"
#include "effects/WheelTrackTemplate.h"
#include "geometry/SkidMarkTemplate.h"
#include "support/CommandListing.h"
#include "world/WorldFixture.h"

namespace vhtest::effects {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

// Runs the commands against gWheelTrackDB, which outlives each test, so the destructor has to undo
// whatever a test may change there. A new test that touches another setting of it must add that
// setting to the destructor.
class SkidMarkTest : public vhtest::world::WorldTest {
protected:
    SkidMarkTest() { m_commands.registerConsoleObjects(fxModuleCommands()); }
    ~SkidMarkTest() override
    {
        // The database is the process's: leave it as a fresh process has it.
        WheelTrackDB::mNumSkidMarks = 20;
        gWheelTrackDB.setEnable(1);
        for (u32 m = 0; m < WheelTrackDB::c_materials; ++m)
            gWheelTrackDB.setMaterialTrigLevels(m, 0.75f, 0.25f, 0.75f, 0.5f);
    }

    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    // Copies the four levels of a material. A null row becomes an empty vector, so a material
    // outside the table compares unequal to any real row.
    static std::vector<float> row(const WheelTrackDB& db, u32 material)
    {
        const float* r = db.getMaterialTrigLevels(material);
        return r ? std::vector<float>(r, r + 4) : std::vector<float>();
    }

    ConsoleObjects m_commands;
    io::OldConsole m_console{true, m_commands};
};

// The levels each material starts with, the same four the fixture's destructor puts back.
const std::vector<float> c_default{0.75f, 0.25f, 0.75f, 0.5f};

TEST_F(SkidMarkTest, RowsMatchTheTable)
{
    std::vector<ConsoleObject*> rows;
    // The module's list also holds commands of other console objects, so only those named skidMark
    // are compared with the table.
    for (ConsoleObject* command : fxModuleCommands())
        if (command->getObjectName() == "skidMark")
            rows.push_back(command);
    EXPECT_EQ(describeCommands(rows), goldenRows("effects/skidmark_commands.golden"));
}

// The lines run in order on one database, so each answer depends on the lines before it. Settings
// kept by the database itself read back as set, while those of the geometry template read back as
// 0 because there is no template to hold them.
TEST_F(SkidMarkTest, ItKeepsItsOwnSettingsAndDropsThoseOfTheMissingGeometry)
{
    struct LineAnswer {
        const char* line;
        const char* answer;
    } const rows[] = {
        {"skidMark.numSkidMarks", "20"},
        {"skidMark.numSkidMarks 5", ""},
        {"skidMark.numSkidMarks", "5"},
        {"skidMark.enable", "1"},
        {"skidMark.enable 0", ""},
        {"skidMark.enable", "0"},
        {"skidMark.enable 1", ""},
        {"skidMark.enable", "1"},
        // No geometry template on the server: accepted, kept nowhere.
        {"skidMark.patchSize 2", ""},
        {"skidMark.patchSize", "0"},
        {"skidMark.numPatches 9", ""},
        {"skidMark.numPatches", "0"},
        {"skidMark.showBump 1", ""},
        {"skidMark.showBump", "0"},
        {"skidMark.setTexture mud", ""},
        {"skidMark.setBumpTexture mudBump", ""},
        {"skidMark.setMaterialSkidMarkExtraWidth 3 0.5", ""},
        {"skidMark.setMaterialSkidMarkExtraWidth -1 0.5", ""},
        {"skidMark.setMaterialTrigLevels 0 1 2 3 4", ""},
        {"skidMark.setMaterialTrigLevels 31 5 6 7 8", ""},
        {"skidMark.setMaterialTrigLevels 32 9 9 9 9", ""},
        {"skidMark.setMaterialTrigLevels 4000000000 9 9 9 9", ""},
        {"skidMark.setMaterialTrigLevels -1 9 9 9 9", ""},
    };
    for (const LineAnswer& r : rows)
        EXPECT_EQ(run(r.line), r.answer) << r.line;
    // The enable command last answered 1, yet this is false: the switch alone is not enough while
    // the database has no templates.
    EXPECT_FALSE(gWheelTrackDB.isEnabled());
    EXPECT_EQ(gWheelTrackDB.getSkidMarkTemplate(), nullptr);
    EXPECT_EQ(row(gWheelTrackDB, 0), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(row(gWheelTrackDB, 31), (std::vector<float>{5, 6, 7, 8}));
    // Materials 0 and 31 are the two ends of the table and took their values. The rows between
    // them must be untouched, which shows that 32, 4000000000 and -1 were dropped and not wrapped
    // onto some other material.
    for (u32 m = 1; m < 31; ++m)
        EXPECT_EQ(row(gWheelTrackDB, m), c_default) << m;
    EXPECT_TRUE(row(gWheelTrackDB, 32).empty());
}

// The template answers for its own class and for both base classes with the same pointer, and with
// null for an unrelated template class.
TEST_F(SkidMarkTest, ATrackTemplateIsASimpleObjectTemplateOfItsOwn)
{
    auto t = SmartPtr<WheelTrackTemplate>::adopt(new WheelTrackTemplate);
    EXPECT_EQ(t->getFlags() & 0x20u, 0x20u);
    for (u32 id : {CID_WheelTrackTemplate, CID_SimpleObjectTemplate, CID_ObjectTemplate})
        EXPECT_EQ(t->queryImplementation(id), t.get()) << id;
    EXPECT_EQ(t->queryImplementation(CID_LensFlareTemplate), nullptr);
    IObject* track = t->createObject();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->m_flags & 0x8u, 0x8u);
    EXPECT_EQ(track->getBoundingRadius(), 0.0f);
    // The test created this track directly from the template, outside any database list, so it
    // ends the track itself.
    track->immediateDestroy();
}

// Works on a database of its own, so its list and switch start fresh in each test. The track limit
// mNumSkidMarks is static and still shared; the base destructor resets it to 20.
class WheelTrackListTest : public SkidMarkTest {
protected:
    // Returns null while the database is not initialised or is switched off, so callers check the
    // result before using it.
    WheelTrack* start()
    {
        Vec3 at(1.0f, 0.0f, 2.0f);
        Vec3 second(0.0f, 0.0f, 0.0f);
        return m_db.initWheelTrack(at, second, 3, 1.0f);
    }
    // Only the track matters to these tests; the other arguments are filler.
    void close(WheelTrack* track)
    {
        Vec3 any(0.0f, 0.0f, 0.0f);
        m_db.closeWheelTrack(any, any, 0, 0.0f, track);
    }

    WheelTrackDB m_db;
};

// Null has two causes here: first init() has not run, then it has but the switch is off.
// Continuing a track still answers true with a null track or with an object that the database
// never made.
TEST_F(WheelTrackListTest, DisabledItMakesNothingAndAnswersTrue)
{
    Vec3 any(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(start(), nullptr);
    EXPECT_TRUE(m_db.continousWheelTrack(any, any, 0, 1.0f, nullptr));
    m_db.init();
    m_db.setEnable(0);
    EXPECT_EQ(start(), nullptr);
    m_db.setEnable(1);
    EXPECT_TRUE(m_db.isEnabled());
    EXPECT_NE(start(), nullptr);
    // Another object is no track of the database.
    IObject* other = make();
    EXPECT_TRUE(m_db.continousWheelTrack(any, any, 0, 1.0f, other));
}

TEST_F(WheelTrackListTest, OnceInitTheGeometrySettingsReachTheTemplate)
{
    m_db.init();
    // These are the template's own defaults; without a template the same settings read as 0.
    EXPECT_EQ(m_db.getPatchSize(), 0.5f);
    EXPECT_EQ(m_db.getNumPatches(), 50u);
    EXPECT_TRUE(m_db.getShowBump());
    m_db.setPatchSize(2.0f);
    m_db.setNumPatches(7);
    m_db.setShowBump(false);
    m_db.setMaterialSkidMarkExtraWidth(4, 0.25f);
    EXPECT_EQ(m_db.getPatchSize(), 2.0f);
    EXPECT_EQ(m_db.getNumPatches(), 7u);
    EXPECT_FALSE(m_db.getShowBump());
    // Read from the template directly, to show that the database passed the width on.
    EXPECT_EQ(m_db.getSkidMarkTemplate()->getMaterialSkidMarkExtraWidth(4), 0.25f);
}

// With a limit of 2, three open tracks stay in the list, as an open one is never dropped. Closing
// the second changes nothing yet; starting the fourth drops it, which leaves first, third and
// fourth, still one above the limit.
TEST_F(WheelTrackListTest, OnlyClosedTracksMakeRoomOldestFirst)
{
    m_db.init();
    // Set before the first start, since the limit is applied when a track is started.
    WheelTrackDB::mNumSkidMarks = 2;
    WheelTrack* first = start();
    WheelTrack* second = start();
    WheelTrack* third = start();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->getStartPosition(), Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(first->getAbsolutePosition(), Pos3(1.0f, 0.0f, 2.0f));
    EXPECT_NE(first->getSkidMark(), nullptr);
    close(second);
    // Three open tracks already stood over the limit; closing one frees nothing until the next.
    EXPECT_EQ(m_db.getWheelTracks().size(), 3u);
    WheelTrack* fourth = start();
    EXPECT_EQ(m_db.getWheelTracks(), (std::list<WheelTrack*>{first, third, fourth}));
    // The second track is read after it left the list, so dropping it must only mark it for later
    // removal and not free it on the spot.
    EXPECT_TRUE(second->m_flags & 0x1u);
    // A track that goes some other way leaves the list with it.
    third->immediateDestroy();
    EXPECT_EQ(m_db.getWheelTracks(), (std::list<WheelTrack*>{first, fourth}));
    // Closing the database empties the list, open tracks included, and leaves it disabled.
    m_db.close();
    EXPECT_TRUE(m_db.getWheelTracks().empty());
    EXPECT_FALSE(m_db.isEnabled());
}

} // namespace
} // namespace vhtest::effects
