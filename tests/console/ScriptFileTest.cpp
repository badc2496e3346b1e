// Script files through the file manager: names, arguments, nesting, the
// running checksum, error reports and the archive flag.
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "console/ConsoleFixture.h"
#include "io/Crc32.h"
#include "io/FileManager.h"
#include "io/IArchive.h"
#include "io/MemStream.h"
#include "support/DebugRecorder.h"
#include "support/MemFiles.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

using Files = MemFileTable;

// Reports one byte more than it holds, so a whole read comes up short.
class ShortStream : public MemStream {
public:
    // A reader that asks for getSize() bytes gets one fewer than it wanted, which is how
    // EmptyAndUnreadableFiles reaches the "Could not read file" error for a file that does open.
    u32 getSize() override { return MemStream::getSize() + 1; }
};

// Files whose name holds "short" come up short when read whole.
class Disk : public MemDisk {
public:
    using MemDisk::MemDisk;

protected:
    MemStream* makeStream(const std::string& name) override
    {
        return name.find("short") != std::string::npos ? new ShortStream : new MemStream;
    }
};

// The component lists the file system id and the archive id, both served through the IArchive
// base, so a lookup by either id can reach the same object.
class MemArchive : public MemFiles<Component<Bases<IArchive>, Answers<Itf<IArchive, IID_IFileSystem>,
                                                                      Itf<IArchive, IID_IArchive>>>> {
public:
    using MemFiles::MemFiles;
    IArchiveHandler* getHandler() override { return nullptr; }
};

// Opens "packed.sar" as an archive of the given files.
class MemArchiveHandler : public SimpleComponent<IArchiveHandler, IID_IArchiveHandler> {
public:
    // The list of opened names is only pointed to, not owned. The fixture passes the same list to
    // the disk, so names from both sources end up in one sequence.
    MemArchiveHandler(Files files, std::vector<std::string>* opened) : m_files(std::move(files)), m_opened(opened) {}
    // A path other than "packed.sar" gives null. The file table is handed over without a move, so
    // the handler keeps its own.
    IArchive* open(const std::string& path, IFileSystem*, bool) override
    {
        return path == "packed.sar" ? new MemArchive(m_files, m_opened) : nullptr;
    }
    std::string getExtensions() override { return "SAR"; }
    bool canWrite() override { return false; }

private:
    Files m_files;
    std::vector<std::string>* m_opened;
};

// A console whose file manager serves the disk files given, and the
// archive files under the folder "packed/".
class ScriptFixture : public ConsoleFixture {
protected:
    // Builds a new manager and disk on every call, so a test may call it again to swap the files,
    // as the loop nesting test does for its second script. The disk becomes the base system, and
    // an archive is added only if archive files are given.
    void serve(Files disk, Files archive = {})
    {
        m_manager = SmartPtr<FileManager>::adopt(new FileManager);
        m_disk = SmartPtr<Disk>::adopt(new Disk(std::move(disk), &opened));
        m_manager->setBaseSystem(m_disk.get());
        if (!archive.empty()) {
            m_handler = SmartPtr<MemArchiveHandler>::adopt(new MemArchiveHandler(std::move(archive), &opened));
            // The handler must be registered before addArchive() runs, because the manager needs a
            // handler that can open "packed.sar".
            m_manager->addArchiveHandler(m_handler.get());
            ASSERT_TRUE(m_manager->addArchive("", "packed.sar"));
        }
        // Published last, when the disk and the archive are in place. The manager itself is owned
        // by m_manager.
        fileManager = m_manager.get();
    }
    // Runs before the fixture's members are destroyed, so fileManager does not keep pointing at a
    // manager that m_manager has released.
    void TearDown() override { fileManager = nullptr; }

    // Runs the lines as a script's text would be run.
    void script(const std::string& text)
    {
        // The result is dropped into ignoredString_, so callers judge the run by history,
        // variables, depth and call counts. The flags differ from those for typed lines in
        // TypedLinesOfAnEndUserConsoleOpenNoScript.
        console.executeLine(text, Console::ignoredString_, false, false, false, false, true);
    }

