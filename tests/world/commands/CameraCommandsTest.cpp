/*
 * Runs the console rows of the camera and free camera templates through a console and registry of
 * the test's own. cameraRows() gathers the rows, m_list turns them into console objects, the
 * constructor registers those in m_registry, and run() sends a line to the console that looks them
 * up there. The Game and Sound rows write static values shared by the whole process, so the
 * destructor puts these back. The ObjectTemplate rows work on whichever template the manager holds
 * as active, so tests choose it before running a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "support/CommandListing.h"
#include "world/camera/CameraFixture.h"
#include "world/commands/CameraTemplateCommands.h"

namespace vhtest::world::cameras {
namespace {

// The module's rows for the cameras, with the ObjectTemplate group row the
// module puts before the camera template rows.
std::vector<cmd::CommandRow> cameraRows()
{
    std::vector<cmd::CommandRow> rows;
    appendFreeCameraCommands(rows);
    rows.push_back(cmd::group("ObjectTemplate", fullAccess));
    appendCameraTemplateCommands(rows);
    return rows;
}

class CameraCommandsTest : public CameraTest {
protected:
    // Runs after the members are built, so the list already holds its console objects when they
    // are registered.
    CameraCommandsTest() { m_registry.registerConsoleObjects(m_list.list()); }
    ~CameraCommandsTest() override
    {
        // These are static, so a value set by one test would otherwise be read by the next as its
        // starting value.
        FreeCameraTemplate::m_freeCameraBaseSpeed = 1.0f;
        FreeCameraTemplate::m_freeCameraSlowSpeed = 0.1f;
        FreeCameraTemplate::m_freeCameraFastSpeed = 10.0f;
        SimpleObject::setReloadSoundScript(false);
        SimpleObject::setDisableSoundScript(false);
    }

    std::string run(const std::string& line)
    {
        std::string result;
        // Passes both access bits, so rows meant for end users and rows needing full access can be
        // reached alike.
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    void expectAnswers(const std::vector<std::pair<std::string, std::string>>& cases)
    {
        // The lines run in the order given and share state, so a later case can read what an
        // earlier one set.
        for (const auto& [line, answer] : cases)
            EXPECT_EQ(run(line), answer) << line;
    }

    // The order of these three matters: the console refers to the registry and so is built after
    // it. Destruction runs backwards, so the console and the registry go before the list whose
    // objects they use.
    cmd::CommandList m_list{cameraRows()};
    ConsoleObjects m_registry;
    io::OldConsole m_console{true, m_registry};
};

TEST_F(CameraCommandsTest, RowsMatchTheTable)
{
    EXPECT_EQ(describeCommands(m_list.list()), goldenRows("world/commands/camera_rows.golden"));
}

TEST_F(CameraCommandsTest, GameAndSoundSwitchesReadAndSetTheSharedValues)
{
    // Starting values are read before anything is set. A successful set answers with an empty
    // text, and the lower-case "game.enableFreeCamera" reaches the same row.
    expectAnswers({
        {"Game.freeCameraBaseSpeed", "1"},
        {"Game.freeCameraSlowSpeed", "0.1"},
        {"Game.freeCameraFastSpeed", "10"},
        {"Game.EnableFreeCamera", "0"},
        {"Game.EnableFreeCamera 1", ""},
        {"game.enableFreeCamera", "1"},
        {"Game.freeCameraFastSpeed 25.5", ""},
        {"Game.freeCameraFastSpeed", "25.5"},
        {"Sound.reloadSoundScript", "0"},
        {"Sound.disableSoundScript 1", ""},
        {"Sound.disableSoundScript", "1"},
    });
    // Reads the variables behind the rows, to show that the console changed the shared values and
    // not a copy.
    EXPECT_TRUE(FreeCamera::m_enableFreeCamera);
    EXPECT_EQ(FreeCameraTemplate::m_freeCameraFastSpeed, 25.5f);
    EXPECT_TRUE(SimpleObject::getDisableSoundScript());
    EXPECT_FALSE(SimpleObject::getReloadSoundScript());

    // The Game group is for end users too; full access alone does not reach it.
    std::string result;
    // Bypasses run(), which would add the end user bit and let the line through.
    m_console.handleCommand("Game.freeCameraBaseSpeed", result, fullAccess);
    EXPECT_EQ(result, "Unauthorised method!");
}

TEST_F(CameraCommandsTest, CameraTemplateRowsActOnlyOnAnActiveCameraTemplate)
{
    m_templates->setActiveObjectTemplate(m_camera);
    // Reads the starting values, then sets, then reads back. Flags not read back through the
    // console, such as setHasTarget, are looked up on the template afterwards.
    expectAnswers({
        {"ObjectTemplate.pcoId", "-1"},
        {"ObjectTemplate.cameraId", "0"},
        {"ObjectTemplate.CVMInside", "1"},
        {"ObjectTemplate.CVMChase", "1"},
        {"ObjectTemplate.CVMFrontChase", "1"},
        {"ObjectTemplate.CVMFlyBy", "1"},
        {"ObjectTemplate.CVMTrace", "0"},
        {"ObjectTemplate.CVMExternTrace", "0"},
        {"ObjectTemplate.toggleMouseLook", "0"},
        {"ObjectTemplate.outsideHudOffset", "0/0/0"},
        {"ObjectTemplate.pcoId 12", ""},
        {"objectTemplate.cameraId -3", ""},
        {"ObjectTemplate.CVMChase 0", ""},
        {"ObjectTemplate.CVMTrace 1", ""},
        {"ObjectTemplate.CVMTrace true", ""}, // not a bool text: the value stays
        {"ObjectTemplate.toggleMouseLook 1", ""},
        {"ObjectTemplate.outsideHudOffset 1/-2.5/3", ""},
        {"ObjectTemplate.setHasTarget 1", ""},
        {"ObjectTemplate.pcoId", "12"},
        {"ObjectTemplate.cameraId", "-3"},
        {"ObjectTemplate.CVMChase", "0"},
        {"ObjectTemplate.CVMTrace", "1"},
        {"ObjectTemplate.outsideHudOffset", "1/-2.5/3"},
    });
    EXPECT_TRUE(m_camera->getHasTarget());
    EXPECT_TRUE(m_camera->m_toggleMouseLook);
    EXPECT_EQ(m_camera->m_outsideHudOffset, Vec3(1.0f, -2.5f, 3.0f));

    // A template of another class, a rotational bundle included, has none of them.
    m_templates->setActiveObjectTemplate(rotational("turret"));
    // An inactive row gets the same answer as a name that does not exist.
    EXPECT_EQ(run("ObjectTemplate.CVMInside"), "Unknown object or method!");
    m_templates->setActiveObjectTemplate(m_freeCamera);
    EXPECT_EQ(run("ObjectTemplate.setHasTarget 0"), "Unknown object or method!");
    m_templates->setActiveObjectTemplate(nullptr);
    EXPECT_EQ(run("ObjectTemplate.pcoId"), "Unknown object or method!");
    // The refused "setHasTarget 0" above must not have touched the camera that was active earlier.
    EXPECT_TRUE(m_camera->getHasTarget());
}

TEST_F(CameraCommandsTest, ClassRowsCreateTheTemplatesTheirIdsName)
{
    for (const ClassRegInfo& row : {cameraTemplateClassRow(), freeCameraTemplateClassRow()}) {
        // Goes straight to the factory, so the template never enters the manager and the release
        // below is enough to let go of it.
        IBase* made = row.create(IID_IObjectTemplate, nullptr);
        ASSERT_NE(made, nullptr) << row.name;
        auto* t = static_cast<IObjectTemplate*>(made);
        EXPECT_EQ(t->getClassID(), row.classId);
        EXPECT_EQ(t->queryImplementation(row.classId), t);
        // A camera template also answers as a bundle, with the same pointer, which is what makes
        // bundle code accept it.
        EXPECT_EQ(t->queryImplementation(CID_BundleTemplate), t);
        t->release();
        EXPECT_EQ(row.create(IID_IObjectTemplate, &m_local), nullptr); // no aggregation
    }
    EXPECT_EQ(cameraTemplateClassRow().name, "kelv.sarn.world.ObjectTemplate.Camera");
    EXPECT_EQ(freeCameraTemplateClassRow().name, "kelv.sarn.world.ObjectTemplate.FreeCamera");
    // The free camera counts as a simple object but not as a rotational bundle, so rows that serve
    // the latter stay closed to it.
    EXPECT_EQ(m_freeCamera->queryImplementation(CID_SimpleObjectTemplate), m_freeCamera);
    EXPECT_EQ(m_freeCamera->queryImplementation(CID_RotationalBundleTemplate), nullptr);
}

} // namespace
} // namespace vhtest::world::cameras
