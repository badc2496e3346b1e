#pragma once
// A few descriptors registered once in mainConsoleObjects under the group
// "Test", for driving the interpreter's dispatch.
#include <string>
#include <vector>

#include "base/ConsoleObject.h"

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

// The registered commands, by function name: "method" (kind 0, 1..2 args,
// end-user), "admin" (full access), "archive" (archive access), "prop",
// "readOnly", "setOnly", "inactive", "flaky", "runsLine" (runs its argument as
// a line of the active console).
TestCommand& testCommand(const std::string& name);
void registerTestCommands();
void resetTestCommands();

} // namespace vhtest