    // Pads the arguments to the eight that Console::run takes; entries past the eighth would be
    // cut off. The vector is taken by value, so the caller's list keeps its size.
    bool run(const std::string& name, std::string& result, std::vector<std::string> args = {})
    {
        args.resize(8);
        return console.run(name, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], result);
    }

    // Keeps the history lines that start with "Error", in history order. A refused script line
    // leaves two of them: first the file, line number and text, then the file and the reason.
    // Tests that index into the result rely on these pairs.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> found;
        for (const std::string& l : console.getHistory())
            if (l.rfind("Error", 0) == 0)
                found.push_back(l);
        return found;
    }

    // Declared before the smart pointers below. Members are destroyed in reverse order, so the
    // list outlives the disk and the handler that hold its address.
    std::vector<std::string> opened;

private:
    SmartPtr<FileManager> m_manager;
    SmartPtr<Disk> m_disk;
    SmartPtr<MemArchiveHandler> m_handler;
};

TEST_F(ScriptFixture, NamesGetTheDefaultExtensionAndFollowTheWorkingPath)
{
    // With no files on the disk each open fails, and the error message reveals the name the
    // console built.
    serve({});
    struct Case {
        const char* name;
        bool include;
        bool relative;
        const char* opened;
    };
    // A dot anywhere in the path suppresses the default extension, even one in a folder name:
    // "mods/v1.2/init" stays as it is. Backslashes become slashes. With relative paths on, a
    // leading slash means the root and is dropped instead of adding the working path, except that
    // run keeps it for "/Settings/a" while include drops it.
    const Case cases[] = {
        {"init", false, false, "init.con"},
        {"init", true, false, "init.inc"},
        {"mods/v1.2/init", false, false, "mods/v1.2/init"},
        {"a\\b\\init.con", false, false, "a/b/init.con"},
        {"/init", false, false, "/init.con"},
        {"init", false, true, "mods/base/init.con"},
        {"sub\\init", true, true, "mods/base/sub/init.inc"},
        {"/init", false, true, "init.con"},
        {"\\init", true, true, "init.inc"},
        {"/Settings/a", false, true, "/Settings/a.con"},
        {"/Settings/a", true, true, "Settings/a.inc"},
    };
    // Set once for the whole table, so the relative cases also depend on a failed open leaving the
    // working path alone.
    console.setWorkingPath("mods/base/");
    for (const Case& c : cases) {
        console.setUseRelativePaths(c.relative);
        std::string result;
        const bool ok = c.include ? console.include(c.name, "", "", "", "", "", "", "", "", result)
                                  : run(c.name, result);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(result, std::string("Could not open file: ") + c.opened + "!") << c.name;
    }
}

TEST_F(ScriptFixture, NestedRunRestoresTheCallersFileLineAndFolder)
{
    serve({
        {"scripts/outer.con", "run sub/inner\noops one\n\nrun again\noops two\n"},
        {"scripts/sub/inner.con", "run leaf\r\noops inner\n"},
        {"scripts/sub/leaf.con", "v_result = leaf"},
        {"scripts/again.con", ""},
    });
    console.setUseRelativePaths(true);
    console.setWorkingPath("scripts/");
    std::string result;
    ASSERT_TRUE(run("outer", result));

    EXPECT_EQ(opened, (std::vector<std::string>{"scripts/outer.con", "scripts/sub/inner.con",
                                                "scripts/sub/leaf.con", "scripts/again.con"}));
    // The line count skips the empty line and counts the nested run as one.
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Error scripts/sub/inner.con (1): oops inner",
                            "Error scripts/sub/inner.con: Wrong syntax!",
                            "Error scripts/outer.con (1): oops one",
                            "Error scripts/outer.con: Wrong syntax!",
                            "Error scripts/outer.con (3): oops two",
                            "Error scripts/outer.con: Wrong syntax!",
                        }));
    EXPECT_EQ(console.getWorkingPath(), "scripts/");
    EXPECT_EQ(console.getWorkingFile(), "");
    EXPECT_EQ(console.getCurrentFile(), "");
    EXPECT_EQ(console.getDepth(), 0);
    // The v_result set in leaf.con belongs to that script's level and does not travel up through
    // inner.con to the outer result.
    EXPECT_EQ(result, "");
}

