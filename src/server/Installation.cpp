#include "server/Installation.h"

#include <cctype>
#include <cstring>
#include <sys/stat.h>

namespace kelv::vh {

namespace {

bool isDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool isRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isSinglePathComponent(const std::string& name)
{
    return !name.empty() && name != "." && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string modNameFromArguments(int count, const char* const* arguments)
{
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(arguments[i], "+game") != 0)
            continue;
        std::string name = i + 1 < count ? arguments[i + 1] : "";
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    return c_defaultModName;
}

std::string modPathOf(const std::string& modName)
{
    return "mods/" + modName;
}

std::string checkInstallation(const std::string& modName)
{
    if (!isSinglePathComponent(modName))
        return "the mod name \"" + modName + "\" must be a single folder name";
    if (!isRegularFile(c_programFileName))
        return std::string("the program file ") + c_programFileName + " is not in the current folder";
    if (!isDirectory("mods"))
        return "the folder mods is missing";
    std::string settings = modPathOf(modName) + "/settings";
    if (!isDirectory(settings))
        return "the folder " + settings + " is missing";
    for (const char* file : {"serversettings.con", "maplist.con"})
        if (!isRegularFile(settings + "/" + file))
            return "the file " + settings + "/" + file + " is missing";
    return std::string();
}

} // namespace kelv::vh
