/*
 * Decides whether a file named by a script may be written, and writes it if so. A name is checked
 * by itself, joined to the script write folder, and checked again as a full path before any text
 * reaches the file system.
 */
#include "io/InstallationPath.h"

#include <algorithm>
#include <sys/stat.h>

#include "base/Debug.h"
#include "io/UnixFileSystem.h"

namespace kelv::sarn::io {

namespace {

// Tracks depth part by part: "a/../b" goes 1, 0, 1 and stays inside, while "a/../../b" reaches -1
// and leaves. Empty and "." parts count for nothing.
bool leavesStart(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return true;
    int depth = 0;
    std::string::size_type from = 0;
    while (from <= path.size()) {
        std::string::size_type to = path.find('/', from);
        if (to == std::string::npos)
            to = path.size();
        const std::string part = path.substr(from, to - from);
        if (part == "..") {
            if (--depth < 0)
                return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        from = to + 1;
    }
    return false;
}

// Stricter than leavesStart: any ".." part counts, even in "a/../b". A name like "..a" does not
// match.
bool hasParentPart(const std::string& path)
{
    std::string::size_type from = 0;
    while (from <= path.size()) {
        const std::string::size_type to = std::min(path.find('/', from), path.size());
        if (path.compare(from, to - from, "..") == 0)
            return true;
        from = to + 1;
    }
    return false;
}

// A function-local static is built on first use, so other static initialisers may call the setter.
// It starts empty.
std::string& scriptWriteFolder()
{
    static std::string folder;
    return folder;
}

// Compares device and inode, so a link to the program is recognised under another name. A file
// that does not exist yet fails stat and is not the program.
bool isProgramFile(const std::string& path)
{
    struct stat program;
    struct stat file;
    return stat("/proc/self/exe", &program) == 0 && stat(path.c_str(), &file) == 0 &&
           program.st_dev == file.st_dev && program.st_ino == file.st_ino;
}

} // namespace

bool isInstallationPath(const std::string& path, const char* command)
{
    // The form the file system uses: lower case, "/" separators.
    const std::string fixed = UnixFileSystem::fixFileName(path);
    if (leavesStart(fixed)) {
        Debug(c_DTWarning) << command << ": \"" << path << "\" lies outside the installation folder";
        return false;
    }
    if (isProgramFile(fixed)) {
        Debug(c_DTWarning) << command << ": \"" << path << "\" is the program itself";
        return false;
    }
    return true;
}

void setScriptWriteFolder(const std::string& folder) { scriptWriteFolder() = folder; }

const std::string& getScriptWriteFolder() { return scriptWriteFolder(); }

bool scriptWritePath(const std::string& name, const char* command, std::string& path)
{
    const std::string fixed = UnixFileSystem::fixFileName(name);
    if (fixed.empty() || fixed[0] == '/' || hasParentPart(fixed)) {
        Debug(c_DTWarning) << command << ": \"" << name
                           << "\" is not a relative path without \"..\" below the mod's folder";
        return false;
    }
    // Assigned before the second check, so the path may be filled in even when the result is
    // false.
    path = scriptWriteFolder() + name;
    return isInstallationPath(path, command);
}

bool writeScriptFile(const std::string& name, const char* command, const std::string& text)
{
    std::string path;
    // The short circuit keeps a refused path from being written.
    return scriptWritePath(name, command, path) && UnixFileSystem::replaceFile(path, text);
}

} // namespace kelv::sarn::io
