// The real program writes the XML event log its settings ask for: one file
// per start, well-formed when the program ends, plain or compressed.
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0;

// The event logs in the mod's log folder, by name. The file system writes
// lower-case paths.
std::vector<std::string> eventLogs(const ServerProcess& server)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir((server.dir() / "mods/vh6620/logs").c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).rfind("ev_", 0) == 0)
                names.emplace_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

// What the XML reader makes of the file; its exit status in the last line.
std::string readWithXmlParser(const std::string& path)
{
    const std::string command = "python3 " VH_TESTS_DIR "/game/eventlog_dump.py '" + path + "' 2>&1; echo status $?";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// Hosts the level, then quits from the start-up script.
void serveOnce(ServerProcess& server)
{
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "var v_on\ngame.serverEventLogging -> v_on\necho logging v_on\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog() << server.standardOutput();
}
} // namespace

TEST(EventLogStart, EachHostedStartLeavesAWellFormedLogOfItsOwn)
{
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        ServerProcess server;
        server.installDefault("");
        const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
        server.dir().write("mods/vh6620/settings/serversettings.con",
                           settings + "game.serverEventLogging 1\ngame.serverEventLogCompression " +
                               (compressed ? "1" : "0") + "\n");
        serveOnce(server);
        serveOnce(server);
        const std::vector<std::string> logs = eventLogs(server);
        ASSERT_EQ(logs.size(), 2u) << server.debugLog() << server.standardOutput();
        const std::string prefix = "ev_" + std::to_string(server.gamePort()) + "-";
        for (const std::string& name : logs) {
            EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
            EXPECT_EQ(name.substr(name.rfind('.')), compressed ? ".zxml" : ".xml") << name;
            const std::string tree = readWithXmlParser(server.dir() / ("mods/vh6620/logs/" + name));
            EXPECT_NE(tree.find("\nstatus 0\n"), std::string::npos) << tree;
            EXPECT_EQ(tree.rfind("log", 0), 0u) << tree;
        }
        EXPECT_EQ(server.standardError(), "");
    }
}

TEST(EventLogStart, NoLogIsWrittenWhileLoggingIsOff)
{
    ServerProcess server;
    server.installDefault("");
    serveOnce(server);
    EXPECT_TRUE(eventLogs(server).empty());
}
