// Makes a patch terrain from a height map and a material map cut from the
// input, with settings taken from it too, then runs every ground query at
// points and along segments the rest of the input gives (raw floats of any
// value). A terrain whose init fails must leave the null terrain current.
//
// Layout: byte 0 picks the height map's length (a square side or not, 8 or
// 16 bits), byte 1 the material size (odd and zero included), byte 2 the
// material map's length (right or not), byte 3 the world size and y scale;
// then the map bytes, then 24-byte query records.
#include <cstring>
#include <string>

#include "GeometryFuzz.h"
#include "base/SmartPtr.h"
#include "collision/PatchTerrain.h"
#include "collision/PatchTerrainTemplate.h"
#include "geometry/HeightMap.h"
#include "geometry/NullTerrain.h"
#include "io/FileManager.h"
#include "support/MemFiles.h"

using namespace kelv::sarn;

namespace {

std::string take(const std::uint8_t*& data, std::size_t& size, std::size_t want)
{
    const std::size_t n = std::min(want, size);
    std::string bytes(reinterpret_cast<const char*>(data), n);
    bytes.resize(want, '\0');
    data += n;
    size -= n;
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    fuzzing::inputStream(nullptr, 0); // silences the diagnostics
    static geom::HeightMap map;
    geom::heightMap = &map;

    const int side = 1 << (data[0] % 7);
    const std::size_t cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    const std::size_t heightBytes = (data[0] & 0x80 ? 2 * cells : cells) + ((data[0] & 0x40) ? 1 : 0);
    const int materialSize = data[1] % 40;
    const std::size_t materialBytes =
        static_cast<std::size_t>(materialSize * materialSize) + (data[2] % 4 == 3 ? data[2] % 7 : 0);
    const float worldSize = static_cast<float>(data[3]) * 4.0f - 8.0f;
    const float yScale = (data[3] & 1) ? 256.0f : (data[3] & 2) ? 0.0f : 0.6f;
    data += 4;
    size -= 4;

    vhtest::MemFileTable files{{"h.raw", take(data, size, heightBytes)}};
    if (materialSize != 0 || (size > 0 && data[0] & 1))
        files["m.raw"] = take(data, size, materialBytes);
    auto disk = SmartPtr<vhtest::MemDisk>::adopt(new vhtest::MemDisk(std::move(files)));
    auto manager = SmartPtr<io::FileManager>::adopt(new io::FileManager);
    manager->setBaseSystem(disk.get());
    io::fileManager = manager.get();

    auto t = SmartPtr<collision::PatchTerrainTemplate>::adopt(new collision::PatchTerrainTemplate);
    t->setFile("h");
    t->setMaterialMap("m");
    t->setMaterialSize(materialSize);
    t->setWorldSize(worldSize);
    t->setYScale(yScale);
    auto made = SmartPtr<geom::IGeometry>::adopt(t->createGeometry());
    if (!made) {
        if (dynamic_cast<geom::NullTerrain*>(collision::terrainBase) == nullptr)
            __builtin_trap();
    } else {
        auto* terrain = static_cast<collision::PatchTerrain*>(made.get());
        while (size >= 24) {
            float v[6];
            std::memcpy(v, data, sizeof v);
            data += 24;
            size -= 24;
            Vec3 normal, point;
            float approach = 0, penetration = 0, distance = 0;
            terrain->getHeight(v[0], v[2]);
            terrain->getHeightAndNormal(v[0], v[2], normal);
            terrain->getSlope(v[1], v[0]);
            terrain->getMaterial(v[0], v[2]);
            terrain->getAltitude(Vec3(v[0], v[1], v[2]));
            terrain->getDistanceToGeometry(false, Mat4::getIdentity(), Vec3(v[0], v[1], v[2]),
                                           Vec3(v[3], v[4], v[5]), normal, point, approach, penetration, distance,
                                           nullptr);
        }
    }
    made.reset();
    geom::clearTerrainBase();
    io::fileManager = nullptr;
    return 0;
}
