// The Object and ObjectTemplate commands of the object administration,
// through the real interpreter over a world of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "io/FileManager.h"
#include "support/CommandListing.h"
#include "support/FakeTerrain.h"
#include "support/MemFiles.h"
#include "tools/ObjectAdmFixture.h"

namespace vhtest::tools {
namespace {

// Sends console lines through the real interpreter, compares the text answers, and then checks the
// grid, the active object and the active template behind them. A case pairs a line with its
// expected answer, and a list of cases runs in order, so a line may rely on what an earlier one
// left active. Objects are addressed by a name built from their id. The script tests add a file
// manager over an in-memory disk that records the paths it opens.
struct Case {
    std::string line;
    std::string answer;
};

// The runner is passed in because the fixture's run is protected: this free function cannot name
// it, but a test body can hand over its address.
void expectAnswers(const std::vector<Case>& cases, std::string (*run)(const std::string&))
{
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.answer) << c.line;
}

// The console prints an object in this form and accepts it as an argument, so an answer can be
// compared with it or used in the next line.
std::string idOf(world::IObject* o)
{
    return "id" + std::to_string(o->m_id);
}

TEST(ToolObjectListing, TheModuleListsItsRowsInTableOrder)
{
    EXPECT_EQ(describeCommands(tool::objectModuleCommands()), goldenRows("tools/tool_objects.golden"));
    EXPECT_EQ(tool::objectModuleCommands().size(), 27u);
}

TEST_F(ObjectAdmTest, CreateWithAndWithoutPositionAndRotationMakesTheActiveObject)
{
    for (const std::string line : {"Object.create", "Object.create box", "Object.create box 10/0/10",
                                   "Object.create box 10/0/10 90/0/0"}) {
        // Clearing both selections makes a line prove that it sets them itself. The bare
        // Object.create takes the active template, so it alone needs one chosen first.
        m_manager->setActiveObject(nullptr);
        m_templates->setActiveObjectTemplate(nullptr);
        if (line == "Object.create") {
            EXPECT_EQ(run("ObjectTemplate.active box"), "");
        }
        const std::string answer = run(line);
        world::IObject* made = m_manager->getActiveObject();
        ASSERT_NE(made, nullptr) << line;
        EXPECT_EQ(answer, idOf(made)) << line;
        EXPECT_EQ(run("Object.active"), answer) << line;
        EXPECT_EQ(run("ObjectTemplate.active"), "box") << line;
        EXPECT_TRUE(made->m_flags & world::OFSaveable) << line;
        // Whatever was given, the object stands unrotated in front of the
        // camera, three bounding radii along its third row.
        const Mat4& m = made->getAbsoluteTransformation();
        EXPECT_EQ(m.getRow(0), Vec3(1, 0, 0)) << line;
        EXPECT_EQ(m.getRow(2), Vec3(0, 0, 1)) << line;
        EXPECT_FLOAT_EQ(m.getTranslation().z, 3.0f * made->getBoundingRadius()) << line;
        EXPECT_FLOAT_EQ(m.getTranslation().x, 0.0f) << line;
    }
    EXPECT_EQ(gridCount(), 4u);
}

TEST_F(ObjectAdmTest, APrintedCreationScriptRunAgainMakesTheSameObject)
{
    run("Object.create box");
    world::IObject* first = m_manager->getActiveObject();
    ASSERT_NE(first, nullptr);
    const std::string script = run("Object.printScript");
    ASSERT_NE(script.find("Object.create box"), std::string::npos) << script;

    std::string ignored;
    // The script goes to the console as printed, without the line end that run appends and with
    // the last argument true where run passes false. Creating an object makes it active, so the
    // active object afterwards is the copy.
    io::mainConsole->executeLine(script, ignored, false, false, false, true, true);
    world::IObject* second = m_manager->getActiveObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The printed text carries no id, which is why two different objects can give the same script.
    EXPECT_EQ(run("Object.printScript " + idOf(second)), script);
    EXPECT_EQ(run("Object.printScript " + idOf(first)), script);
    EXPECT_EQ(run("ObjectTemplate.printScript box"), "ObjectTemplate.create SolidObject box\n");
}

TEST_F(ObjectAdmTest, NamesThatMatchNoboxAnswerTheFixedTexts)
{
    run("Object.create box");
    // These run while a box and its template exist, so an unknown name must not fall back to the
    // active one. Order matters towards the end: after the failed Object.create nobox no object is
    // active, and after ObjectTemplate.active nobox no template is, so the bare create has nothing
    // to build from.
    expectAnswers({
                      {"Object.info nobox", "No object"},
                      {"ObjectTemplate.info nobox", "No object template"},
                      {"ObjectTemplate.type nobox", "No object template"},
                      {"Object.printScript nobox", ""},
                      {"ObjectTemplate.printScript nobox", ""},
                      {"Object.setObjectToGround nobox", "0/0/0"},
                      {"Object.listObjectsOfTemplate nobox", ""},
                      {"Object.create nobox", "NoObject"},
                      {"Object.active", "NoObject"},
                      {"ObjectTemplate.active nobox", ""},
                      {"ObjectTemplate.active", "NoObjectTemplate"},
                      {"Object.create", "NoObject"},
                  },
                  &run);
}

TEST_F(ObjectAdmTest, InformationSelectionAndTheCommandsThatDoNobox)
{
    run("Object.create box");
    world::IObject* o = m_manager->getActiveObject();
    // An object that was given no name prints as Untitled; setName further down replaces that.
    const std::string info =
        "\"Untitled\" with ID " + std::to_string(o->m_id) + " of template \"box\" of primitive SolidObject";
    // This makes the second object active, so the first case has to select the earlier one again
    // before Object.info can match.
    run("Object.create box");
    expectAnswers({
                      {"Object.active " + idOf(o), ""},
                      {"Object.active", idOf(o)},
                      {"Object.info", info},
                      {"ObjectTemplate.info", "\"box\" of primitive SolidObject"},
                      {"ObjectTemplate.type THING", "SimpleObject"},
                      {"Object.saveAll", "0"},
                      {"Object.saveAll other.con", "0"},
                      {"ObjectTemplate.saveAll", "0"},
                      {"ObjectTemplate.save", "0"},
                      {"Object.list", ""},
                      {"ObjectTemplate.list any", ""},
                      {"Object.delete", ""},
                      {"Object.deleteAll", ""},
                      {"Object.defaultSaveFile", "level/Objects.con"},
                      {"ObjectTemplate.defaultSaveFile", "object/ObjectTemplates.con"},
                      {"Object.setObjectToGround", "Too few arguments, the min no of arguments is 1!"},
                  },
                  &run);
    // Object.delete and Object.deleteAll ran above, yet both objects are still in the grid.
    EXPECT_EQ(gridCount(), 2u);
    o->setName("crate");
    // A name finds an object just as an id does. Seven characters cover crate and its two quotes.
    EXPECT_EQ(run("Object.info crate").substr(0, 7), "\"crate\"");
    // Without an argument the listing covers the two objects of box, one line apiece.
    const std::string listed = run("Object.listObjectsOfTemplate");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 2) << listed;
    EXPECT_EQ(listed.substr(0, 7), "\"crate\"");
}

