#pragma once
// Reads the current level from the text of "maplist.con" before any console
// exists, so the engine can start with the right level and mode.
#include <string>

namespace kelv::vh {

struct CurrentLevelText {
    std::string level;
    std::string gamePlayMode;
    std::string mod;
};

class MapListText {
public:
    // The last "game.setCurrentLevel level mode mod" line of the text (command
    // name without regard to case). False when there is none; a line whose
    // level or mod is not a level or mod name (isLevelOrModName) is skipped
    // with a warning.
    static bool readCurrentLevel(const std::string& text, CurrentLevelText& out);
    // Same, from a file; false when it cannot be read.
    static bool readCurrentLevelFromFile(const std::string& path, CurrentLevelText& out);
};

} // namespace kelv::vh
