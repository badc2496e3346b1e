#pragma once
// A patch terrain over files served from memory: the height map singleton
// is a map of the fixture's own, the files are given per test, and the
// terrain is made by its template as the program makes it.
#include <string>

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "collision/PatchTerrain.h"
#include "collision/PatchTerrainTemplate.h"
#include "geometry/HeightMap.h"
#include "geometry/NullTerrain.h"
#include "io/FileManager.h"
#include "support/DebugRecorder.h"
#include "support/MemFiles.h"
#include "support/TerrainFileWriter.h"

namespace vhtest {

class TerrainFixture : public ::testing::Test {
protected:
    TerrainFixture() : m_previousFiles(kelv::sarn::io::fileManager)
    {
        kelv::sarn::geom::heightMap = &map;
    }
    ~TerrainFixture() override
    {
        terrain.reset();
        kelv::sarn::geom::clearTerrainBase();
        kelv::sarn::geom::heightMap = nullptr;
        kelv::sarn::io::fileManager = m_previousFiles;
    }

    // Serves these files from now on ("height.raw" for the template's default
    // file name given here).
    void serve(MemFileTable files)
    {
        using namespace kelv::sarn;
        m_disk = SmartPtr<MemDisk>::adopt(new MemDisk(std::move(files)));
        m_manager = SmartPtr<io::FileManager>::adopt(new io::FileManager);
        m_manager->setBaseSystem(m_disk.get());
        io::fileManager = m_manager.get();
    }

    // The template's terrain over a height map of 16-bit samples; null when
    // its init failed.
    template <class Sample>
    kelv::sarn::collision::PatchTerrain* make(int side, Sample sample, MemFileTable more = {})
    {
        return makeFrom(heightMapFile(side, sample), std::move(more));
    }
    kelv::sarn::collision::PatchTerrain* makeFrom(const std::string& heightMap, MemFileTable more = {})
    {
        more["height.raw"] = heightMap;
        serve(std::move(more));
        tmpl->setFile("height");
        terrain = kelv::sarn::SmartPtr<kelv::sarn::geom::IGeometry>::adopt(tmpl->createGeometry());
        return static_cast<kelv::sarn::collision::PatchTerrain*>(terrain.get());
    }

    static bool nullTerrainIsCurrent()
    {
        return dynamic_cast<kelv::sarn::geom::NullTerrain*>(kelv::sarn::collision::terrainBase) != nullptr;
    }

    DebugRecorder debug;
    kelv::sarn::geom::HeightMap map;
    kelv::sarn::SmartPtr<kelv::sarn::collision::PatchTerrainTemplate> tmpl =
        kelv::sarn::SmartPtr<kelv::sarn::collision::PatchTerrainTemplate>::adopt(
            new kelv::sarn::collision::PatchTerrainTemplate);
    kelv::sarn::SmartPtr<kelv::sarn::geom::IGeometry> terrain;

private:
    kelv::sarn::io::IFileManager* m_previousFiles;
    kelv::sarn::SmartPtr<MemDisk> m_disk;
    kelv::sarn::SmartPtr<kelv::sarn::io::FileManager> m_manager;
};

} // namespace vhtest
