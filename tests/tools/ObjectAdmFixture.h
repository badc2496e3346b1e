#pragma once
// A world of its own per test with the tool object module's commands on the
// main console, and the two world rows that object creation scripts use, so
// scripts run through the real interpreter.
#include <string>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/Console.h"
#include "io/MemStream.h"
#include "tools/ObjectModule.h"
#include "tools/ObjectTemplateAdm.h"
#include "world/WorldFixture.h"

namespace vhtest::tools {

using namespace kelv::sarn;

inline void startToolObjectModule()
{
    static const bool once = [] {
        classManager.registerClass({io::CID_MemStream, "test.Stream.Memory", &ClassFactory<io::MemStream>::create});
        static tool::ObjectModule* module = new tool::ObjectModule;
        module->init();
        // What the world module adds in the program: template creation and
        // object placement, as creation scripts write them.
        static cmd::CommandList worldRows{
            cmd::group("ObjectTemplate", fullAccess),
            cmd::method<"void", "std::string", "std::string">(
                "create", cmd::Static, cmd::always,
                [](const std::string& type, const std::string& name) {
                    world::objectTemplateManager->createTemplate(type, name);
                }),
            cmd::group("Object", fullAccess),
            cmd::method<"void", "Vec3">("absolutePosition", cmd::Static, cmd::always, [](Vec3 p) {
                if (world::IObject* o = world::objectManager->getActiveObject())
                    o->setAbsolutePosition(p);
            }),
        };
        mainConsoleObjects.registerConsoleObjects(worldRows.list());
        io::mainConsole->setAccess(7);
        return true;
    }();
    (void)once;
}

// Its objects collide, so they are the grid objects the administration walks.
class SolidTemplate : public world::TestTemplate<world::c_testClass + 90> {
public:
    world::IObject* createObject() override
    {
        world::IObject* object = TestTemplate::createObject();
        object->updateFlags(world::OFCollision, 0);
        return object;
    }
};

class ObjectAdmTest : public world::WorldTest {
protected:
    static constexpr u32 c_solidClass = world::c_testClass + 90;

    ObjectAdmTest()
    {
        startToolObjectModule();
        static const bool registered =
            classManager.registerClass({c_solidClass, "test.Template.Solid", &ClassFactory<SolidTemplate>::create});
        (void)registered;
        m_templates->registerTemplateClass(c_solidClass, "SolidObject");
        m_box = m_templates->createTemplate("SolidObject", "box");
    }

    // The answer of one console line.
    static std::string run(const std::string& line)
    {
        std::string result;
        io::mainConsole->executeLine(line + "\n", result, false, false, false, true, false);
        return result;
    }

    std::size_t gridCount() { return m_manager->getAllObjectsFromGrid().size(); }

    world::IObjectTemplate* m_box = nullptr;
};

} // namespace vhtest::tools