TEST_F(ObjectAdmTest, GroundPositionsFollowTheTerrainWhenThereIsOne)
{
    run("Object.create box");
    // With no terrain set, the position comes back unchanged.
    EXPECT_EQ(run("Object.getGroundPos 10/0/10"), "10/0/10");
    FakeTerrain terrain;
    terrain.height = 5.0f;
    // The global now points at a local object, so it must be null again before the test returns.
    // The checks in between are EXPECTs, which do not leave the function early; an ASSERT here
    // could skip the reset.
    collision::terrainBase = &terrain;
    EXPECT_EQ(run("Object.getGroundPos 10/0/10"), "10/5/10");
    world::IObject* o = m_manager->getActiveObject();
    o->setAbsolutePosition(Pos3(1.5f, -2.0f, 100.0f));
    // Just the height changes: y goes from -2 to the terrain's 5, while x and z keep 1.5 and 100.
    EXPECT_EQ(run("Object.setObjectToGround " + idOf(o)), "1.5/5/100");
    EXPECT_EQ(o->getAbsolutePosition(), Pos3(1.5f, 5.0f, 100.0f));
    collision::terrainBase = nullptr;
}

TEST_F(ObjectAdmTest, UpdatingATemplateRerunsItsObjectsScriptsAndEnds)
{
    run("Object.create box");
    run("Object.create box");
    // The first object's script, then the first and the second together;
    // the objects these runs make are not rerun themselves.
    run("ObjectTemplate.update box");
    // The two originals, one object from the first run and two from the second make 5.
    EXPECT_EQ(gridCount(), 5u);
    EXPECT_EQ(run("Object.active"), "NoObject");
}

