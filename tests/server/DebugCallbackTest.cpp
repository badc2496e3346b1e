// The server's diagnostics hook: where each type goes, and the fatal path.
#include <gtest/gtest.h>

#include "base/Debug.h"
#include "console/Console.h"
#include "server/Setup.h"
#include "support/TempDir.h"

using namespace kelv;

namespace {

// The newest console line before the prompt line.
std::string lastConsoleLine()
{
    std::vector<std::string> lines;
    sarn::io::mainConsole->getLines(3, lines);
    // With fewer than two lines there is nothing before the prompt, and the unsigned size() - 2
    // would wrap round, so the result is an empty string.
    return lines.size() >= 2 ? lines[lines.size() - 2] : std::string();
}

// GoogleTest builds a new fixture for each test, so diagnostics disabled in one test do not stay
// disabled in the next.
class DebugCallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_setup.getDebugLog().open(m_dir.path() + "/"));
        sarn::Debug::setHookForAll(&vh::debugCallback);
    }
    // The hook is cleared here because TearDown runs before the fixture's members are destroyed.
    void TearDown() override { sarn::Debug::setHookForAll(nullptr); }

    // Declared before m_setup and so destroyed after it: the folder outlives the Setup whose log
    // was opened in it.
    vhtest::TempDir m_dir;
    vh::Setup m_setup;
};

} // namespace

TEST_F(DebugCallbackTest, EachTypeReachesConsoleAndLogAsItShould)
{
    // The "Io" expected in the warning's console line is the folder in the path engine/Io/File.cpp
    // given to Debug.
    struct Case {
        sarn::DebugType type;
        const char* text;
        const char* console;
        bool logged;
    } cases[] = {
        {sarn::c_DTDebug, "debug text", "debug text", false},
        {sarn::c_DTInfo, "info text", "info text", false},
        {sarn::c_DTWarning, "warning text", "Warning: Io: warning text", false},
        {sarn::c_DTLog, "log text", "log text", true},
    };
    for (const Case& c : cases) {
        sarn::Debug(c.type, "engine/Io/File.cpp", 7, "") << c.text;
        EXPECT_EQ(lastConsoleLine(), c.console);
        EXPECT_EQ(m_dir.read("Logs/VhLog_local.log").find(c.text) != std::string::npos, c.logged) << c.text;
    }

    m_setup.setDebugCallbackDisabled(true);
    sarn::Debug(sarn::c_DTLog, "engine/Io/File.cpp", 7, "") << "dropped";
    // The log case came last in the table, so its text is still the newest line if "dropped" never
    // reached the console.
    EXPECT_EQ(lastConsoleLine(), "log text");
    EXPECT_EQ(m_dir.read("Logs/VhLog_local.log").find("dropped"), std::string::npos);
}

TEST_F(DebugCallbackTest, ErrorsAndAssertsWriteTheBlockAndEndWithStatusOne)
{
    for (sarn::DebugType type : {sarn::c_DTError, sarn::c_DTAssert}) {
        // Disabled diagnostics never hide a fatal message.
        m_setup.setDebugCallbackDisabled(true);
        // The statement runs in a child process, which lets the loop go on to the second type
        // after an exit.
        EXPECT_EXIT(sarn::Debug(type, "engine/Io/File.cpp", 42, "size > 0") << "broken",
                    ::testing::ExitedWithCode(1),
                    "Debug assertion failed!\nModule: Io\nFile: engine/Io/File.cpp\nLine: 42\n"
                    "Expression: size > 0\nText: broken\nCurrent confile: \n");
        // The child's memory is gone by now, so its block is looked for in the file on disk.
        std::string log = m_dir.read("Logs/VhLog_local.log");
        EXPECT_NE(log.find("Debug assertion failed!\nModule: Io"), std::string::npos) << log;
        EXPECT_NE(log.find("Text: broken"), std::string::npos) << log;
    }
}