TEST_F(ScriptFixture, ChecksumCoversEachLineWithItsLineEndInRunOrder)
{
    const std::string outer = "run inner\r\nvar v_a = 1";
    const std::string inner = "var v_b = 2\n";
    serve({{"outer.con", outer}, {"inner.con", inner}, {"empty.con", ""}});

    // The order of the pieces matters. Both lines of outer.con come before the line of inner.con,
    // although the nested run is the first statement, so a file is summed before its lines run. A
    // carriage return is kept, a last line without a line end gets one, and an empty file counts
    // as a single line end.
    std::uint32_t expected = 0;
    for (const std::string piece : {"run inner\r\n", "var v_a = 1\n", "var v_b = 2\n", "\n"})
        Crc32::crc32(&expected, reinterpret_cast<const std::uint8_t*>(piece.data()),
                     static_cast<std::int32_t>(piece.size()));

    std::string result;
    console.setCrc32Active(true);
    ASSERT_TRUE(run("outer", result));
    ASSERT_TRUE(run("empty", result));
    EXPECT_EQ(console.getCrc32(), expected);

    // Switched off, nothing is added; the value stays until cleared.
    console.setCrc32Active(false);
    ASSERT_TRUE(run("outer", result));
    EXPECT_EQ(console.getCrc32(), expected);
}

TEST_F(ScriptFixture, OverlongLineIsRefusedAndTheNextLinesRun)
{
    const std::string longEcho = "echo " + std::string(1100, 'x');
    // The prefix "v_result = " has 11 characters, so this line is exactly 1022 long, the longest
    // accepted here. The same line with one more "x" has 1023 and is refused.
    const std::string fits = "v_result = " + std::string(1022 - 11, 'y');
    serve({{"long.con", longEcho + "\nv_result = after\n" + std::string(3000, 'z') + "\n" + fits + "x\n" +
                            fits + "\n"}});
    std::string result;
    ASSERT_TRUE(run("long", result));
    EXPECT_EQ(result, std::string(1022 - 11, 'y'));
    const std::vector<std::string> found = errors();
    // Three refused lines, numbers 0, 2 and 3, give two entries each. This must stop the test on a
    // mismatch, since the checks below index into the list.
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[1], "Error long.con: Line too long!");
    EXPECT_EQ(found[2].rfind("Error long.con (2): zzz", 0), 0u);
    EXPECT_EQ(found[4].rfind("Error long.con (3): v_result", 0), 0u);
}

TEST_F(ScriptFixture, ArgumentsCountUpToTheLastOneGiven)
{
    // echo joins its words without blanks, so the colons separate the values and a variable that
    // has no value leaves nothing between them.
    serve({{"args.con", "echo v_noArg : v_arg1 : v_arg2 : v_arg3 : v_arg4 : v_arg8 -> v_result\n"}});
    struct Case {
        std::vector<std::string> args;
        const char* seen;
    };
    // v_noArg is the position of the last argument given, not the number of filled ones: a lone
    // "last" in eighth place yields 8.
    const Case cases[] = {
        {{}, "0:::::"},
        {{"a", "b", "c"}, "3:a:b:c::"},
        {{"", "", "z"}, "3:::z::"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "8:1:2:3:4:8"},
        {{"", "", "", "", "", "", "", "last"}, "8:::::last"},
    };
    for (const Case& c : cases) {
        std::string result;
        ASSERT_TRUE(run("args", result, c.args));
        EXPECT_EQ(result, c.seen);
    }
}

TEST_F(ScriptFixture, RunStatementPassesArgumentsAndStoresTheResult)
{
    serve({{"twice.con", "echo v_arg1 v_arg1 -> v_result\n"}, {"set.inc", "var v_kept = v_arg2\nv_result = done\n"}});
    EXPECT_EQ(lines({"var v_word = ab", "run twice v_word -> v_out"}), std::make_pair(int(c_COResult), std::string("abab")));
    // The caller's v_word is replaced by "ab" before the script starts, so v_arg1 holds "ab" and
    // the echo doubles it.
    EXPECT_EQ(variable("v_out"), "abab");
    // Without "->" the result is the statement's text; the script's level is gone.
    EXPECT_EQ(line("run twice \"c d\""), std::make_pair(int(c_COResult), std::string("c dc d")));
    EXPECT_EQ(variable("v_arg1"), "<none>");

    // include runs in the caller's level: its variables stay.
    EXPECT_EQ(line("include set x y"), std::make_pair(int(c_COResult), std::string("done")));
    EXPECT_EQ(variable("v_kept"), "y");
    // The argument variables of an include also stay behind in the caller's level, here the count
    // for x and y.
    EXPECT_EQ(variable("v_noArg"), "2");
    EXPECT_EQ(line("run missing"), std::make_pair(int(c_COError), std::string("Could not open file: missing.con!")));
}