TEST_F(ObjectAdmTest, DeletingTheActiveTemplateDestroysItsObjectsAndLeavesNoneActive)
{
    world::IObjectTemplate* other = m_templates->createTemplate("SolidObject", "other");
    run("Object.create box");
    world::IObject* o = m_manager->getActiveObject();
    // With other active, deleting box by name must leave the selection alone.
    run("ObjectTemplate.active other");
    run("ObjectTemplate.delete box");
    EXPECT_EQ(m_templates->getActiveObjectTemplate(), other);
    // Until it is gone, the object keeps the template it was made from.
    EXPECT_EQ(run("ObjectTemplate.info box"), "No object template");
    EXPECT_NE(run("Object.info " + idOf(o)).find("of template \"box\" of primitive SolidObject"), std::string::npos);
    // The object still answered after its template was deleted, so the grid is checked once
    // destroyObjects has run.
    m_manager->destroyObjects();
    EXPECT_EQ(gridCount(), 0u);
    run("ObjectTemplate.delete other");
    EXPECT_EQ(run("ObjectTemplate.active"), "NoObjectTemplate");
    // The manager no longer has the template behind m_box, so the fixture's pointers are cleared
    // to keep later code from following them.
    m_template = nullptr;
    m_box = nullptr;
}

// Gives the object fixture a file system of its own, installed in the global io::fileManager for
// the length of one test. A test calls serve before the first line that loads a script.
class ScriptFiles : public ObjectAdmTest {
protected:
    void serve(MemFileTable files)
    {
        m_files = SmartPtr<io::FileManager>::adopt(new io::FileManager);
        // The disk gets the address of opened, so the paths it opens can be read by the test
        // afterwards.
        m_disk = SmartPtr<MemDisk>::adopt(new MemDisk(std::move(files), &opened));
        m_files->setBaseSystem(m_disk.get());
        // The global is a bare pointer; m_files is what keeps the manager alive.
        io::fileManager = m_files.get();
    }
    // A destructor body runs before the members are destroyed, so the global is null by the time
    // the file manager is released.
    ~ScriptFiles() override { io::fileManager = nullptr; }

    // Declared before the disk that writes to it, so it is destroyed after the disk.
    std::vector<std::string> opened;

private:
    SmartPtr<io::FileManager> m_files;
    SmartPtr<MemDisk> m_disk;
};

TEST_F(ScriptFiles, LoadingRunsTheLevelScriptsAndLeavesNoboxActive)
{
    serve({{"level/Objects.con", "Object.create box\n"},
           {"level/other.con", "Object.create box\nObject.create box\n"},
           {"object/ObjectTemplates.con", "ObjectTemplate.create SolidObject crate\n"}});
    // A bare file name is looked for under level/. A missing script still answers 1, but it does
    // not appear among the opened paths below.
    expectAnswers({{"Object.loadAll", "1"},
                   {"Object.active", "NoObject"},
                   {"Object.loadAll other.con", "1"},
                   {"Object.loadAll missing.con", "1"}},
                  &run);
    // One object from level/Objects.con and two from level/other.con: a later load keeps the
    // objects of an earlier one.
    EXPECT_EQ(gridCount(), 3u);
    EXPECT_EQ(opened, (std::vector<std::string>{"level/Objects.con", "level/other.con"}));

    // The old templates leave the manager; the objects made from them keep theirs.
    world::IObject* old = m_manager->getAllObjectsFromGrid().begin()->second;
    EXPECT_EQ(run("ObjectTemplate.loadAll"), "1");
    m_template = nullptr;
    m_box = nullptr;
    EXPECT_EQ(run("ObjectTemplate.active"), "NoObjectTemplate");
    EXPECT_EQ(run("ObjectTemplate.info crate"), "\"crate\" of primitive SolidObject");
    EXPECT_EQ(run("ObjectTemplate.info box"), "No object template");
    EXPECT_NE(run("Object.info " + idOf(old)).find("of template \"box\""), std::string::npos);
    // A search with rfind from position 0 can match at the start alone, so this asks whether the
    // script begins with the create line.
    EXPECT_EQ(run("Object.printScript " + idOf(old)).rfind("Object.create box", 0), 0u);
}

TEST_F(ScriptFiles, ATemplateReloadWithoutItsScriptKeepsTheTemplates)
{
    serve({{"level/Objects.con", "Object.create box\n"}});
    // Unlike Object.loadAll with a missing script, this answers 0. The file has to be looked for
    // before the old templates are dropped, or box would be lost.
    EXPECT_EQ(run("ObjectTemplate.loadAll"), "0");
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "there is no object/ObjectTemplates.con"));
    EXPECT_EQ(run("ObjectTemplate.info box"), "\"box\" of primitive SolidObject");
    EXPECT_TRUE(opened.empty());
}

TEST_F(ScriptFiles, AScriptPathOutsideTheInstallationIsRefused)
{
    serve({{"level/Objects.con", "Object.create box\n"}});
    // Seen from level/, the first step up reaches the root and the second leaves it. The refusal
    // comes before the disk is asked, so nothing is opened.
    EXPECT_EQ(run("Object.loadAll ../../outside.con"), "0");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "outside the installation"));
}

} // namespace
} // namespace vhtest::tools
