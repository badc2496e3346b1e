#pragma once
// Guard for files that scripts name and the server then writes, moves or
// deletes: they must stay inside the installation folder (the working
// folder), and the program's own file is never touched.
#include <string>

namespace kelv::sarn::io {

// True when the path is relative, never climbs above its start with "..",
// and is not the running program; otherwise false after a Warning naming the
// command.
bool isInstallationPath(const std::string& path, const char* command);

} // namespace kelv::sarn::io
