/*
 * Picks the current level out of the map list with plain text parsing, one line at a time, and
 * leaves the caller's value alone unless a line passes the name checks.
 */
#include "server/MapListText.h"

#include <sstream>
#include <strings.h>

#include "base/Debug.h"
#include "io/UnixFileSystem.h"
#include "server/Installation.h"

namespace kelv::vh {

namespace {

// A refused name can be any length; the report shows its start.
std::string shown(const std::string& name)
{
    return name.size() > c_maxNameLength ? name.substr(0, c_maxNameLength) + "..." : name;
}

} // namespace

bool MapListText::readCurrentLevel(const std::string& text, CurrentLevelText& out)
{
    bool found = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command;
        // A fresh entry for each line, so a short line can't inherit words from the one before.
        CurrentLevelText entry;
        if (!(words >> command) || strcasecmp(command.c_str(), "game.setCurrentLevel") != 0)
            continue;
        words >> entry.level >> entry.gamePlayMode >> entry.mod;
        // Missing words stay empty and fail here too: "game.setCurrentLevel abc mode" has no mod
        // and is skipped. The mode is not checked.
        if (!isLevelOrModName(entry.level) || !isLevelOrModName(entry.mod)) {
            sarn::Debug(sarn::c_DTWarning, __FILE__, __LINE__, "readCurrentLevel")
                << "maplist.con: ignored current level \"" << shown(entry.level) << "\" of mod \"" << shown(entry.mod)
                << "\": level and mod must be names of letters, digits, '_', '.' and '-'";
            continue;
        }
        // No break, so a later line replaces this one.
        out = entry;
        found = true;
    }
    return found;
}

bool MapListText::readCurrentLevelFromFile(const std::string& path, CurrentLevelText& out)
{
    std::string text;
    return sarn::io::UnixFileSystem::readWholeFile(path, text) && readCurrentLevel(text, out);
}

} // namespace kelv::vh
