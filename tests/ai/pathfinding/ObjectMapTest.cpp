// Object maps: grids sized by a mesh's box, cut outlines, the three files
// and damaged raw files, and the tool that writes a cell map of the world.
#include "ai/pathfinding/ObjectMap.h"

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "support/DebugRecorder.h"
#include "support/FakeMesh.h"
#include "support/PathMapGrid.h"
#include "support/PathMapWorld.h"
#include "support/TempFileManager.h"
#include "world/ObjectManager.h"

namespace vhtest {
namespace {

using kelv::sarn::Vec3;
using kelv::vh::ai::ObjectMap;

TEST(ObjectMapTest, TheGridCoversTheMeshsBox)
{
    GridSizeScope grid(8, 8);
    FakeCollisionMesh point;
    // A triangle whose three corners coincide has a box without extent. It still needs one cell,
    // because a side has one cell more than its whole units of extent.
    point.vertices.assign(3, {Vec3(4, 5, 6), 0, 0});
    ObjectMap map("m");
    ASSERT_TRUE(map.initMap(&point));
    EXPECT_EQ(map.getGridSizeX(), 1);
    EXPECT_EQ(map.getGridSizeZ(), 1);
    FakeCollisionMesh empty;
    // A failed initMap does not keep the earlier 1 x 1 grid: the size drops to 0.
    EXPECT_FALSE(map.initMap(&empty));
    EXPECT_EQ(map.getGridSizeX(), 0);
    // A million units a side would need about 10^12 cells, far above the limit of 2^24 =
    // 16,777,216, so the size has to be refused before memory is taken for it.
    FakeCollisionMesh huge = FakeCollisionMesh::box(Vec3(0, 0, 0), Vec3(1e6f, 1, 1e6f));
    EXPECT_FALSE(map.initMap(&huge)) << "more than 2^24 cells";
}

TEST(ObjectMapTest, AMeshCutAtItsHeightsLeavesItsOutline)
{
    GridSizeScope grid(8, 8);
    FakeCollisionMesh box = FakeCollisionMesh::box(Vec3(10, 3, 20), Vec3(19, 6, 24));
    auto* geometry = new FakeMesh;
    geometry->shape = static_cast<kelv::sarn::collision::ICollisionMesh*>(&box);
    ObjectMap map("m");
    // The box stands between y 3 and 6, so as world heights 0.5 and 1.5 would both pass below it.
    // The rim expected further down shows that they do not count from world zero.
    const float heights[2] = {0.5f, 1.5f};
    map.createAndRender(geometry, heights, 2, 0.0f, nullptr);
    geometry->release();
    // The box spans 9 units in x and 4 in z, which makes 10 and 5 cells, both border cells
    // included.
    ASSERT_EQ(map.getGridSizeX(), 10);
    ASSERT_EQ(map.getGridSizeZ(), 5);
    int crossed = 0;
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 10; ++x)
            crossed += map.at(x, z) == 192 ? 1 : 0;
    // Two full rows of 10 and two columns of the 3 rows between them make 26, so the corners count
    // once.
    EXPECT_EQ(crossed, 2 * 10 + 2 * 3) << "the rim of the 10 x 5 grid";
    EXPECT_EQ(map.at(4, 2), 0);
    // The grid starts at the box's low corner, so cell x 0 stands for world x 10.
    EXPECT_EQ(map.getGridOrigin().x, 10.0f);
}

TEST(ObjectMapTest, FilesWriteTheGridAndRefuseDamage)
{
    GridSizeScope grid(8, 8);
    TempFileManager files;
    FakeCollisionMesh wide = FakeCollisionMesh::box(Vec3(0, 0, 0), Vec3(99, 2, 19));
    ObjectMap map("obj");
    // The 8-bit file has no head: it is exactly 100 * 20 bytes of cells. Its size can only be
    // checked against a grid the map already has, which is why the copy below loads the raw file
    // first.
    EXPECT_FALSE(map.load8BitRawFile("")) << "no grid yet";
    ASSERT_TRUE(map.initMap(&wide));
    map.plot(3, 4);
    ASSERT_TRUE(map.saveRawFile(""));
    ASSERT_TRUE(map.save8BitRawFile(""));
    const std::string name = "other";
    ASSERT_TRUE(map.save8BitPow2RawFile("", &name));
    const std::string pow2 = files.folder().read("other8bitpow2.raw");
    // Both sides grow to 128, the next power of two above the longer side of 100, so the image is
    // square even though the grid has 20 rows.
    ASSERT_EQ(pow2.size(), 128u * 128u);
    // Cells are stored row by row, so cell (3,4) is at 4 * 128 + 3 = 515, with the widened row
    // length as the stride.
    EXPECT_EQ(static_cast<unsigned char>(pow2[4 * 128 + 3]), 192);
    EXPECT_EQ(pow2.find_first_not_of('\0', 20 * 128), std::string::npos) << "108 zero rows after the 20";
    EXPECT_EQ(files.folder().read("obj8bit.raw").size(), 100u * 20u);

    ObjectMap copy("obj");
    ASSERT_TRUE(copy.loadRawFile(""));
    EXPECT_EQ(copy.rawFileBytes(), map.rawFileBytes());
    ASSERT_TRUE(copy.load8BitRawFile(""));

    const std::string good = files.folder().read("obj.raw");
    // Returns a copy of the good file with one 32-bit value replaced at the given offset, lowest
    // byte first. The length stays right, so these cases get past a plain size check.
    const auto with = [&](std::size_t at, std::uint32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i)
            b[at + std::size_t(i)] = static_cast<char>(v >> (8 * i));
        return b;
    };
    for (const std::string& bad : {good.substr(0, 20), good + "x", with(0, 0), with(8, 0xFFFFFFFFu),
                                   with(0, 1u << 20), with(12, 0x7FC00000u)}) {
        ASSERT_TRUE(files.folder().write("obj.raw", bad));
        // The recorder is made anew for each damaged file, so one warning is counted per case and
        // not over the whole loop.
        DebugRecorder debug;
        EXPECT_FALSE(copy.loadRawFile(""));
        EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u);
        EXPECT_EQ(copy.getGridSizeX(), 100) << "the map keeps its grid";
    }
}

TEST(ObjectMapTest, TheToolWritesACellMapOfTheWorld)
{
    GridSizeScope grid(8, 8);
    TempFileManager files;
    FakeCollisionMesh box = FakeCollisionMesh::box(Vec3(-2, 0, -2), Vec3(2, 2, 2));
    auto* geometry = new FakeMesh;
    geometry->shape = static_cast<kelv::sarn::collision::ICollisionMesh*>(&box);
    MapObject object(&box, Vec3(50, 0, 50), 1);
    object.m_geometry = geometry;
    auto objects = kelv::sarn::SmartPtr<kelv::sarn::world::ObjectManager>::adopt(new kelv::sarn::world::ObjectManager);
    objects->addObjectToGrid(&object);
    EXPECT_TRUE(kelv::vh::ai::createObjectMap("om/", "objects", 2, objects.get()));
    // The grid has 2^8 = 256 units a side. With the argument 2 a cell covers 4 units, which leaves
    // 64 cells a side.
    EXPECT_EQ(files.folder().read("om/objects8bit.raw").size(), 64u * 64u);
    EXPECT_FALSE(files.folder().read("om/objects.raw").empty());
    geometry->release();
}

} // namespace
} // namespace vhtest
