#pragma once
// The demo level's team spawn points for a test's scene: moved before the
// level is packed, so a test can stand the two sides where it wants them
// (every spawn point of a team's template is placed at that team's point);
// or the humans' points as the level names and places them, for operator
// lines that move them once the level is served.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// A named spawn point of the demo level for humans, as its script places it.
struct DemoPoint {
    std::string name;
    float x = 0.0f;
    float z = 0.0f;
};

// The humans' points of a base, "north" or "south": the level's objects
// named "<base>_point_<n>", read from the shipped level.
inline std::vector<DemoPoint> demoPoints(const std::string& base)
{
    std::ifstream in(std::filesystem::path(VH_TESTS_DIR) / "../content/mods/vh6620/level-src/demo/staticobjects.con");
    std::vector<DemoPoint> points;
    const std::string prefix = "Object.name " + base + "_point_";
    std::string line;
    bool named = false;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            points.push_back({line.substr(12)});
            named = true;
        } else if (named && line.rfind("Object.absolutePosition ", 0) == 0) {
            float y = 0.0f;
            std::istringstream position(line.substr(24));
            char slash = 0;
            position >> points.back().x >> slash >> y >> slash >> points.back().z;
            named = false;
        } else if (line.rfind("Object.create ", 0) == 0) {
            named = false;
        }
    }
    return points;
}

// Operator lines that run the lines on each of a base's human points, so
// that a scene can put the base's humans where it wants them.
inline std::string atEveryDemoPoint(const std::string& base, const std::string& lines)
{
    std::string out;
    for (const DemoPoint& point : demoPoints(base))
        out += "Object.active " + point.name + "\n" + lines;
    return out;
}

// An object the player (a test client with madeAt) was told was made on
// one of a base's human points, or 0.
template <class Player>
std::uint16_t madeAtDemoPoint(const Player& player, const std::string& base)
{
    for (const DemoPoint& point : demoPoints(base))
        if (const std::uint16_t id = player.madeAt(point.x, point.z, 0.5f))
            return id;
    return 0;
}

} // namespace vhtest
