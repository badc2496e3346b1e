// Area templates made by script lines: the trigger radius, the corner list
// and the box the two grow, the lines the template writes back, and the
// editing command that adds the camera's place as a corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameobjects/AreaObject.h"
#include "gameobjects/AreaObjectTemplate.h"
#include "ModuleFixture.h"
#include "support/TextLines.h"

namespace vhtest::gameobjects {
namespace {

namespace go = kelv::vh::gameobjects;
using namespace kelv::sarn;
using kelv::sarn::world::IObject;

// Drives the area template through console lines, just as a level script would, instead of calling
// its setters.
class AreaObjectTest : public ModuleTest {
protected:
    AreaObjectTest()
    {
        m_templates->registerTemplateClass(go::CID_AreaObjectTemplate, "AreaObject");
        registerModuleCommands();
    }
    go::AreaObjectTemplate* area(const std::string& name, const std::vector<std::string>& lines)
    {
        // Creating a template also makes it the active one, which is what the lines after it act
        // on.
        run("ObjectTemplate.create AreaObject " + name);
        script(lines);
        // Gives null if the template was not made or is of another class; the tests assert on
        // that.
        return dynamic_cast<go::AreaObjectTemplate*>(m_templates->getTemplate(name));
    }
};

// The box only grows. A radius widens it to twice that radius around the origin, and a corner
// widens it to twice the current radius around the corner.
TEST_F(AreaObjectTest, TheRadiusIsStoredPositiveAndTheBoxGrowsByTheRadiusOfEachCornersMoment)
{
    struct Case {
        std::vector<std::string> lines;
        const char* radius;
        Vec3 min;
        Vec3 max;
    };
    // With radius 10 the corner 5/-3 reaches 5 + 20 = 25 in x and -3 - 20 = -23 in z. Given before
    // the radius it reaches only 5 and -3, which the later 20 covers. A smaller radius afterwards
    // changes the stored value but not the box.
    const Case cases[] = {
        {{}, "0", {0, 0, 0}, {0, 0, 0}},
        {{"ObjectTemplate.triggerRadius -5"}, "5", {-10, -10, -10}, {10, 10, 10}},
        {{"ObjectTemplate.triggerRadius 10", "ObjectTemplate.addLinePoint 5/-3"}, "10", {-20, -20, -23}, {25, 20, 20}},
        {{"ObjectTemplate.addLinePoint 5/-3", "ObjectTemplate.triggerRadius 10"}, "10", {-20, -20, -20}, {20, 20, 20}},
        {{"ObjectTemplate.triggerRadius 10", "ObjectTemplate.triggerRadius 1"}, "1", {-20, -20, -20}, {20, 20, 20}},
        {{"ObjectTemplate.triggerRadius 1", "ObjectTemplate.addLinePoint 0/-0.5"}, "1", {-2, -2, -2.5f}, {2, 2, 2}},
    };
    int n = 0;
    for (const Case& c : cases) {
        go::AreaObjectTemplate* t = area("a" + std::to_string(n++), c.lines);
        ASSERT_NE(t, nullptr);
        // Without an argument the command reads from the active template, the one area() has just
        // made.
        EXPECT_EQ(run("ObjectTemplate.triggerRadius"), c.radius) << n;
        EXPECT_EQ(t->getBoundingBox().m_min, c.min) << n;
        EXPECT_EQ(t->getBoundingBox().m_max, c.max) << n;
    }
}

// A written script must rebuild the same template, so the text is run again and the result written
// a second time.
TEST_F(AreaObjectTest, TheTemplateWritesTheRadiusThenTheCornersInOrderAndReadsBackAlike)
{
    go::AreaObjectTemplate* t = area("field", {"ObjectTemplate.triggerRadius 4", "ObjectTemplate.addLinePoint 12.5/-3",
                                               "ObjectTemplate.addLinePoint 0/7", "ObjectTemplate.addLinePoint -1/-1"});
    ASSERT_NE(t, nullptr);
    const std::string text = scriptOf(t);
    const std::string own = "ObjectTemplate.triggerRadius 4\n"
                            "ObjectTemplate.addLinePoint 12.5/-3\n"
                            "ObjectTemplate.addLinePoint 0/7\n"
                            "ObjectTemplate.addLinePoint -1/-1\n";
    EXPECT_TRUE(text.ends_with(own)) << text;
    // The create line has to come first, since the others need an active template.
    EXPECT_EQ(text.find("ObjectTemplate.create AreaObject field"), 0u);

    // From here on t points to a deleted template; only the text is used further.
    m_templates->deleteAll();
    script(linesOf(text));
    auto* again = dynamic_cast<go::AreaObjectTemplate*>(m_templates->getTemplate("field"));
    ASSERT_NE(again, nullptr);
    // Equal text proves more than equal corners, because it covers the inherited lines too.
    EXPECT_EQ(scriptOf(again), text);
    EXPECT_EQ(again->getLinePoints().size(), 3u);
}

// The corner is stored relative to the area, while the marker is placed in the world.
TEST_F(AreaObjectTest, TheCamerasPlaceBecomesACornerWithoutItsHeightAndAMarkerAtTheAreasHeight)
{
    go::AreaObjectTemplate* t = area("zone", {});
    ASSERT_NE(t, nullptr);
    IObject* o = t->createObject();
    o->init();
    o->setAbsolutePosition(Pos3(100.0f, 20.0f, 50.0f));
    // The command works on the active object and reaches the template through it.
    m_manager->setActiveObject(o);
    IObject* camera = m_manager->getCamera();
    ASSERT_NE(camera, nullptr);
    camera->setAbsolutePosition(Pos3(103.0f, 30.0f, 46.0f));

    // Without a marker template only the corner is added.
    run("Object.addAbsolutePoint");
    ASSERT_EQ(t->getLinePoints().size(), 1u);
    // 103 - 100 = 3 and 46 - 50 = -4; the heights 30 and 20 do not enter.
    EXPECT_EQ(t->getLinePoints()[0], Vec2(3.0f, -4.0f));

    // The marker is found by this template name. Creating it also changes the active template, yet
    // the next corner still goes to the area, because the command starts from the active object.
    run("ObjectTemplate.create SimpleObject DirectionArrow");
    camera->setAbsolutePosition(Pos3(90.0f, 10.0f, 50.0f));
    run("Object.addAbsolutePoint");
    ASSERT_EQ(t->getLinePoints().size(), 2u);
    EXPECT_EQ(t->getLinePoints()[1], Vec2(-10.0f, 0.0f));
    std::vector<Pos3> markers;
    for (const auto& [id, object] : m_manager->getAllRegisteredObjects())
        if (object->m_template != nullptr && object->m_template->getName() == "DirectionArrow")
            markers.push_back(object->getAbsolutePosition());
    // A single marker, from the second call only. It has the camera's x and z but the area's
    // height, 20 instead of 10.
    EXPECT_EQ(markers, (std::vector<Pos3>{Pos3(90.0f, 20.0f, 50.0f)}));
    EXPECT_EQ(run("Object.renderLines"), "0");
    run("Object.renderLines 1");
    EXPECT_TRUE(go::AreaObject::m_render);
    // The switch is shared by the whole class, so it is turned off again for later tests.
    go::AreaObject::m_render = false;
    o->immediateDestroy();
}

} // namespace
} // namespace vhtest::gameobjects