TEST_F(ScriptFixture, ResultArrowAndItsVariableAreNoScriptArguments)
{
    const std::string seen = "echo v_noArg : v_arg1 : v_arg3 : v_arg4 : v_arg5 -> v_result\n";
    serve({{"args.con", seen}, {"args.inc", seen}});
    // Were the arrow and v_r passed on, they would be arguments 4 and 5: v_noArg would be 5 and
    // the last two fields would be filled.
    for (const char* call : {"run args a b c -> v_r", "include args a b c -> v_r", "run args a \"\" c -> v_r"}) {
        line(call);
        EXPECT_EQ(variable("v_r"), "3:a:c::") << call;
    }
}

TEST_F(ScriptFixture, ScriptEndsAtItsCallersDepthAndReturnEndsOnlyItself)
{
    // open.con leaves two true if blocks unclosed, so the depth has to be brought back by the end
    // of the file rather than by matching statements.
    serve({
        {"open.con", "if 1 == 1\nif 2 == 2\nvar v_inside = 1\n"},
        {"ret.con", "v_result = early\nreturn\nv_result = late\n"},
        {"ret.inc", "return\n"},
    });
    std::string result;
    ASSERT_TRUE(run("open", result));
    EXPECT_EQ(console.getDepth(), 0);
    EXPECT_EQ(variable("v_inside"), "<none>");

    ASSERT_TRUE(run("ret", result));
    EXPECT_EQ(result, "early");

    // A "return" in an included file ends the script that includes it.
    console.incDepth();
    script("include ret\nvar v_after = 1\n");
    EXPECT_EQ(variable("v_after"), "<none>");
}

TEST_F(ScriptFixture, NestingStopsAtThirtyTwo)
{
    // Each file calls itself without a condition, so only the depth bound ends the recursion. The
    // call that would open the 33rd file is refused before the file is opened.
    serve({{"self.con", "run self\n"}, {"self.inc", "include self\n"}, {"once.con", "v_result = ok\n"}});
    for (const char* start : {"run self", "include self"}) {
        opened.clear();
        script(std::string(start) + "\n");
        EXPECT_EQ(opened.size(), 32u) << start;
        EXPECT_EQ(errors().back(), "Error self" + std::string(start[0] == 'r' ? ".con" : ".inc") +
                                       ": \"run/include\" max depth has been reached!")
            << start;
        EXPECT_EQ(console.getDepth(), 0);
    }
    // The bound counts open calls only: a new run starts from zero.
    std::string result;
    EXPECT_TRUE(run("once", result));
    EXPECT_EQ(result, "ok");
}

// What a signal handler sets; the console is handed a check of it.
bool g_quit = false;

bool quitting()
{
    return g_quit;
}

// "Test.quit" sets the flag on its given call, as a signal arriving while a
// script runs would.
class QuitCommand : public ConsoleObjectBaseImpl {
public:
    QuitCommand()
    {
        m_objectName = "Test";
        m_functionName = "quit";
        m_access = endUserAccess;
    }
    bool isObjectActive() override { return true; }
    // Only the call whose number equals onCall sets the flag, and nothing here clears it. A test
    // must reset both g_quit and calls before the next case.
    std::string execute(std::string*, int) override
    {
        if (++calls == onCall)
            g_quit = true;
        return std::string();
    }

    int calls = 0;
    int onCall = 1;
};

TEST_F(ScriptFixture, QuitFlagStopsEndlessLoopsAndNestedScriptsAtTheNextLine)
{
    QuitCommand quit;
    std::list<ConsoleObject*> extra{&quit};
    registry.registerConsoleObjects(extra);
    console.setStopCheck(&quitting);
    // Neither script ends by itself. In loops.con one "Test.method in" runs before the quit and
    // "after" is not reached. In self.con the third nested copy sets the flag, and none of the
    // three copies gets to its last line.
    serve({{"loops.con", "while 1\nwhile 1\nTest.method in\nTest.quit\nTest.method after\nendWhile\nendWhile\n"},
           {"self.con", "Test.quit\nrun self\nTest.method after\n"}});
    struct Case {
        const char* call;
        int onCall;
        int methodCalls;
    } cases[] = {{"run loops", 1, 1}, {"run self", 3, 0}};
    for (const Case& c : cases) {
        g_quit = false;
        quit.calls = 0;
        quit.onCall = c.onCall;
        testCommand("method").calls = 0;
        // The line after the call must not run either, because the flag is still set when control
        // returns to this text. That is why the expected method counts leave no room for it.
        script(std::string(c.call) + "\nTest.method caller\n");
        EXPECT_EQ(quit.calls, c.onCall) << c.call;
        EXPECT_EQ(testCommand("method").calls, c.methodCalls) << c.call;
        EXPECT_EQ(console.getDepth(), 0) << c.call;
    }
    // The flag is read at every line, not latched.
    g_quit = false;
    script("Test.method again\n");
    EXPECT_EQ(testCommand("method").lastArgs, std::vector<std::string>{"again"});
}

