#pragma once
// Moves the demo level's team spawn points before the level is packed, so a
// test can stand the two sides where it wants them: every spawn point of a
// team's template is placed at that team's point.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vhtest {

struct SpawnPlaces {
    // "x/y/z" as the level script writes positions.
    std::string north;
    std::string south;
};

// Rewrites "demo/staticobjects.con" below the levels' folder; false when it
// could not be read or written.
inline bool placeDemoSpawns(const std::filesystem::path& levels, const SpawnPlaces& places)
{
    const std::filesystem::path file = levels / "demo/staticobjects.con";
    std::ifstream in(file);
    if (!in)
        return false;
    std::ostringstream out;
    std::string line;
    const std::string* place = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("Object.create ", 0) == 0) {
            const std::string name = line.substr(14);
            place = name.starts_with("north_spawn") ? &places.north
                    : name.starts_with("south_spawn") ? &places.south
                                                       : nullptr;
        } else if (place && line.rfind("Object.absolutePosition ", 0) == 0) {
            line = "Object.absolutePosition " + *place;
        }
        out << line << "\n";
    }
    in.close();
    std::ofstream rewritten(file, std::ios::trunc);
    rewritten << out.str();
    return static_cast<bool>(rewritten);
}

} // namespace vhtest
