#pragma once
// Starts the real program in a temporary installation folder and watches it
// with bounded waits.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/TempDir.h"

namespace vhtest {

// Operator lines that give both teams tickets: a conquest round that starts
// without any ends at once as a draw.
inline constexpr const char* c_roundTickets = "game.setNumberOfTickets 1 100\ngame.setNumberOfTickets 2 100\n";

// A loopback port of the socket type (SOCK_DGRAM, SOCK_STREAM) free now and
// kept from every other test process until this one ends; 0 when none is.
std::uint16_t reservePort(int type);

class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const TempDir& dir() const { return m_dir; }
    // The program linked into the folder, and a mod "vh6620" with both settings
    // scripts (serving on a free loopback port), a level "testlevel" with the
    // given init script (an empty one by default), and the given init.con
    // (none when initScript is null).
    void installDefault(const char* initScript, const std::string& levelScript = "rem an empty level\n");
    // The program and the demo mod as scripts/run installs them (its archive
    // folders packed by the archive packer, the demo level's path maps built
    // into it), serving on a free loopback port; alterLevels may change the
    // levels' folder before it is packed. False when a step failed.
    bool installDemoMod(const std::function<void(const std::filesystem::path&)>& alterLevels = {});
    // The game port the settings of installDefault or installDemoMod name.
    std::uint16_t gamePort() const { return m_gamePort; }
    // A UDP port of 127.0.0.1 that nothing is bound to, held for this test
    // process alone until it ends.
    static std::uint16_t freeUdpPort();
    // The same for TCP (the remote console).
    static std::uint16_t freeTcpPort();
    // Enables the installed mod's remote console for "admin" / "s3cret" on a
    // free port; that port, or 0.
    std::uint16_t enableRemoteConsole();

    // The programs started afterwards cannot write files beyond this many
    // bytes, as on a full disk (0: no limit).
    void setFileSizeLimit(std::uint64_t bytes) { m_fileSizeLimit = bytes; }
    // The programs started afterwards begin with this signal pending, held
    // blocked until the program unblocks it: as one that came before its
    // handlers were in place (0: none).
    void setPendingSignal(int sig) { m_pendingSignal = sig; }
    // The programs started afterwards are held at their entry point, after
    // the loader and before the program's own start-up code, and start
    // returns as they leave it: a signal sent then reaches the program's
    // first moments. x86-64 only (start fails elsewhere).
    void setStartAtEntryPoint(bool on) { m_startAtEntry = on; }
    // The programs started afterwards see the variable with this value.
    void setEnvironment(const std::string& name, const std::string& value);
    // Starts "./vh6620_rorozi" (or the built program itself, for a folder
    // without it) in the folder with the arguments, output into files.
    bool start(const std::vector<std::string>& arguments, bool fromFolder = true);
    // The exit status, or -1 when it has not ended within the time (then it
    // is killed). -2 when it died of a signal.
    int wait(double seconds);
    void signal(int sig);
    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    std::string standardOutput() const { return m_dir.read("stdout.txt"); }
    std::string standardError() const { return m_dir.read("stderr.txt"); }
    std::string debugLog() const { return m_dir.read("mods/vh6620/Logs/VhLog_local.log"); }
    // Starts the program without arguments and waits for it to serve the
    // test level; false when it did not within the time.
    bool startServing(double seconds);
    // Asks the program to end as a terminal's interrupt would; its exit status
    // as wait gives it.
    int stop(double seconds);
    // Polls the debug log until it holds the text; false after the time, or
    // at once when the program has ended without writing it.
    bool waitForLog(const std::string& text, double seconds) const;
    // Polls a file of the folder until it holds the text; false after the time.
    bool waitForFile(const std::string& relative, const std::string& text, double seconds) const;
    // Polls until done holds; false after the time, or once the program has
    // ended without it. What names it in the message of a program that ended.
    bool waitUntil(const std::function<bool()>& done, double seconds, const std::string& what) const;

    static std::string programPath();

private:
    // Settings lines that serve on a free loopback port, which becomes the game port.
    std::string takePort();
    // Once per program started: the end of its standard error, for a test that failed.
    void printErrorTail() const;

    TempDir m_dir;
    pid_t m_pid = -1;
    std::uint16_t m_gamePort = 0;
    std::uint64_t m_fileSizeLimit = 0;
    int m_pendingSignal = 0;
    bool m_startAtEntry = false;
    int m_startedPrograms = 0;
    mutable bool m_errorTailPrinted = false;
    // "NAME=value" entries that replace or join the test's own environment.
    std::vector<std::string> m_environment;
};

} // namespace vhtest
