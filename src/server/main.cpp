// The program: checks the installation, then hands the command line to the
// one start-up object.
#include <csignal>
#include <cstdio>

#include "io/ReadinessWatch.h"
#include "server/CommandLine.h"
#include "server/Installation.h"
#include "server/Setup.h"

namespace {

void onQuitSignal(int)
{
    kelv::vh::Setup::quitBySignal();
}

// Runs before any constructor of the program or its libraries: a quit signal
// that comes while they run waits, blocked, for the handlers.
void holdQuitSignals(int, char**, char**)
{
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    sigprocmask(SIG_BLOCK, &quit, nullptr);
}

[[gnu::used, gnu::section(".preinit_array")]] void (*const s_holdQuitSignals)(int, char**, char**) = &holdQuitSignals;

// First thing in main: from here on a quit signal ends the run normally. One
// that came before, while the program started or a restart replaced the
// image, was held blocked until now.
void installSignals()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int s : {SIGPIPE, SIGALRM, SIGCHLD})
        sigaction(s, &ignore, nullptr);

    // No SA_RESTART: the frame loop's sleep ends at once and it sees the flag.
    struct sigaction quit = {};
    quit.sa_handler = &onQuitSignal;
    sigemptyset(&quit.sa_mask);
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM}) {
        sigaction(s, &quit, nullptr);
        sigaddset(&held, s);
    }
    sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    installSignals();
    kelv::sarn::io::ReadinessWatch::useProcessWatch();
    std::string commandLine = kelv::vh::CommandLine::join(argc - 1, argv + 1);
    kelv::vh::CommandLine parsed;
    parsed.parse(commandLine);
    std::string problem = kelv::vh::checkInstallation(kelv::vh::modNameOf(parsed));
    if (!problem.empty()) {
        std::fprintf(stderr, "sanity check: %s\n", problem.c_str());
        return 1;
    }
    kelv::vh::Setup theSetup;
    return theSetup.start(commandLine) & 0xFF;
}
