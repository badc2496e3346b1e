#include "server/ServerProcess.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "io/FlatArchiveWriter.h"
#include "support/DemoInstall.h"
#include "support/FileSizeLimit.h"
#include "support/ServerWatch.h"

namespace vhtest {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The child traces itself and stands stopped just after its exec: runs it
// to its entry point with a breakpoint there, puts the instruction back and
// lets it go. False when any step fails (the child is then left to the
// caller).
bool runToEntryPoint(pid_t pid)
{
#if defined(__x86_64__)
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) || WSTOPSIG(status) != SIGTRAP)
        return false;
    std::ifstream auxv("/proc/" + std::to_string(pid) + "/auxv", std::ios::binary);
    std::uint64_t pair[2] = {0, 0};
    std::uint64_t entry = 0;
    while (auxv.read(reinterpret_cast<char*>(pair), sizeof pair) && pair[0] != 0)
        if (pair[0] == 9) // AT_ENTRY
            entry = pair[1];
    if (entry == 0)
        return false;
    errno = 0;
    const long word = ptrace(PTRACE_PEEKTEXT, pid, entry, nullptr);
    if (errno != 0 || ptrace(PTRACE_POKETEXT, pid, entry, (word & ~0xFFL) | 0xCC) != 0)
        return false;
    int pass = 0;
    for (;;) {
        if (ptrace(PTRACE_CONT, pid, nullptr, pass) != 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
            return false;
        if (WSTOPSIG(status) == SIGTRAP)
            break;
        pass = WSTOPSIG(status);
    }
    user_regs_struct regs{};
    if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0 || regs.rip != entry + 1)
        return false;
    regs.rip = entry;
    return ptrace(PTRACE_POKETEXT, pid, entry, word) == 0 && ptrace(PTRACE_SETREGS, pid, nullptr, &regs) == 0 &&
           ptrace(PTRACE_DETACH, pid, nullptr, 0) == 0;
#else
    (void)pid;
    return false;
#endif
}

bool bindsOnLoopback(int type, std::uint16_t port)
{
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

// The ports test servers serve on: below the kernel's ephemeral range, so no
// client socket is ever given one, and clear of the listing services' default
// ports and the 99 above each.
constexpr std::uint16_t c_firstTestPort = 24000;
constexpr std::uint16_t c_testPorts = 8000;

} // namespace

// A port no other test process holds: each is taken by a lock file that this
// process keeps until it ends, so tests side by side, in other build trees
// too, never pick the same one between the probe and the program's bind.
std::uint16_t reservePort(int type)
{
    static std::uint32_t next = static_cast<std::uint32_t>(getpid()) * 7919u;
    const std::string folder = "/tmp/vh6620-test-ports";
    mkdir(folder.c_str(), 0777);
    for (std::uint32_t tries = 0; tries < c_testPorts; ++tries) {
        // A stride that is prime to the range and above 99: one test's ports
        // lie apart, so a listing that moves past a busy one never lands on
        // the test's next port.
        const auto port = static_cast<std::uint16_t>(c_firstTestPort + (next++ * 211u) % c_testPorts);
        const int fd = open((folder + "/" + std::to_string(port)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && bindsOnLoopback(type, port))
            return port; // the lock stays held: fd is never closed
        close(fd);
    }
    return 0;
}

namespace {

// The last lines of a text, at most this many.
std::string tailOf(const std::string& text, std::size_t lines)
{
    std::vector<std::string> kept;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        kept.push_back(text.substr(from, end - from));
        if (kept.size() > lines)
            kept.erase(kept.begin());
        from = end + 1;
    }
    std::string out;
    for (const std::string& line : kept)
        out += line + "\n";
    return out;
}

} // namespace

ServerProcess::ServerProcess() = default;

