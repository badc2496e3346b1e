#pragma once
// The demo level's ground as the program makes it: a patch terrain over the
// height and material maps of the demo's writer, with the settings of the
// level's script (world size 256, height scale 2.56, material size 64,
// water level 0, sea floor 5). The terrain uses the height map singleton
// while it lives.
#include "base/SmartPtr.h"
#include "collision/PatchTerrain.h"
#include "collision/PatchTerrainTemplate.h"
#include "geometry/HeightMap.h"
#include "geometry/NullTerrain.h"
#include "io/FileManager.h"
#include "support/MemFiles.h"
#include "support/TerrainFileWriter.h"

namespace vhtest {

class DemoTerrain {
public:
    DemoTerrain()
    {
        using namespace kelv::sarn;
        m_previousMap = geom::heightMap;
        geom::heightMap = &m_map;
        auto disk = SmartPtr<MemDisk>::adopt(
            new MemDisk({{"heightmap.raw", demoHeightMap()}, {"materialmap.raw", demoMaterialMap()}}));
        auto files = SmartPtr<io::FileManager>::adopt(new io::FileManager);
        files->setBaseSystem(disk.get());
        io::IFileManager* previousFiles = io::fileManager;
        io::fileManager = files.get();
        m_template->setFile("heightmap");
        m_template->setMaterialMap("materialmap");
        m_template->setMaterialSize(c_demoMapSide);
        m_template->setWorldSize(c_demoWorldSize);
        m_template->setYScale(c_demoYScale);
        m_template->setWaterLevel(0);
        m_template->setSeaFloorLevel(5);
        m_made = SmartPtr<geom::IGeometry>::adopt(m_template->createGeometry());
        io::fileManager = previousFiles;
    }
    ~DemoTerrain()
    {
        m_made.reset();
        kelv::sarn::geom::clearTerrainBase();
        kelv::sarn::geom::heightMap = m_previousMap;
    }
    DemoTerrain(const DemoTerrain&) = delete;
    DemoTerrain& operator=(const DemoTerrain&) = delete;

    // Null when the terrain could not be made.
    kelv::sarn::collision::PatchTerrain* terrain() const
    {
        return static_cast<kelv::sarn::collision::PatchTerrain*>(m_made.get());
    }

private:
    kelv::sarn::geom::HeightMap m_map;
    kelv::sarn::geom::IHeightMap* m_previousMap = nullptr;
    kelv::sarn::SmartPtr<kelv::sarn::collision::PatchTerrainTemplate> m_template =
        kelv::sarn::SmartPtr<kelv::sarn::collision::PatchTerrainTemplate>::adopt(
            new kelv::sarn::collision::PatchTerrainTemplate);
    kelv::sarn::SmartPtr<kelv::sarn::geom::IGeometry> m_made;
};

} // namespace vhtest
