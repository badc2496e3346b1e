/*
 * Exercises the grid collision mesh from its parts up to whole queries: the cell walk and the
 * segment clipper alone, then meshes built as blocks, written into a mesh file and read back by
 * StandardMeshFile. Query results are compared with hand-computed hits on a flat floor and on
 * upright walls. The later tests turn to the block format: broken or shortened blocks are refused,
 * and a loaded block is saved back byte for byte. Meshes loaded through the fixture belong to its
 * file object, and the tests hold a borrowed pointer to them.
 */
#include "collision/GridCollisionMesh.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "collision/Bresenham.h"
#include "collision/CohenSutherland.h"
#include "geometry/GeometryIds.h"
#include "geometry/StandardMeshFile.h"
#include "support/ByteStream.h"
#include "support/CollisionClasses.h"
#include "support/DebugRecorder.h"
#include "support/MeshFileWriter.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using collision::GridCollisionMesh;
using geom::StandardMeshFile;

TEST(GridCellWalk, VisitsEveryCellTheLineTouchesInOrder)
{
    using Cells = std::vector<std::pair<std::int64_t, std::int64_t>>;
    struct Case {
        std::int64_t x0, z0, x1, z1;
        Cells cells;
    };
    // The expected cells are those of a line between cell centres. From (0, 0) to (1, 3) that is
    // (0.5, 0.5) to (1.5, 3.5): it crosses x = 1 at z = 2, exactly a corner, so (0, 2) and (1, 1)
    // are both visited between (0, 1) and (1, 2).
    const Case cases[] = {
        {0, 0, 2, 1, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        // Through a corner: both side cells, the one across x first.
        {0, 0, 1, 1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {3, 3, 3, 3, {{3, 3}}},
        {2, 1, 0, 0, {{2, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}}}, // through the corner at (1, 2)
        {4, 0, 0, 0, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        Cells seen;
        // step() comes before the first read and also yields the start cell, which is why a walk
        // from (3, 3) to (3, 3) still sees one cell.
        for (collision::Bresenham walk(c.x0, c.z0, c.x1, c.z1); walk.step();)
            seen.emplace_back(walk.x(), walk.z());
        EXPECT_EQ(seen, c.cells) << c.x0 << "," << c.z0 << " to " << c.x1 << "," << c.z1;
    }
}

TEST(GridClipper, KeepsThePartOfASegmentInsideTheRectangle)
{
    // The bounds are minimum and maximum x, then minimum and maximum z; height plays no part in
    // the clipping.
    const collision::CohenSutherland clip(0, 8, 0, 4);
    struct Case {
        Vec3 start, movement;
        bool kept;
        Vec3 clippedStart, clippedMovement;
    };
    // The start moves to the entry point and the movement shrinks to the part left inside. For the
    // row from (-1, 5) to (2, 2) in x and z, the border z = 4 is reached after a third of the way,
    // at x = 0, which leaves a movement of (2, -2). Touching the rectangle in a single point
    // counts as kept, with a zero movement.
    const Case cases[] = {
        {{-2, 1, 2}, {12, 0, 0}, true, {0, 1, 2}, {8, 0, 0}},
        {{4, 5, -2}, {0, 0, 8}, true, {4, 5, 0}, {0, 0, 4}},
        {{1, 0, 1}, {2, 0, 1}, true, {1, 0, 1}, {2, 0, 1}},
        {{-1, 0, 5}, {3, 0, -3}, true, {0, 0, 4}, {2, 0, -2}}, // through the corner
        {{0, 0, 4}, {8, 0, 0}, true, {0, 0, 4}, {8, 0, 0}},   // along the border
        {{-4, 0, 1}, {2, 0, 2}, false, {-4, 0, 1}, {2, 0, 2}},
        {{-1, 0, 3.5f}, {3, 0, 3}, false, {-1, 0, 3.5f}, {3, 0, 3}}, // passes the corner outside
        {{-1, 0, 3}, {3, 0, 3}, true, {0, 0, 4}, {0, 0, 0}},          // touches the corner
    };
    for (const Case& c : cases) {
        Vec3 start = c.start, movement = c.movement;
        EXPECT_EQ(clip.clipPosDir(start, movement), c.kept) << c.start.x << "," << c.start.z;
        // Rejected rows repeat their input as the expected output: clipPosDir must leave both
        // arguments alone when it returns false.
        EXPECT_EQ(start, c.clippedStart) << c.start.x << "," << c.start.z;
        EXPECT_EQ(movement, c.clippedMovement) << c.start.x << "," << c.start.z;
    }
}

// Over the square (0, 0) to (8, 8): 2 x 2 coarse cells of 4 units with a
// leaf each, 4 x 4 fine cells of 1 unit in every leaf.
GridTriangle floorTriangle(bool second, std::uint8_t material)
{
    // The diagonal x + z = 8 parts the two halves. The corner order decides which side can be hit:
    // the second edge crossed with the first, (0, 0, 8) x (8, 0, 0) = (0, 64, 0), points up.
    // Swapping two corners would turn the floor over, and segments from above would pass through
    // it.
    return second ? GridTriangle{{{8, 0, 0}, {8, 0, 8}, {0, 0, 8}}, material}
                  : GridTriangle{{{0, 0, 0}, {8, 0, 0}, {0, 0, 8}}, material};
}

// A wall in the plane x = at facing -x, full height 4 along its z0 edge.
GridTriangle wall(float at, float z0, float z1, std::uint8_t material)
{
    // The top edge falls from 4 at z0 to 0 at z1, so what a segment meets depends on its z:
    // wall(3, 0, 4) is 3.5 high at z = 0.5, enough for the segments at y = 1.
    return {{{at, 0, z0}, {at, 4, z0}, {at, 0, z1}}, material};
}

// Holds one mesh file at a time and turns a block into a collider that can be queried. Tests that
// need a mesh without the file around it create a GridCollisionMesh themselves.
class GridCollisionMeshTest : public ::testing::Test {
protected:
    // Through the mesh-file loader, as a level's mesh meets it.
    geom::IVectorCollider* load(const GridMeshBlock& block)
    {
        MeshFileContent content;
        content.collision = {CollisionEntry{geom::CID_GridCollisionMesh, writeGridMeshBlock(block)}};
        auto stream = byteStream(writeMeshFile(content));
        // A refused collision block makes the whole file fail to load, so a null result here is
        // how the tests of broken blocks see the refusal.
        if (file.load(stream.get(), "grid.sm") != StandardMeshFile::Result::Loaded)
            return nullptr;
        return file.getColliders().at(0).get();
    }

    // The 7s and the -1 are marks that no expected answer uses, so a miss that writes to its
    // outputs shows up in a comparison.
    struct Query {
        Vec3 normal{7, 7, 7}, point{7, 7, 7};
        float approach = 7, penetration = 7, distance = 7;
        int material = -1;
        bool hit = false;
    };
    static Query run(geom::IVectorCollider& mesh, const Vec3& start, const Vec3& movement, const Mat4& m = Mat4())
    {
        Query q;
        q.hit = mesh.getDistanceToGeometry(true, m, start, movement, q.normal, q.point, q.approach, q.penetration,
                                           q.distance, &q.material);
        return q;
    }

    DebugRecorder debug;
    CollisionClasses registry;
    // Stands after registry because its initializer uses registry.classes(); members are built in
    // this order and destroyed in reverse, so the classes outlive the file that uses them.
    StandardMeshFile file{registry.classes()};
};

TEST_F(GridCollisionMeshTest, TheFloorAnswersSegmentsUnderTheTranslationAlone)
{
    geom::IVectorCollider* floor = load(gridMeshOver({floorTriangle(false, 3), floorTriangle(true, 4)}, 0, 8, 2, 4));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(file.getCollisionMeshes().at(0), nullptr); // it does not hand out its triangles

    Query q = run(*floor, {1, 5, 1}, {0, -10, 0});
    ASSERT_TRUE(q.hit);
    EXPECT_EQ(q.point, Vec3(1, 0, 1));
    EXPECT_EQ(q.normal, Vec3(0, 1, 0));
    // The approach is the movement along the normal: (0, -10, 0) against (0, 1, 0) gives -10. The
    // segment ends at y = -5, which is 5 below the plane, and both values below report that as -5.
    EXPECT_FLOAT_EQ(q.approach, -10);
    EXPECT_FLOAT_EQ(q.penetration, -5);
    EXPECT_FLOAT_EQ(q.distance, -5);
    EXPECT_EQ(q.material, 3);
    // x + z = 14 lies beyond the diagonal, so the second triangle and its material answer.
    EXPECT_EQ(run(*floor, {7, 5, 7}, {0, -10, 0}).material, 4);

    // Turned a quarter and moved: the turn is ignored, the translation is not.
    const Mat4 turned({0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {100, 0, 50, 1});
    // Less the translation, the start is (1, 5, 1), the first query again. Taken back through the
    // turn as well, it would be (-1, 5, 1), outside the square, and the segment would miss.
    q = run(*floor, {101, 5, 51}, {0, -10, 0}, turned);
    ASSERT_TRUE(q.hit);
    EXPECT_EQ(q.point, Vec3(101, 0, 51));
    EXPECT_EQ(q.normal, Vec3(0, 1, 0));

    struct Case {
        const char* what;
        Vec3 start, movement;
        bool hit;
    };
    // For vertical segments the covered square includes its minimum borders but not its maximum
    // ones. The sloping row reaches y = 0 halfway, at (4, 0, 4), a point on the diagonal shared by
    // both triangles, and the table asks just whether there is a hit, not which triangle gives it.
    const Case cases[] = {
        {"down on the minimum corner", {0, 5, 0}, {0, -10, 0}, true},
        {"down on the maximum x: outside the last leaf", {8, 5, 1}, {0, -10, 0}, false},
        {"down on the maximum z", {1, 5, 8}, {0, -10, 0}, false},
        {"down half a unit beyond the minimum: cell 0, outside its leaf", {-0.5f, 5, 1}, {0, -10, 0}, false},
        {"down far beyond the grid", {-500, 5, 900}, {0, -10, 0}, false},
        {"up through the floor: its back", {1, -5, 1}, {0, 10, 0}, false},
        {"sloping down across three leaves", {1, 5, 1}, {6, -10, 6}, true},
        {"stopping short of the floor", {1, 5, 1}, {0, -4, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(*floor, c.start, c.movement).hit, c.hit) << c.what;

    // A sideways segment wholly beside the rectangle writes nothing.
    q = run(*floor, {-5, 5, -5}, {0, -10, 20});
    EXPECT_FALSE(q.hit);
    EXPECT_EQ(q.point, Vec3(7, 7, 7));
    EXPECT_EQ(q.normal, Vec3(7, 7, 7));
    EXPECT_EQ(q.distance, 7);
}

TEST_F(GridCollisionMeshTest, TheFirstTriangleInCellOrderWinsAlongBordersToo)
{
    // Listed out of place order: triangles 0 and 1 are walls at x = 6 and
    // x = 3; 2 and 3 share the fine cell from x = 2 to 3 beyond z = 4, the
    // farther first. 4 ends at the coarse border z = 4 from below; 5 begins
    // at the fine border z = 2.
    geom::IVectorCollider* walls = load(gridMeshOver({wall(6, 0, 4, 10), wall(3, 0, 4, 11), wall(2.6f, 4, 8, 12),
                                                      wall(2.2f, 4, 8, 13), {{{5, 0, 0}, {5, 4, 4}, {5, 0, 4}}, 14},
                                                      wall(1.5f, 2, 4, 15)},
                                                     0, 8, 2, 4));
    ASSERT_NE(walls, nullptr);
    struct Case {
        const char* what;
        Vec3 start, movement;
        int material;
        Vec3 point;
    };
    // Cells are searched along the segment, but inside one cell the list order decides. In the
    // second row the walls at 2.2 and 2.6 share a cell and the farther one answers because it is
    // listed first, so a hit is not promised to be the nearest triangle. The two border rows check
    // that a triangle which merely ends or begins on a border is still found by a segment running
    // along it.
    const Case cases[] = {
        {"across both walls: the nearer cell's", {0.5f, 1, 0.5f}, {7, 0, 0}, 11, {3, 1, 0.5f}},
        {"one cell, two walls: the first listed", {1.6f, 1, 4.5f}, {1.3f, 0, 0}, 12, {2.6f, 1, 4.5f}},
        {"along the coarse border", {4.5f, 1, 4}, {3, 0, 0}, 14, {5, 1, 4}},
        {"along the fine border", {0.5f, 1, 2}, {1.5f, 0, 0}, 15, {1.5f, 1, 2}},
    };
    for (const Case& c : cases) {
        const Query q = run(*walls, c.start, c.movement);
        ASSERT_TRUE(q.hit) << c.what;
        EXPECT_EQ(q.material, c.material) << c.what;
        EXPECT_EQ(q.point, c.point) << c.what;
        EXPECT_EQ(q.normal, Vec3(-1, 0, 0)) << c.what;
        EXPECT_FLOAT_EQ(q.approach, -c.movement.x) << c.what;
    }
    // From behind, every wall is passed.
    EXPECT_FALSE(run(*walls, {7.5f, 1, 0.5f}, {-7, 0, 0}).hit);
}

TEST_F(GridCollisionMeshTest, PhongBlendsTheVertexNormalsOfTheHitPoint)
{
    GridMeshBlock block = gridMeshOver({floorTriangle(false, 3), floorTriangle(true, 4)}, 0, 8, 2, 4);
    // One axis per corner, so that each component of the blended normal shows the weight of one
    // corner.
    block.normals[0] = {1, 0, 0};
    block.normals[1] = {0, 1, 0};
    block.normals[2] = {0, 0, 1};
    geom::IVectorCollider* floor = load(block);
    ASSERT_NE(floor, nullptr);
    auto* grid = static_cast<collision::IGridCollisionMesh*>(floor->queryInterface(collision::IID_IGridCollisionMesh));
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->getUsePhongInterpolation());
    // With the interpolation off, the face normal is returned even though the vertex normals now
    // differ from it.
    EXPECT_EQ(run(*floor, {2, 5, 4}, {0, -10, 0}).normal, Vec3(0, 1, 0));

    grid->setUsePhongInterpolation(true);
    // (2, 0, 4) lies a quarter along the second corner's edge and half along the third's.
    const Query q = run(*floor, {2, 5, 4}, {0, -10, 0});
    ASSERT_TRUE(q.hit);
    // The corners (0, 0, 0), (8, 0, 0) and (0, 0, 8) weigh 0.25, 0.25 and 0.5 at this point. That
    // vector is about 0.612 long, so k is about 1.633 scales it to unit length. The approach
    // follows the blended normal too: -10 * 0.25 * k is about -4.08, not the -10 of the face
    // normal.
    const float k = 1.0f / std::sqrt(0.25f * 0.25f * 2 + 0.5f * 0.5f);
    EXPECT_NEAR(q.normal.x, 0.25f * k, 1e-5f);
    EXPECT_NEAR(q.normal.y, 0.25f * k, 1e-5f);
    EXPECT_NEAR(q.normal.z, 0.5f * k, 1e-5f);
    EXPECT_NEAR(q.approach, -10 * 0.25f * k, 1e-4f);
}

TEST_F(GridCollisionMeshTest, BlocksWhoseTablesDoNotFitAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(GridMeshBlock&);
    };
    // Each row breaks one rule of a block that is otherwise sound. Indexes are set to the first
    // value out of range: the grid has leaves 0 to 3, so 4 is refused, and triangles 0 and 1, so 2
    // is refused. The rows that overwrite the last entry of a list take away its end mark, without
    // which a run would be read past the list.
    const Case cases[] = {
        {"version 1", [](GridMeshBlock& m) { m.version = 1; }},
        {"version 3", [](GridMeshBlock& m) { m.version = 3; }},
        {"no x extent", [](GridMeshBlock& m) { m.max[0] = m.min[0]; }},
        {"a negative z extent", [](GridMeshBlock& m) { m.max[1] = -1; }},
        {"an endless extent", [](GridMeshBlock& m) { m.max[0] = std::numeric_limits<float>::infinity(); }},
        {"a cell table short of N x N", [](GridMeshBlock& m) { m.cells.pop_back(); }},
        {"a side whose square wraps to 0 in 32 bits",
         [](GridMeshBlock& m) {
             // 0x10000 times 0x10000 is 2^32, which is 0 in 32 bits. The table is emptied to agree
             // with that wrapped count, so the refusal needs a product taken in a wider type or a
             // limit on the side.
             m.side = 0x10000;
             m.cells.clear();
         }},
        {"a run beyond the leaf list", [](GridMeshBlock& m) { m.cells[3] = static_cast<std::uint32_t>(m.leafList.size()); }},
        {"a run without its end", [](GridMeshBlock& m) { m.leafList.back() = 0; }},
        {"a leaf beyond the leaves", [](GridMeshBlock& m) { m.leafList[2] = 4; }},
        {"a corner beyond the positions", [](GridMeshBlock& m) { m.positionIndexes[4] = 6; }},
        {"a triangle cut short", [](GridMeshBlock& m) { m.positionIndexes.pop_back(); }},
        {"a normal beyond the normals", [](GridMeshBlock& m) { m.normalIndexes[5] = 6; }},
        {"fewer normal indexes than corners", [](GridMeshBlock& m) { m.normalIndexes.pop_back(); }},
        {"a material short", [](GridMeshBlock& m) { m.materials.pop_back(); }},
        {"a face normal too many", [](GridMeshBlock& m) { m.faceNormals.push_back({0, 1, 0}); }},
        {"a fine table short of n x n", [](GridMeshBlock& m) { m.leaves[1].cells.pop_back(); }},
        {"a fine run beyond its list",
         [](GridMeshBlock& m) { m.leaves[2].cells[0] = static_cast<std::uint32_t>(m.leaves[2].shortTriangles.size()); }},
        {"a fine run without its end", [](GridMeshBlock& m) { m.leaves[3].shortTriangles.back() = 1; }},
        {"a triangle beyond the triangles", [](GridMeshBlock& m) { m.leaves[0].shortTriangles[0] = 2; }},
        {"a 32-bit list read with a triangle beyond",
         [](GridMeshBlock& m) {
             m.leaves[0].shortList = false;
             // 0xFFFFFFFF ends a run in the 32-bit lists. The run itself is well formed and the 16
             // cells all start at 0, which leaves the triangle index 2 as the reason for refusal.
             m.leaves[0].longTriangles = {2, 0xFFFFFFFF};
             m.leaves[0].cells.assign(16, 0);
         }},
    };
    const GridMeshBlock sound = gridMeshOver({floorTriangle(false, 3), floorTriangle(true, 4)}, 0, 8, 2, 4);
    // Proves that the unspoiled block loads; otherwise the refusals below would say nothing about
    // the rows.
    ASSERT_NE(load(sound), nullptr);
    for (const Case& c : cases) {
        GridMeshBlock block = sound;
        c.spoil(block);
        debug.clear();
        EXPECT_EQ(load(block), nullptr) << c.what;
        EXPECT_TRUE(debug.contains(c_DTWarning, "is broken")) << c.what;
    }
    const std::string bytes = writeGridMeshBlock(sound);
    // Cuts at every length from 0 to one byte short of the whole, so running out of data has to be
    // noticed in whichever field or table it happens.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        auto mesh = SmartPtr<GridCollisionMesh>::adopt(new GridCollisionMesh);
        auto stream = byteStream(bytes.substr(0, cut));
        EXPECT_FALSE(mesh->load(stream.get())) << cut;
    }
    ByteWriter huge;
    // 28 bytes that end with two very large numbers and no data behind them. The load has to
    // return false rather than prepare for the sizes they announce.
    huge.u32(2).f32(0).f32(0).f32(8).f32(8).u32(0xFFFF).u32(0xFFFFFFFF);
    auto mesh = SmartPtr<GridCollisionMesh>::adopt(new GridCollisionMesh);
    auto stream = byteStream(huge.str());
    EXPECT_FALSE(mesh->load(stream.get()));
}

TEST_F(GridCollisionMeshTest, SavingWritesTheBlockItRead)
{
    // Both widths of the triangle lists are run, since a mesh that changed the width on loading
    // would answer queries alike but save different bytes. The extent of 16 over 3 coarse cells
    // also gives cell sizes that are not whole numbers.
    for (bool shortLists : {true, false}) {
        const std::string bytes = writeGridMeshBlock(
            gridMeshOver({floorTriangle(false, 3), wall(3, 0, 4, 11), floorTriangle(true, 4)}, -4, 12, 3, 2, shortLists));
        auto mesh = SmartPtr<GridCollisionMesh>::adopt(new GridCollisionMesh);
        auto in = byteStream(bytes);
        ASSERT_TRUE(mesh->load(in.get()));
        auto out = byteStream("");
        ASSERT_TRUE(mesh->save(out.get()));
        EXPECT_EQ(streamBytes(*out), bytes);
        Vec3 normal, point;
        float approach = 0, penetration = 0, distance = 0;
        // The mesh is queried after saving, to show that save leaves it usable. The wall is 3 high
        // at z = 1, so the segment at y = 1 meets it at x = 3; the material pointer may be null.
        EXPECT_TRUE(mesh->getDistanceToGeometry(false, Mat4(), {1, 1, 1}, {4, 0, 0}, normal, point, approach,
                                                penetration, distance, nullptr));
        EXPECT_EQ(point, Vec3(3, 1, 1));
    }
}

} // namespace
} // namespace vhtest
