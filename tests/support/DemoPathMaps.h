#pragma once
// The demo level's path maps as the install packs them (made by the build,
// which hosts the level in the program), loaded over the demo's ground: the
// infantry's land map at levels 0 to 2 with its strategic map, and a copy of
// its level 0 alone, for searches that take no coarser step.
#include <filesystem>
#include <memory>

#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "support/DemoInstall.h"
#include "support/DemoTerrain.h"
#include "support/PathMapGrid.h"
#include "support/TempFileManager.h"

namespace vhtest {

class DemoPathMaps {
public:
    DemoPathMaps()
    {
        namespace fs = std::filesystem;
        using namespace kelv::vh::ai;
        const fs::path level = fs::path(m_files.folder().path()) / "demo";
        std::error_code ec;
        fs::copy(fs::path(VH_TESTS_DIR) / "../content/mods/vh6620/level-src/demo", level, fs::copy_options::recursive,
                 ec);
        if (ec || !demoinstall::copyPathMaps(level) || !m_land.loadRawFile("demo/Pathfinding/") ||
            !m_strategic.load("demo/Pathfinding/"))
            return;
        m_infantry.setStrategicMap(&m_strategic);
        const CellMap& from = *m_land.getLevelMap(0);
        CellMap& to = *m_level0.getLevelMap(0);
        for (int z = 0; z < c_side; ++z)
            for (int x = 0; x < c_side; ++x)
                to.setPixel(MapPos(x, 0, z), from.getPixel(MapPos(x, 0, z)));
        m_loaded = true;
    }
    DemoPathMaps(const DemoPathMaps&) = delete;
    DemoPathMaps& operator=(const DemoPathMaps&) = delete;

    static constexpr int c_side = 256;

    bool loaded() const { return m_loaded; }
    kelv::sarn::collision::ITerrain* terrain() const { return m_ground.terrain(); }
    kelv::vh::ai::LocalMap& land() { return m_land; }
    kelv::vh::ai::StrategicMap& strategic() { return m_strategic; }
    // Levels 0 to 2, with the strategic map.
    kelv::vh::ai::Vehicle& infantry() { return m_infantry; }
    // Level 0 alone: four steps a node, each to a neighbouring pixel.
    kelv::vh::ai::Vehicle& levelZero() { return m_levelZero; }

private:
    TempFileManager m_files;
    GridSizeScope m_grid{8, 8};
    DemoTerrain m_ground;
    kelv::vh::ai::LocalMap m_land{"land", m_ground.terrain(), false, 1.0f, 30.0f, 0, 2, 8, 8};
    kelv::vh::ai::LocalMap m_level0{"land0", m_ground.terrain(), false, 1.0f, 30.0f, 0, 0, 8, 8};
    kelv::vh::ai::Vehicle m_infantry{&m_land, 0, 0, nullptr};
    kelv::vh::ai::Vehicle m_levelZero{&m_level0, 1, 0, nullptr};
    kelv::vh::ai::StrategicMap m_strategic{"Infantry", &m_infantry, 8, 8};
    bool m_loaded = false;
};

} // namespace vhtest
