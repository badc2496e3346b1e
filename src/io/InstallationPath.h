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

// The folder (ending in "/", or empty for the installation folder itself)
// below which the files that scripts and consoles name are written: the
// running mod's, or the overlay's when there is one.
void setScriptWriteFolder(const std::string& folder);
const std::string& getScriptWriteFolder();
// The path below that folder for a name a script or console gave. False
// after a Warning naming the command when the name is empty, absolute or has
// a ".." part.
bool scriptWritePath(const std::string& name, const char* command, std::string& path);
// Writes the whole text to the file of that path, replacing it as
// UnixFileSystem::replaceFile does; false when either refuses.
bool writeScriptFile(const std::string& name, const char* command, const std::string& text);

} // namespace kelv::sarn::io
