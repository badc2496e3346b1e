#pragma once
// The program a test started and talks to: once it has exited, the test's
// clients stop waiting for it and read only what it sent before it ended.
#include <sys/types.h>

namespace vhtest {

void watchServer(pid_t pid);
// Before the test reaps the program.
void unwatchServer(pid_t pid);
// A watched program has exited (it is not reaped here).
bool watchedServerExited();
// The same for one child.
bool childExited(pid_t pid);

} // namespace vhtest
