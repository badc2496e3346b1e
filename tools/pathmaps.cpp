// Builds a level's path maps with the program's own map builder and writes
// them into the level's "Pathfinding/" folder: one search map's levels and
// their 8-bit images, and the strategic map of one search type with its
// info map. The ground is the level's patch terrain, made from its height
// and material maps with the settings its init.con gives the terrain
// template; the level's objects are not placed here (a build inside the
// running program meets them).
// Usage: vh_pathmaps <level folder> <search map> <water map 0|1> <water depth>
//          <max slope degrees> <brush radius> <cut height 1> <cut height 2>
//          <min level> <max level> <vehicle> [<seed x>/<seed z> ...]
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <list>
#include <sstream>
#include <string>

#include "ai/core/MapPos.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "collision/PatchTerrain.h"
#include "collision/PatchTerrainTemplate.h"
#include "geometry/HeightMap.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"

using namespace kelv;

namespace {

constexpr const char* c_tool = "vh_pathmaps";

bool number(const char* text, float& out)
{
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == '\0' && std::isfinite(out);
}

bool whole(const char* text, unsigned& out)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    out = static_cast<unsigned>(v);
    return end != text && *end == '\0' && v <= 16;
}

// The terrain template's settings as the level's script gives them.
bool readTerrainSettings(const std::string& script, sarn::collision::PatchTerrainTemplate& t, float& worldSize)
{
    std::ifstream in(script);
    if (!in)
        return false;
    bool terrain = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command, value;
        words >> command >> value;
        if (command == "GeometryTemplate.create") {
            terrain = value == "PatchTerrain";
            continue;
        }
        if (!terrain || command.rfind("GeometryTemplate.", 0) != 0)
            continue;
        const std::string key = command.substr(17);
        float v = 0;
        if (key == "file")
            t.setFile(value);
        else if (key == "materialMap")
            t.setMaterialMap(value);
        else if (!number(value.c_str(), v))
            continue;
        else if (key == "materialSize")
            t.setMaterialSize(static_cast<int>(v));
        else if (key == "worldSize")
            worldSize = v, t.setWorldSize(v);
        else if (key == "yScale")
            t.setYScale(v);
        else if (key == "waterLevel")
            t.setWaterLevel(v);
        else if (key == "seaFloorLevel")
            t.setSeaFloorLevel(v);
    }
    return worldSize > 0;
}

int fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", c_tool, what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 12) {
        std::fprintf(stderr,
                     "usage: %s <level folder> <search map> <water map 0|1> <water depth> <max slope degrees> "
                     "<brush radius> <cut height 1> <cut height 2> <min level> <max level> <vehicle> "
                     "[<seed x>/<seed z> ...]\n",
                     c_tool);
        return 2;
    }
    const std::string folder = argv[1], mapName = argv[2], vehicleName = argv[11];
    float waterDepth = 0, slope = 0, brush = 0, cut[2] = {0, 0};
    unsigned minLevel = 0, maxLevel = 0;
    const bool waterMap = std::string(argv[3]) == "1";
    if (!number(argv[4], waterDepth) || !number(argv[5], slope) || !number(argv[6], brush) ||
        !number(argv[7], cut[0]) || !number(argv[8], cut[1]) || !whole(argv[9], minLevel) ||
        !whole(argv[10], maxLevel) || minLevel > maxLevel || maxLevel - minLevel > 6 || minLevel > 5)
        return fail("bad search map settings");
    std::list<sarn::Vec2> seeds;
    for (int i = 12; i < argc; ++i) {
        float x = 0, z = 0;
        const std::string seed = argv[i];
        const auto slash = seed.find('/');
        if (slash == std::string::npos || !number(seed.substr(0, slash).c_str(), x) ||
            !number(seed.substr(slash + 1).c_str(), z))
            return fail("bad seed " + seed);
        seeds.emplace_back(x, z);
    }
    if (chdir(folder.c_str()) != 0)
        return fail("cannot enter " + folder);

    // Warnings and errors of the engine go to standard error.
    sarn::Debug::setHookForAll([](const sarn::DebugRecord& r) {
        if (r.type == sarn::c_DTWarning || r.type == sarn::c_DTError || r.type == sarn::c_DTAssert)
            std::fprintf(stderr, "%s: %s\n", c_tool, r.text.c_str());
    });
    auto files = sarn::SmartPtr<sarn::io::FileManager>::adopt(new sarn::io::FileManager);
    files->setBaseSystem(sarn::SmartPtr<sarn::io::UnixFileSystem>::adopt(new sarn::io::UnixFileSystem).get());
    sarn::io::fileManager = files.get();
    sarn::geom::HeightMap heights;
    sarn::geom::heightMap = &heights;
    auto tmpl = sarn::SmartPtr<sarn::collision::PatchTerrainTemplate>::adopt(new sarn::collision::PatchTerrainTemplate);
    float worldSize = 0;
    if (!readTerrainSettings("init.con", *tmpl, worldSize))
        return fail("no terrain settings in " + folder + "/init.con");
    auto terrain = sarn::SmartPtr<sarn::geom::IGeometry>::adopt(tmpl->createGeometry());
    if (!terrain)
        return fail("cannot make the terrain of " + folder);
    auto* ground = static_cast<sarn::collision::PatchTerrain*>(terrain.get());

    const int bits = vh::ai::mapSizeInBits(worldSize);
    if (bits < 6 || static_cast<int>(maxLevel) + 6 > bits)
        return fail("the levels do not fit a map of " + std::to_string(1 << bits) + " units");
    vh::ai::MapPos::setSizeInBits(bits, 32, bits);
    vh::ai::MapPos::setScale(1, 1, 1);
    vh::ai::LocalMap map(mapName, ground, waterMap, waterDepth, slope, minLevel, maxLevel, bits, bits);
    vh::ai::MapBuildContext context;
    context.damageMaterial = vh::ai::MapBuildContext::c_noDamage;
    map.setBuildContext(context);
    const unsigned flags = vh::ai::LocalMap::UFLandscape | vh::ai::LocalMap::UFFlooding;
    map.update(vh::ai::MapPos(), vh::ai::MapPos(), vh::ai::LocalMap::makeDiscBrush(brush), seeds, cut, 2, 0, flags,
               false);
    vh::ai::Vehicle vehicle(&map, 0, static_cast<int>(minLevel), nullptr);
    vh::ai::StrategicMap strategic(vehicleName, &vehicle, bits, bits);
    vehicle.setStrategicMap(&strategic);
    strategic.update(vh::ai::MapPos(), vh::ai::MapPos());

    const std::string dir = "Pathfinding/";
    if (!map.saveRawFile(dir) || !map.save8BitRawFile(dir) || !strategic.save(dir))
        return fail("cannot write the path maps into " + folder + "/" + dir);
    int blocked = 0;
    const int step = 1 << minLevel;
    for (int z = 0; z < (1 << bits); z += step)
        for (int x = 0; x < (1 << bits); x += step)
            blocked += map.getMinLevelMap()->getPixel(vh::ai::MapPos(x, 0, z)) != 0 ? 1 : 0;
    std::printf("%s: %s levels %u to %u and %s over %d units, %d of %d pixels of level %u blocked\n", c_tool,
                mapName.c_str(), minLevel, maxLevel, vehicleName.c_str(), 1 << bits, blocked,
                (1 << (bits - static_cast<int>(minLevel))) * (1 << (bits - static_cast<int>(minLevel))), minLevel);
    return 0;
}
