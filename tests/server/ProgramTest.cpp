// The real program in a temporary installation folder.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "io/FlatArchiveWriter.h"
#include "server/ServerProcess.h"
#include "support/TextLines.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0; // generous for sanitizer builds; never reached when it works

// The module names of the log lines that begin with the prefix, in order.
std::vector<std::string> modulesIn(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> names;
    for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
        names.push_back(log.substr(at + prefix.size(), log.find('\n', at) - at - prefix.size()));
    return names;
}

void expectModulesClosedInReverse(const std::string& log)
{
    std::vector<std::string> started = modulesIn(log, "starting module ");
    std::vector<std::string> closed = modulesIn(log, "closing module ");
    EXPECT_FALSE(started.empty()) << log;
    EXPECT_EQ(closed, std::vector<std::string>(started.rbegin(), started.rend())) << log;
}
} // namespace

TEST(Program, SanityCheckFailuresEndWithStatusOne)
{
    struct Case {
        const char* what;
        const char* removed;          // file or folder taken out of a good installation
        std::vector<std::string> args;
        const char* named;            // part of the message
    } cases[] = {
        {"no mods folder", "mods", {}, "mods"},
        {"no program file", "vh6620_rorozi", {}, "vh6620_rorozi"},
        {"no map list", "mods/vh6620/settings/maplist.con", {}, "maplist.con"},
        {"no server settings", "mods/vh6620/settings/serversettings.con", {}, "serversettings.con"},
        {"other mod missing", nullptr, {"+game", "Other"}, "mods/other/settings"},
        {"keyword in capitals", nullptr, {"+GAME", "other"}, "mods/other/settings"},
        {"last +game counts", nullptr, {"+game", "vh6620", "+game", "other"}, "mods/other/settings"},
        {"mod outside mods", nullptr, {"+game", "../vh6620"}, "single folder"},
    };
    for (const Case& c : cases) {
        ServerProcess server;
        server.installDefault("");
        if (c.removed)
            std::system(("rm -rf '" + server.dir().path() + "/" + c.removed + "'").c_str());
        ASSERT_TRUE(server.start(c.args, false));
        EXPECT_EQ(server.wait(c_limit), 1) << c.what;
        std::string err = server.standardError();
        EXPECT_EQ(err.rfind("sanity check: ", 0), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
    }
}

TEST(Program, MissingInitScriptEndsWithStatusZero)
{
    ServerProcess server;
    server.installDefault(nullptr);
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 0);
    EXPECT_NE(server.standardError().find("mods/vh6620/init.con"), std::string::npos) << server.standardError();
}

TEST(Program, TerminateSignalShutsDownCleanly)
{
    for (int sig : {SIGTERM, SIGINT}) {
        ServerProcess server;
        server.installDefault("");
        ASSERT_TRUE(server.start({"+restart", "1", "+unknownKeyword"}));
        ASSERT_TRUE(server.waitForLog("running mod vh6620, level testlevel GPM_CQ", c_limit)) << server.debugLog();
        server.signal(SIGPIPE); // ignored
        server.signal(sig);
        EXPECT_EQ(server.wait(c_limit), 1) << sig;
        EXPECT_NE(server.debugLog().find("shutting down"), std::string::npos) << server.debugLog();
        expectModulesClosedInReverse(server.debugLog());
        EXPECT_EQ(server.standardError(), "");
    }
}

TEST(Program, ASignalBeforeTheHandlersEndsTheRunNormally)
{
    // As in the first moments of the process, or while a restart replaces its image.
    for (int sig : {SIGTERM, SIGINT}) {
        ServerProcess server;
        server.installDefault("");
        server.setPendingSignal(sig);
        ASSERT_TRUE(server.start({}));
        EXPECT_EQ(server.wait(c_limit), 1) << sig;
        EXPECT_NE(server.debugLog().find("shutting down"), std::string::npos) << server.debugLog();
        EXPECT_EQ(server.standardError(), "");
    }
}

TEST(Program, AQuitSignalInTheFirstMillisecondsEndsTheRunNormally)
{
    // Sent as the program leaves its entry point and a little after, while
    // its own start-up code runs: not blocked by whoever started it.
    for (int ms : {0, 1, 2, 3}) {
        ServerProcess server;
        server.installDefault("");
        server.setStartAtEntryPoint(true);
        ASSERT_TRUE(server.start({}));
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        server.signal(SIGTERM);
        EXPECT_EQ(server.wait(c_limit), 1) << ms << " ms (-2: ended by the signal)";
    }
}

TEST(Program, OverlayPathHoldsTheDebugLog)
{
    ServerProcess server;
    server.installDefault("");
    std::system(("mkdir -p '" + server.dir().path() + "/overlay'").c_str());
    ASSERT_TRUE(server.start({"+overlayPath", "overlay"}));
    EXPECT_TRUE(server.waitForFile("overlay/Logs/VhLog_local.log", "running mod", c_limit));
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
}

