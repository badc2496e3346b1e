#pragma once
// The base template module started on the fixture's template manager, its
// template classes registered under ids of their own (the world fixture's
// stand-ins hold the real ids), and a console of the test's own that runs
// lines as a script would, with the script constants template lines name.
#include <string>
#include <vector>

#include "console/OldConsole.h"
#include "io/Input.h"
#include "base/ConsoleObjects.h"
#include "world/BundleTemplate.h"
#include "world/WorldFixture.h"
#include "world/commands/BaseTemplateModule.h"

namespace vhtest::world {

// Real class id + this = the id the tests create that class under.
constexpr u32 c_baseClassOffset = 20000;
// A template class of another module: an object template and nothing more.
constexpr u32 c_foreignClass = 58500;

inline ObjTemplBaseModule& baseTemplateModule()
{
    static ObjTemplBaseModule* module = [] {
        auto* m = new ObjTemplBaseModule;
        std::vector<ClassRegInfo> rows;
        m->getClassList(rows);
        for (const ClassRegInfo& row : rows)
            if (row.create != nullptr && row.classId != CID_ObjectTemplateManager)
                classManager.registerClass(
                    {row.classId + c_baseClassOffset, "test.base." + row.name, row.create});
        classManager.registerClass(
            {c_foreignClass, "test.base.Foreign", &ClassFactory<TestTemplate<c_foreignClass>>::create});
        return m;
    }();
    return *module;
}

class BaseTemplateTest : public WorldTest {
protected:
    BaseTemplateTest() : m_console(true, mainConsoleObjects)
    {
        baseTemplateModule().init();
        m_console.setAccess(7);
        // What the physics and I/O modules publish.
        const std::pair<const char*, int> grips[] = {
            {"c_PGFNoGrip", 0},    {"c_PGFContactGrip", 1}, {"c_PGFRollGrip", 2},        {"c_PGFEngineGrip", 4},
            {"c_PGFRollGripWhenOccupied", 8}, {"c_PGFDummyGrip", 32}, {"c_PGFEngineDummyGrip", 36},
            {"c_PGFStaticFriction", 128},
        };
        for (auto [name, value] : grips)
            m_console.addConstant(name, std::to_string(value));
        unsigned count = 0;
        const io::InputConstant* inputs = io::playerInputConstants(count);
        for (unsigned i = 0; i < count; ++i)
            m_console.addConstant(inputs[i].name, std::to_string(inputs[i].value));
        BundleTemplate::mActiveMemberId = 0;
    }

    // A template of the class that the type word names, made active.
    IObjectTemplate* make(const std::string& word, const std::string& name)
    {
        const u32 real = m_templates->getClassIDFromTemplateClassName(word);
        EXPECT_NE(real, 0u) << word;
        IObjectTemplate* t = m_templates->createTemplate(real + c_baseClassOffset, name);
        EXPECT_NE(t, nullptr) << word << ' ' << name;
        return t;
    }

    // One line through the interpreter; its answer.
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.executeLine(line + "\n", result, false, false, false, true, true);
        return result;
    }

    io::OldConsole m_console;
};

} // namespace vhtest::world
