/*
 * Runs the console commands that the I/O module publishes, mostly as script lines on the main
 * console, and compares the answer texts. The tests share the module that startedIoModule() starts
 * once for the process, so values set by one test are still there in the next, and a test sets a
 * value before it reads it back. The registry is also queried directly where a script line would
 * change an argument. The last test puts a file manager of its own behind the global pointer, so
 * that a script can be loaded from a temporary folder.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "base/IModule.h"
#include "base/SmartPtr.h"
#include "io/FileManager.h"
#include "io/IFileManager.h"
#include "io/UnixFileSystem.h"
#include "iocommands/IoModuleFixture.h"
#include "support/CurrentDir.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

using namespace kelv::sarn;
using vhtest::linesOf;
using vhtest::runLine;

TEST(IoModule, PublishesItsConstantsWithTheirValueTexts)
{
    // Called for its effect: the constants are looked up in the registry once the module has
    // started.
    vhtest::startedIoModule();
    // Called directly: a script line would take the filter for a constant.
    auto list = [](std::string filter) {
        // execute() takes an array of argument texts and its length, so the by-value parameter
        // serves as an array of one.
        return mainConsoleObjects.getConsoleObject("Console", "listConstants")->execute(&filter, 1);
    };
    // The newline put in front lets the first line match like the others. Searching for newline,
    // name, value, newline compares whole lines, so "c_PINone 55" is not found in "c_PINone 550".
    const std::string all = "\n" + list("c_");
    for (const char* line : {"c_PIFire 8", "c_CMMinFallTime 0.001", "c_CMNonRepetive 10000", "c_NIGhostAlways -1",
                             "c_Win32 1", "c_PINumInput 55", "c_PINone 55", "c_totalAccess 7", "c_GINone 47"})
        EXPECT_NE(all.find(std::string("\n") + line + "\n"), std::string::npos) << line;

    const std::vector<std::string> gameInputs = linesOf(list("c_GI"));
    EXPECT_EQ(gameInputs.size(), 47u);
    // The cut starts at the blank, so " 23" is compared with the whole value and 123 would not
    // match.
    for (const std::string& line : gameInputs)
        EXPECT_NE(line.substr(line.find(' ')), " 23") << line;
    // c_PINumInput and c_PINone share the value 55 and both have a line: the listing goes by name,
    // not by value.
    EXPECT_EQ(linesOf(list("c_PI")).size(), 57u);
}

TEST(IoModule, AnswersItsOwnInterfacesAndKeepsCommandsAfterClose)
{
    io::Module& module = vhtest::startedIoModule();
    // The cast gives the address of that base within the module, which can differ from the
    // module's own address when a class has several bases.
    EXPECT_EQ(module.queryInterface(IID_IClassServer), static_cast<IClassServer*>(&module));
    EXPECT_EQ(module.queryInterface(IID_IModule), static_cast<IModule*>(&module));
    EXPECT_EQ(module.queryInterface(io::IID_IFileManager), nullptr);

    // This closes the shared module, and startedIoModule() does not start it again. The commands
    // have to go on working for the tests that follow.
    EXPECT_TRUE(module.close());
    EXPECT_EQ(runLine("Console.maxLineSize 200"), "");
    EXPECT_EQ(runLine("Console.maxLineSize"), "200");
}

TEST(IoModule, DeclaresItsSingletonsInOrder)
{
    std::vector<SingletonRegInfo> list;
    vhtest::startedIoModule().getSingletonList(list);
    std::vector<std::string> names;
    for (const SingletonRegInfo& info : list)
        names.push_back(info.name);
    // Comparing whole vectors checks order and number as well as names.
    EXPECT_EQ(names, (std::vector<std::string>{"FileManager", "FileChangeManager", "ResourceManager", "CacheManager",
                                               "AsyncMultiStreamer", "InputDeviceManager", "ControlMapManager",
                                               "NetworkableInfoManager"}));
    EXPECT_EQ(list.back().iid, 2385093373u);
    EXPECT_EQ(list.back().classId, 3435981307u);
}

TEST(ConsoleCommands, RegistryQueries)
{
    vhtest::startedIoModule();
    // Compared letter by letter, so the spelling here has to stay that of the command's answer.
    const char* const unknown = "ERROR: Objectname or/and functionname are invalide";
    struct Case {
        const char* line;
        std::string answer;
    } cases[] = {
        {"Console.getArgumentTypes Console bindKeyToConsoleScript", "int std::string"},
        {"Console.getArgumentTypes console run", "std::string std::string std::string std::string std::string"},
        {"Console.getArgumentTypes Console echo", "bool"},
        {"Console.getArgumentTypes Console noSuchCommand", unknown},
        {"Console.getReturnType Console listVariables", "std::string"},
        {"Console.getReturnType Console maxHistorySize", "int"},
        {"Console.getReturnType nothing noSuchCommand", unknown},
        {"Console.isDynamic Console echo", "0"},
        {"Console.isDynamic Utils noSuchCommand", unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runLine(c.line), c.answer) << c.line;

    const std::vector<std::string> names = linesOf(runLine("Console.getActiveMethods console"));
    const std::vector<std::string> expected = {
        "workingPath",      "run",           "echo",           "echoErrors",         "listVariables",
        "listConstants",    "bindKeyToConsoleScript", "getArgumentTypes", "getReturnType", "isDynamic",
        "getActiveMethods", "maxLineSize",   "maxHistorySize", "maxCommandHistorySize", "useRelativePaths"};
    // The answer keeps the order of this table, and an unknown group gives an empty text instead
    // of the error above.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(runLine("Console.getActiveMethods noSuchGroup"), "");
}

TEST(ConsoleCommands, KeyBindingsAndSizeLimits)
{
    vhtest::startedIoModule();
    EXPECT_EQ(runLine("Console.bindKeyToConsoleScript 12 Console.echo"), "1");
    EXPECT_EQ(runLine("Console.bindKeyToConsoleScript 13 Console.echo"), "0");
    EXPECT_EQ(runLine("Console.bindKeyToConsoleScript 0 Console.echo"), "0");

    // A text that does not read keeps the slot's last good value.
    runLine("Console.maxLineSize 120");
    runLine("Console.maxLineSize 80");
    EXPECT_EQ(runLine("Console.maxLineSize abc"), "");
    EXPECT_EQ(runLine("Console.maxLineSize"), "80");

    // A negative size is stored as 0 and not refused.
    runLine("Console.maxCommandHistorySize -4");
    EXPECT_EQ(runLine("Console.maxCommandHistorySize"), "0");
    runLine("Console.maxHistorySize 100");
    EXPECT_EQ(runLine("Console.maxHistorySize"), "100");
    runLine("Console.echoErrors 1");
    EXPECT_EQ(runLine("Console.echoErrors true"), "");
    EXPECT_EQ(runLine("Console.echoErrors"), "1");
}

TEST(ConsoleCommands, RunOfAMissingFileAnswersZero)
{
    vhtest::TempDir dir;
    EXPECT_EQ(runLine("Console.run " + (dir / "missing.con") + " a b"), "0");
}

TEST(ConsoleCommands, RunPassesItsArgumentsToTheScript)
{
    vhtest::TempDir dir;
    // Relative script names resolve in the temporary folder. Declared after dir, so it is undone
    // before dir is.
    vhtest::CurrentDir inside(dir.path());
    // Declared before files, which is given its raw pointer, and therefore destroyed after it.
    auto disk = SmartPtr<io::UnixFileSystem>::adopt(new io::UnixFileSystem);
    auto files = SmartPtr<io::FileManager>::adopt(new io::FileManager);
    files->setBaseSystem(disk.get());
    io::fileManager = files.get();
    // 42 is the fourth word after the file name and so arrives as v_arg4, while v_noArg counts
    // those words and gives 4.
    ASSERT_TRUE(dir.write("args.con", "Console.maxHistorySize v_arg4\nConsole.maxCommandHistorySize v_noArg"));
    EXPECT_EQ(runLine("Console.run args.con a b c 42"), "1");
    EXPECT_EQ(runLine("Console.maxHistorySize"), "42");
    EXPECT_EQ(runLine("Console.maxCommandHistorySize"), "4");
    // One argument now gives 1, so the count belongs to this run and is not left from the one
    // before.
    EXPECT_EQ(runLine("Console.run args.con 7"), "1");
    EXPECT_EQ(runLine("Console.maxCommandHistorySize"), "1");
    // Reset before files goes out of scope, or later commands would find a manager this test no
    // longer holds.
    io::fileManager = nullptr;
}