// Each start, and so each change of map, begins the log anew; the run
// before stays beside it.
TEST(Program, TheDebugLogOfTheRunBeforeIsKeptBesideTheNewOne)
{
    ServerProcess server;
    server.installDefault("");
    const std::string previous = "mods/vh6620/Logs/VhLog_local.log.1";
    ASSERT_TRUE(server.dir().write("mods/vh6620/Logs/VhLog_local.log", "an older run\n"));
    ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
    EXPECT_EQ(server.dir().read(previous), "an older run\n");
    EXPECT_EQ(server.debugLog().find("an older run"), std::string::npos);
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string first = server.debugLog();
    ASSERT_TRUE(server.start({}));
    // The new log begins once the one before has moved aside.
    ASSERT_TRUE(server.waitForFile(previous, "shutting down", c_limit)) << server.dir().read(previous);
    ASSERT_TRUE(server.waitForLog("serving testlevel on port", c_limit)) << server.debugLog();
    EXPECT_EQ(server.dir().read(previous), first);
    EXPECT_NE(first.find("shutting down"), std::string::npos) << first;
    EXPECT_EQ(server.debugLog().find("shutting down"), std::string::npos);
    EXPECT_EQ(server.stop(c_limit), 1);
}

// The mods' start scripts are run twice, to start and to read each mod's
// details; the operator reads the start's lines once, and no blank ones.
TEST(Program, TheDemosStartPrintsEachLineOnceAndNoBlankLines)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string out = server.standardOutput();
    const std::string echo = "Echo: demo mod vh6620 starting\n";
    const std::size_t first = out.find(echo);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(echo, first + 1), std::string::npos) << out;
    std::istringstream lines(out);
    int blank = 0;
    for (std::string line; std::getline(lines, line);)
        blank += line.find_first_not_of(' ') == std::string::npos;
    EXPECT_EQ(blank, 0) << out;
}

