// Writes the demo level's terrain from code: its height map and material map.
// Usage: vh_terrainwriter <folder>   (the level's folder under level-src)
#include <cstdio>
#include <filesystem>

#include "WriteFile.h"
#include "support/TerrainFileWriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh_terrainwriter <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const bool ok = vhtools::writeFile("vh_terrainwriter", folder / "heightmap.raw", vhtest::demoHeightMap()) &&
                    vhtools::writeFile("vh_terrainwriter", folder / "materialmap.raw", vhtest::demoMaterialMap());
    return ok ? 0 : 1;
}
