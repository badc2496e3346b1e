#include "io/InstallationPath.h"

#include <sys/stat.h>

#include "base/Debug.h"
#include "io/UnixFileSystem.h"

namespace kelv::sarn::io {

namespace {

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

} // namespace kelv::sarn::io