TEST(Program, ScriptThatQuitsEndsWithStatusOneAndClosesModulesInReverse)
{
    ServerProcess server;
    server.installDefault("echo \"before_quit\"\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_NE(server.standardOutput().find("before_quit"), std::string::npos) << server.standardOutput();
    EXPECT_NE(server.debugLog().find("shutting down"), std::string::npos) << server.debugLog();
    expectModulesClosedInReverse(server.debugLog());
}

TEST(Program, ScriptInAMountedArchiveRuns)
{
    // The mod scan runs every mod's init.con after the running mod's archives
    // are mounted; this one calls a script that only the archive holds.
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/other/init.con", "run /scripts/hello\n");
    server.dir().write("mods/vh6620/archives/readme.txt", "not an archive\n");
    ASSERT_TRUE(kelv::sarn::io::FlatArchiveWriter(kelv::sarn::io::FACLZO)
                    .add("scripts/hello.con", "echo \"from_the_archive\"\nquit\n")
                    .write(server.dir() / "mods/vh6620/archives/scripts.sar"));
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_NE(server.standardOutput().find("Echo: from_the_archive"), std::string::npos) << server.standardOutput();
    EXPECT_EQ(server.standardError(), "");
}

TEST(Program, ConsoleGoesToStandardOutputWhenTheStatusPageCannotStart)
{
    // No terminal description: the status page cannot open.
    const char* term = std::getenv("TERM");
    const std::string saved = term ? term : "";
    setenv("TERM", "vh-no-such-terminal", 1);
    ServerProcess server;
    server.installDefault("quit\n");
    bool started = server.start({"+statusMonitor", "1"});
    if (term)
        setenv("TERM", saved.c_str(), 1);
    else
        unsetenv("TERM");
    ASSERT_TRUE(started);
    EXPECT_EQ(server.wait(c_limit), 1);
    // What the console shows from then on reaches the operator.
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Warning: server: couldn't start the status page"), std::string::npos) << out;
    EXPECT_NE(out.find("shutting down"), std::string::npos) << out;
}

// A write cut off half-way (the program killed in the middle of it) leaves
// its temporary beside the old file: the next start removes every one of
// them, wherever the program writes, and keeps the operator's files.
TEST(Program, TemporariesOfCutOffWritesAreGoneAfterTheNextStart)
{
    struct Run {
        const char* what;
        std::vector<std::string> args;
        std::string folder; // where the program writes
    };
    for (const Run& run : {Run{"the mod's folder", {}, "mods/vh6620/"},
                           Run{"an overlay", {"+overlayPath", "overlay"}, "overlay/"}}) {
        SCOPED_TRACE(run.what);
        ServerProcess server;
        server.installDefault("");
        for (const char* settings : {"serversettings.con", "maplist.con"})
            server.dir().write(run.folder + "settings/" + settings,
                               server.dir().read(std::string("mods/vh6620/settings/") + settings));
        const std::vector<std::string> stale = {
            "settings/banlist.con.rewrite-Xy12ab", "vh6620/levels/testlevel/pathfinding/landlevel0map8bit.raw.rewrite-q9ZZ01",
            "vh6620/levels/testlevel/ai/strategicareas.con.rewrite-abcdef", "save/round/1/player.con.rewrite-000000",
            "objectimages/crate8bitpow2.raw.rewrite-AbCdEf"};
        const std::vector<std::string> kept = {
            "settings/banlist.con.abcdef", "settings/Banlist.con.rewrite-abcdef",
            "vh6620/levels/testlevel/pathfinding/notes.rewrite-abc", "save/round/1/player.con.rewrite-abcdef.txt"};
        for (const std::vector<std::string>* names : {&stale, &kept})
            for (const std::string& name : *names)
                ASSERT_TRUE(server.dir().write(run.folder + name, "partial"));

        ASSERT_TRUE(server.start(run.args));
        ASSERT_TRUE(server.waitForFile(run.folder + "Logs/VhLog_local.log", "serving testlevel on port", c_limit))
            << server.standardOutput();
        EXPECT_EQ(server.stop(c_limit), 1);
        for (const std::string& name : stale)
            EXPECT_FALSE(std::filesystem::exists(server.dir() / (run.folder + name))) << name;
        for (const std::string& name : kept)
            EXPECT_EQ(server.dir().read(run.folder + name), "partial") << name;
    }
}

// A FIFO where the program reads a file (a lexicon, the level's script in the
// folder the server writes for the level) would hold the start for good: it
// is passed over with a Warning naming it, and the level loads.
TEST(Program, AFifoWhereAFileIsReadIsPassedOverByName)
{
    ServerProcess server;
    server.installDefault("game.addModPath mods/vh6620/\n", "echo \"level_loaded\"\n");
    const std::vector<std::string> fifos = {"mods/vh6620/lexiconAll.dat", "mods/vh6620/vh6620/levels/testlevel/init.con"};
    std::filesystem::create_directories(server.dir() / "mods/vh6620/vh6620/levels/testlevel");
    for (const std::string& name : fifos)
        ASSERT_EQ(mkfifo((server.dir() / name).c_str(), 0600), 0) << name;
    ASSERT_TRUE(server.startServing(c_limit)) << server.standardOutput();
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string out = server.standardOutput();
    for (const std::string& name : fifos)
        EXPECT_NE(out.find("\"" + name + "\" is a FIFO, not a regular file"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: level_loaded"), std::string::npos) << out;
}

namespace {

// An archive of one entry and a sound one beside it, the first entry's listed
// size set to another value, as a damaged directory would hold it.
std::string withEntryOfTwoSizes(kelv::sarn::io::FACompression compression, const std::string& name,
                                const std::string& sound)
{
    kelv::sarn::io::FlatArchiveWriter writer(compression);
    std::string bytes = writer.add(name, "echo \"damaged_ran\"\n").add(sound, "echo \"sound_ran\"\n").build();
    const std::size_t field = writer.layout().directoryOffset + 4 + 4 + name.size() + 4;
    bytes[field] = static_cast<char>(bytes[field] + 1);
    return bytes;
}

} // namespace

// Damaged archives are refused with one Warning each that names the archive
// and the entry, though the start mounts the archives twice (at the start and
// when the level loads) and the level reads the entries again and again.
TEST(Program, EachDamagedArchiveIsRefusedWithOneWarning)
{
    using namespace kelv::sarn::io;
    ServerProcess server;
    server.installDefault("", "run /scripts/hello\nrun /scripts/hello\nrun /scripts/fine\n"
                              "run /effects/hello\nrun /effects/hello\nrun /effects/fine\nrun /objects/a\n");
    ASSERT_TRUE(server.dir().write("mods/vh6620/archives/scripts.sar",
                                   withEntryOfTwoSizes(FACNone, "scripts/hello.con", "scripts/fine.con")));
    ASSERT_TRUE(server.dir().write("mods/vh6620/archives/effects.sar",
                                   withEntryOfTwoSizes(FACLZO, "effects/hello.con", "effects/fine.con")));
    std::string unknown = FlatArchiveWriter().add("objects/a.con", "echo \"objects_ran\"\n").build();
    unknown[4] = 2; // the compression
    ASSERT_TRUE(server.dir().write("mods/vh6620/archives/objects.sar", unknown));

    ASSERT_TRUE(server.startServing(c_limit)) << server.standardOutput();
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string out = server.standardOutput();
    const auto count = [&out](const std::string& part) { return vhtest::countOf(out, part); };
    EXPECT_EQ(count("Warning: "), 3u) << out;
    EXPECT_EQ(count("Archive \"mods/vh6620/Archives/scripts.sar\" entry \"scripts/hello.con\" refused: it is stored in "),
              1u)
        << out;
    EXPECT_EQ(count("Archive \"mods/vh6620/Archives/effects.sar\" entry \"effects/hello.con\" refused: "), 1u) << out;
    EXPECT_EQ(count("Archive \"mods/vh6620/Archives/objects.sar\" refused: unknown compression 2"), 1u) << out;
    EXPECT_EQ(count("Echo: sound_ran"), 2u) << out;
    EXPECT_EQ(count("damaged_ran"), 0u) << out;
    EXPECT_EQ(count("objects_ran"), 0u) << out;
}
