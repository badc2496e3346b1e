/*
 * Works out which mod runs and whether the current folder can run it. All paths are relative to
 * that folder, and checkInstallation checks the mod name before it becomes part of a path.
 */
#include "server/Installation.h"

#include <cctype>
#include <sys/stat.h>

#include "server/CommandLine.h"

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

bool isLevelOrModName(const std::string& name)
{
    // Two dots are refused anywhere, not just alone: "a..b" fails while "a.b" passes.
    if (name.empty() || name.size() > c_maxNameLength || name == "." || name.find("..") != std::string::npos)
        return false;
    // The cast keeps bytes above 127 from reaching isalnum as negative values, for which it is
    // undefined.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
            return false;
    return true;
}

std::string modNameOf(const CommandLine& commandLine)
{
    if (!commandLine.has("game"))
        return c_defaultModName;
    std::string name = commandLine.get("game");
    // Folder names are usually case sensitive on Unix; "+game ABC" looks for mods/abc.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string modPathOf(const std::string& modName)
{
    return "mods/" + modName;
}

std::string checkInstallation(const std::string& modName)
{
    // The checks go from the outside in, and the first that fails gives the answer.
    if (!isLevelOrModName(modName))
        return "the mod name \"" + modName + "\" must be a single folder name of letters, digits, '_', '.' and '-'";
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
