#include "console/TestCommands.h"

#include <list>

#include "base/ConsoleObjects.h"
#include "console/Console.h"

namespace vhtest {

using namespace kelv::sarn;

TestCommand::TestCommand(const char* name, int kind, unsigned int access, int minArgs, int maxArgs)
{
    m_objectName = "Test";
    m_functionName = name;
    m_type = kind;
    m_access = access;
    m_minNoArgs = minArgs;
    m_maxNoArgs = maxArgs;
    m_returnType = "std::string";
}

bool TestCommand::isObjectActive()
{
    if (flaky)
        return (m_queries++ % 2) == 0;
    return active;
}

std::string TestCommand::execute(std::string* args, int count)
{
    ++calls;
    lastArgs.assign(args, args + count);
    if (m_functionName == "runsLine" && count == 1) {
        std::string result;
        io::activeMethodConsole->executeLine(args[0] + "\n", result, false, false, false, true, false);
        return result;
    }
    if ((m_type == c_COTProperty || m_type == c_COTWriteOnlyProperty) && count == 1) {
        value = args[0];
        return std::string();
    }
    if (m_type == c_COTMethod) {
        std::string joined = "ran";
        for (int i = 0; i < count; ++i)
            joined += ":" + args[i];
        return joined;
    }
    return value;
}

TestCommands::TestCommands(ConsoleObjects& registry)
{
    std::list<ConsoleObject*> list;
    auto add = [&](TestCommand* c) {
        m_owned.emplace_back(c);
        m_byName[c->getFunctionName()] = c;
        list.push_back(c);
        return c;
    };
    add(new TestCommand("method", c_COTMethod, endUserAccess, 1, 2));
    add(new TestCommand("admin", c_COTMethod, fullAccess, 0, 0));
    add(new TestCommand("archive", c_COTMethod, fullArchiveAccess, 0, 0));
    add(new TestCommand("prop", c_COTProperty, endUserAccess, 0, 1));
    add(new TestCommand("readOnly", c_COTReadOnlyProperty, endUserAccess, 0, 0));
    add(new TestCommand("setOnly", c_COTWriteOnlyProperty, endUserAccess, 1, 1));
    add(new TestCommand("runsLine", c_COTMethod, endUserAccess, 1, 1));
    add(new TestCommand("inactive", c_COTMethod, endUserAccess, 0, 0))->active = false;
    add(new TestCommand("flaky", c_COTMethod, endUserAccess, 0, 0))->flaky = true;
    registry.registerConsoleObjects(list);
}

void TestCommands::reset()
{
    for (auto& [name, c] : m_byName) {
        c->calls = 0;
        c->lastArgs.clear();
        c->value.clear();
    }
}

namespace {

TestCommands& globalCommands()
{
    static TestCommands commands(mainConsoleObjects);
    return commands;
}

} // namespace

void registerTestCommands()
{
    globalCommands();
}

TestCommand& testCommand(const std::string& name)
{
    return globalCommands().get(name);
}

void resetTestCommands()
{
    globalCommands().reset();
}

} // namespace vhtest