ServerProcess::~ServerProcess()
{
    if (m_pid > 0) {
        unwatchServer(m_pid);
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (::testing::Test::HasFailure())
        printErrorTail();
}

void ServerProcess::printErrorTail() const
{
    if (m_errorTailPrinted || m_startedPrograms == 0)
        return;
    m_errorTailPrinted = true;
    std::fprintf(stderr, "---- the program's standard error, last lines ----\n%s----\n",
                 tailOf(standardError(), 40).c_str());
}

std::string ServerProcess::programPath()
{
    return buildDirectory() / "src/server/vh6620_rorozi";
}

void ServerProcess::installDefault(const char* initScript, const std::string& levelScript)
{
    symlink(programPath().c_str(), (m_dir / "vh6620_rorozi").c_str());
    m_dir.write("mods/vh6620/settings/serversettings.con", "game.serverName test\n" + takePort());
    m_dir.write("mods/vh6620/settings/maplist.con",
                "game.addLevel testlevel GPM_CQ vh6620\ngame.setCurrentLevel testlevel GPM_CQ vh6620\n");
    std::filesystem::create_directories(m_dir / "mods/vh6620/archives/vh6620/levels");
    kelv::sarn::io::FlatArchiveWriter(kelv::sarn::io::FACLZO)
        .add("vh6620/levels/testlevel/init.con", levelScript)
        .write(m_dir / "mods/vh6620/archives/vh6620/levels/testlevel.sar");
    if (initScript)
        m_dir.write("mods/vh6620/init.con", initScript);
}

std::string ServerProcess::takePort()
{
    // Tests run side by side: each server takes a port of its own, on loopback only.
    m_gamePort = freeUdpPort();
    return "game.serverIP 127.0.0.1\ngame.serverPort " + std::to_string(m_gamePort) + "\n";
}

std::uint16_t ServerProcess::freeUdpPort()
{
    return reservePort(SOCK_DGRAM);
}

bool ServerProcess::installDemoMod(const std::function<void(const std::filesystem::path&)>& alterLevels)
{
    if (symlink(programPath().c_str(), (m_dir / "vh6620_rorozi").c_str()) != 0)
        return false;
    if (!installDemoContent(m_dir.path(), alterLevels))
        return false;
    const std::string settings = m_dir.read("mods/vh6620/settings/serversettings.con");
    return m_dir.write("mods/vh6620/settings/serversettings.con", settings + takePort());
}

void ServerProcess::setEnvironment(const std::string& name, const std::string& value)
{
    std::erase_if(m_environment, [&](const std::string& e) { return e.starts_with(name + "="); });
    m_environment.push_back(name + "=" + value);
}

bool ServerProcess::start(const std::vector<std::string>& arguments, bool fromFolder)
{
    std::string program = fromFolder ? std::string("./vh6620_rorozi") : programPath();
    std::string out = m_dir / "stdout.txt";
    std::string err = m_dir / "stderr.txt";
    // Made before the fork: the child only calls what is safe there.
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const bool replaced = std::any_of(m_environment.begin(), m_environment.end(), [&](const std::string& own) {
            return entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0;
        });
        if (!replaced)
            envp.push_back(*e);
    }
    for (std::string& own : m_environment)
        envp.push_back(own.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (chdir(m_dir.path().c_str()) != 0)
            _exit(127);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        dup2(o, 1);
        dup2(e, 2);
        dup2(in, 0);
        if (m_fileSizeLimit)
            FileSizeLimit::applyForGood(m_fileSizeLimit);
        if (m_pendingSignal != 0) {
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, m_pendingSignal);
            sigprocmask(SIG_BLOCK, &held, nullptr);
            kill(getpid(), m_pendingSignal);
        }
        if (m_startAtEntry && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    if (m_startAtEntry && !runToEntryPoint(pid)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return false;
    }
    m_pid = pid;
    ++m_startedPrograms;
    m_errorTailPrinted = false;
    watchServer(pid);
    return true;
}

int ServerProcess::wait(double seconds)
{
    if (m_pid <= 0)
        return -1;
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    unwatchServer(m_pid);
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (secondsSince(start) > seconds) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

void ServerProcess::signal(int sig)
{
    if (m_pid > 0)
        kill(m_pid, sig);
}

bool ServerProcess::waitForLog(const std::string& text, double seconds) const
{
    return waitForFile("mods/vh6620/Logs/VhLog_local.log", text, seconds);
}

bool ServerProcess::waitForFile(const std::string& relative, const std::string& text, double seconds) const
{
    return waitUntil([&] { return m_dir.read(relative).find(text) != std::string::npos; }, seconds,
                     "\"" + text + "\" in " + relative);
}

bool ServerProcess::waitUntil(const std::function<bool()>& done, double seconds, const std::string& what) const
{
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (secondsSince(start) > seconds)
            return false;
        // An ended program writes no more: one last look decides.
        if (childExited(m_pid)) {
            if (done())
                return true;
            std::fprintf(stderr, "the program ended while the test waited for %s\n", what.c_str());
            printErrorTail();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool ServerProcess::startServing(double seconds)
{
    return start({}) && waitForLog("serving testlevel on port", seconds);
}

int ServerProcess::stop(double seconds)
{
    signal(SIGTERM);
    return wait(seconds);
}

} // namespace vhtest

namespace vhtest {

std::uint16_t ServerProcess::enableRemoteConsole()
{
    const std::uint16_t port = freeTcpPort();
    if (port == 0)
        return 0;
    const bool written = m_dir.write("mods/vh6620/settings/adminsettings.con",
                                     "admin.enableRemoteConsole admin s3cret " + std::to_string(port) + "\n");
    return written ? port : 0;
}

std::uint16_t ServerProcess::freeTcpPort()
{
    return reservePort(SOCK_STREAM);
}

} // namespace vhtest
