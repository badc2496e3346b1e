/*
 * Keeps a process-wide list of child process ids and tells, without waiting or reaping, whether
 * one of them has exited.
 */
#include "support/ServerWatch.h"

#include <algorithm>
#include <sys/wait.h>
#include <vector>

namespace vhtest {

namespace {

std::vector<pid_t>& watched()
{
    static std::vector<pid_t> pids;
    return pids;
}

} // namespace

void watchServer(pid_t pid)
{
    if (pid > 0)
        watched().push_back(pid);
}

void unwatchServer(pid_t pid)
{
    std::erase(watched(), pid);
}

bool childExited(pid_t pid)
{
    // Zeroed because waitid also succeeds when nothing has exited, and then si_pid must not match.
    siginfo_t info{};
    // WNOWAIT leaves the status for the owner's own waitpid.
    return pid > 0 && waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

bool watchedServerExited()
{
    return std::any_of(watched().begin(), watched().end(), childExited);
}

} // namespace vhtest
