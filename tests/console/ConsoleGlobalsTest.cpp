// The console globals, a new console's settings and the constant helpers.
#include <cfloat>

#include "console/ConsoleFixture.h"
#include "console/ConsoleUtils.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

std::string constantOf(Console* console, const std::string& name)
{
    std::string value;
    return static_cast<OldConsole*>(console)->exchangeConstant(name, value) ? value : "<none>";
}

TEST(ConsoleGlobals, MainAndRemoteConsoles)
{
    ASSERT_NE(mainConsole, nullptr);
    ASSERT_NE(remoteConsole, nullptr);
    EXPECT_EQ(secondaryConsoles.count(remoteConsole), 1u);
    EXPECT_EQ(secondaryConsoles.count(mainConsole), 0u);
    {
        // A console built with false enters the set by itself. The size check after the block
        // shows that its destructor takes it out again.
        OldConsole extra(false);
        EXPECT_EQ(secondaryConsoles.count(&extra), 1u);
    }
    EXPECT_EQ(secondaryConsoles.size(), 1u);
}

TEST(ConsoleGlobals, NewConsoleDefaults)
{
    OldConsole c(true);
    EXPECT_TRUE(c.getEcho());
    EXPECT_TRUE(c.getEchoErrors());
    EXPECT_EQ(c.getMaxLineSize(), 77);
    EXPECT_EQ(c.getMaxHistorySize(), 1024);
    EXPECT_EQ(c.getMaxCommandHistorySize(), 10);
    EXPECT_FALSE(c.getUseRelativePaths());
    EXPECT_EQ(c.getWorkingPath(), "");
    EXPECT_EQ(c.getWorkingFile(), "");
    EXPECT_EQ(c.getAccess(), 1);
    EXPECT_EQ(c.getCrc32(), 0u);
    EXPECT_FALSE(c.getCrc32Active());
    EXPECT_EQ(c.getDepth(), 0);
    EXPECT_FALSE(c.getScriptFromArchive());
    // A new console's checksum is already 0, so it is set first to make the clearing visible.
    c.setCrc32(77);
    c.clearCrc32();
    EXPECT_EQ(c.getCrc32(), 0u);
}

TEST(ConsoleGlobals, ConstantsReachBothConsolesOnlyWithTheirPrefix)
{
    // The prefix is accepted in either case, and the lookup ignores case as well.
    EXPECT_TRUE(addConstantToAllConsoles("C_GlobalUpper", "1"));
    EXPECT_EQ(constantOf(mainConsole, "c_globalupper"), "1");
    EXPECT_EQ(constantOf(remoteConsole, "c_globalupper"), "1");

    EXPECT_FALSE(addConstantToAllConsoles("globalPlain", "1"));
    EXPECT_EQ(mainConsole->listConstants("globalPlain"), "");

    // The name is now taken on one console only. The shared add must then fail as a whole, leaving
    // the other console without it.
    ASSERT_TRUE(mainConsole->addConstant("c_globalMainOnly", "1"));
    EXPECT_FALSE(addConstantToAllConsoles("c_globalMainOnly", "2"));
    EXPECT_EQ(constantOf(remoteConsole, "c_globalMainOnly"), "<none>");
}

TEST(ConsoleGlobals, ConstantHelpersWriteTheirNumbers)
{
    const std::pair<float, const char*> floats[] = {
        {0.5f, "0.5"}, {1234567.0f, "1.23457e+06"}, {0.001f, "0.001"}, {-1.0f, "-1"}, {10000.0f, "10000"},
        {0.00001f, "1e-05"},
    };
    int i = 0;
    for (const auto& [value, text] : floats) {
        // Constants stay on the global consoles, where a second add of a name is refused, so every
        // value gets a name of its own.
        const std::string name = "c_helperFloat" + std::to_string(i++);
        addConstantFloatHelper(name, value);
        EXPECT_EQ(constantOf(mainConsole, name), text);
    }
    addConstantHelper("c_helperMax", 4294967295u);
    addConstantHelper("c_helperZero", 0);
    EXPECT_EQ(constantOf(mainConsole, "c_helperMax"), "4294967295");
    EXPECT_EQ(constantOf(remoteConsole, "c_helperZero"), "0");
}

} // namespace
} // namespace vhtest
