#pragma once
// A few descriptors under the group "Test", for driving the interpreter's
// dispatch. Each TestCommands registers a set of its own in the registry it
// is given; the free functions keep one set in mainConsoleObjects for the
// consoles that use the process-wide registry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/ConsoleObjects.h"

namespace vhtest {

class TestCommand : public kelv::sarn::ConsoleObjectBaseImpl {
public:
    TestCommand(const char* name, int kind, unsigned int access, int minArgs, int maxArgs);

    bool isObjectActive() override;
    std::string execute(std::string* args, int count) override;

    bool active = true;
    bool flaky = false;      // active on every other query
    int calls = 0;
    std::vector<std::string> lastArgs;
    std::string value;       // what a read answers; a write stores here

private:
    int m_queries = 0;
};

// The commands, by function name: "method" (kind 0, 1..2 args, end-user),
// "admin" (full access), "archive" (archive access), "prop", "readOnly",
// "setOnly", "inactive", "flaky", "runsLine" (runs its argument as a line of
// the active console).
class TestCommands {
public:
    // The registry only points at the commands: it must not outlive them.
    explicit TestCommands(kelv::sarn::ConsoleObjects& registry);
    TestCommand& get(const std::string& name) { return *m_byName.at(name); }
    void reset();

private:
    std::vector<std::unique_ptr<TestCommand>> m_owned;
    std::map<std::string, TestCommand*> m_byName;
};

// The set in mainConsoleObjects, made at the first call.
TestCommand& testCommand(const std::string& name);
void registerTestCommands();
void resetTestCommands();

} // namespace vhtest