TEST_F(ScriptFixture, LoopsNestedTooDeepStopTheirScriptWithAWarning)
{
    // Thousands of nested loops once ran the stack out.
    for (int nesting : {OldConsole::c_maxLoopNesting + 1, 8000}) {
        std::string deep = "Test.method before\n";
        for (int i = 0; i < nesting; ++i)
            deep += "while 1\n";
        deep += "Test.method inner\n";
        for (int i = 0; i < nesting; ++i)
            deep += "endWhile\n";
        deep += "Test.method after\n";
        serve({{"deep.con", deep}});
        testCommand("method").calls = 0;
        DebugRecorder recorder;
        script("run deep\nTest.method caller\n");
        // Stopped before the innermost loop's first pass, and the rest of the
        // script with it; the caller goes on.
        EXPECT_EQ(testCommand("method").calls, 2) << nesting;
        EXPECT_EQ(testCommand("method").lastArgs, std::vector<std::string>{"caller"}) << nesting;
        EXPECT_EQ(recorder.texts(c_DTWarning),
                  std::vector<std::string>{"deep.con (" + std::to_string(2 * nesting + 1) +
                                           "): Loops nested deeper than 32, stopping the script!"})
            << nesting;
        EXPECT_EQ(console.getDepth(), 0);
    }
}

TEST_F(ScriptFixture, TypedLinesOfAnEndUserConsoleOpenNoScript)
{
    // Both files exist, so an empty list of opened names means the statements were ignored and not
    // that a lookup failed. They are passed over silently, with no error and no result.
    serve({{"present.con", "var v_ran = 1\n"}, {"present.inc", "var v_ran = 1\n"}});
    std::string result;
    console.executeLine("run present\ninclude present\n", result, true, true, false, false, false);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(result, "");
    EXPECT_TRUE(errors().empty());
}

TEST_F(ScriptFixture, EmptyAndUnreadableFiles)
{
    serve({{"empty.con", ""}, {"short.con", "v_result = x\n"}});
    // A script that sets no v_result leaves the caller's string untouched, whereas a failed run
    // overwrites it with the error message.
    std::string result = "before";
    EXPECT_TRUE(run("empty", result));
    EXPECT_EQ(result, "before");
    EXPECT_EQ(variable("v_noArg"), "<none>");

    EXPECT_FALSE(run("short", result));
    EXPECT_EQ(result, "Could not read file: short.con!");
    EXPECT_EQ(console.getDepth(), 0);
}

TEST_F(ScriptFixture, ArchiveAccessLastsAsLongAsTheArchivedScript)
{
    // The two permitted calls are those in packed/inner.con, before and after its nested run.
    // disk2.con does not inherit the access although an archived script runs it, and disk.con does
    // not keep it after the archived script returns.
    serve({{"disk.con", "run packed/inner\nTest.archive\n"}, {"disk2.con", "Test.archive\n"}},
          {{"packed/inner.con", "Test.archive\nrun disk2\nTest.archive\n"}});
    std::string result;
    ASSERT_TRUE(run("disk", result));
    EXPECT_EQ(testCommand("archive").calls, 2);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Error disk2.con (0): Test.archive",
                            "Error disk2.con: Unauthorised method!",
                            "Error disk.con (1): Test.archive",
                            "Error disk.con: Unauthorised method!",
                        }));
    EXPECT_FALSE(console.getScriptFromArchive());
}

TEST_F(ScriptFixture, AliasThatRunsAScriptLeavesTheScriptsAliasesWorking)
{
    serve({{"show.con", "shout first\nshout second\n"}});
    lines({"alias go \"run show\"", "alias shout echo"});
    line("go");
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Error show.con (0): shout first",
                            "Error show.con: Alias Error: Max alias depth has been reached!",
                        }));
    // The refusal of the first line also clears the alias depth, so the second use of shout is
    // replaced by echo even though the script was started through go.
    EXPECT_EQ(console.getHistory().back(), "Echo: second");
}

} // namespace
} // namespace vhtest
