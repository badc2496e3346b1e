/*
 * Checks SimpleCollisionMesh as a loaded box and as a ramp built in code. meshFrom turns block
 * bytes into a mesh, and run sends a start and a movement through getDistanceToGeometry,
 * collecting the outputs in a Query whose fields begin at 7 to show what was left alone. The box
 * tests cover hits, misses and refused blocks; the last test builds a mesh, saves it, loads it
 * again and compares the answers of both.
 */
#include "collision/SimpleCollisionMesh.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/ScaledQuery.h"
#include "support/BoxMesh.h"
#include "support/ByteStream.h"
#include "support/DebugRecorder.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using collision::SimpleCollisionMesh;

const float c_lo[3] = {-2, -2, -3};
const float c_hi[3] = {2, 2, 3};

// Returns the mesh even when loading failed, so that a caller can check what a refused block left
// in it; success is reported only through loaded.
SmartPtr<SimpleCollisionMesh> meshFrom(const std::string& block, bool* loaded = nullptr)
{
    auto mesh = SmartPtr<SimpleCollisionMesh>::adopt(new SimpleCollisionMesh);
    auto stream = byteStream(block);
    const bool ok = mesh->load(stream.get());
    if (loaded)
        *loaded = ok;
    return mesh;
}

struct Query {
    Vec3 normal{7, 7, 7}, point{7, 7, 7};
    float approach = 7, penetration = 7, distance = 7;
    bool hit = false;
};

// The material works both ways: a hit overwrites it with that of the face, and 0 on entry makes
// the query pass over faces of material 90. Null does neither.
Query run(SimpleCollisionMesh& mesh, const Mat4& m, const Vec3& start, const Vec3& movement, int* material,
          bool twoSided = false)
{
    Query q;
    q.hit = mesh.getDistanceToGeometry(twoSided, m, start, movement, q.normal, q.point, q.approach, q.penetration,
                                       q.distance, material);
    return q;
}

TEST(SimpleCollisionMesh, ABoxAnswersHitsInWorldUnitsUnderItsTransformationAndScale)
{
    bool loaded = false;
    auto box = meshFrom(writeSimpleMeshBlock(boxMeshBlock(c_lo, c_hi)), &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(box->getVertexCount(), 8u);
    EXPECT_EQ(box->getFaceCount(), 12u);
    EXPECT_EQ(box->getBoundingBox().m_min, Vec3(-2, -2, -3));
    EXPECT_EQ(box->getBoundingBox().m_max, Vec3(2, 2, 3));

    int material = -1;
    Query q = run(*box, Mat4(), {10, 0, 0}, {-20, 0, 0}, &material);
    ASSERT_TRUE(q.hit);
    EXPECT_EQ(q.point, Vec3(2, 0, 0));
    EXPECT_EQ(q.normal, Vec3(1, 0, 0));
    // The movement ends at x = -10, 12 units past the side at x = 2, so the depth is -12.
    EXPECT_FLOAT_EQ(q.distance, -12);
    EXPECT_FLOAT_EQ(q.penetration, -12);
    EXPECT_EQ(q.approach, 7); // this mesh leaves it
    EXPECT_EQ(material, 1);

    // Turned a quarter about y and moved: local x points along world -z.
    const Mat4 turned({0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {100, 0, 0, 1});
    // Local (x, y, z) lands at (100 + z, y, -x), so this path runs from local x = 10 to -10 and
    // enters through the +x side at world z = -2.
    q = run(*box, turned, {100, 0, -10}, {0, 0, 20}, nullptr);
    ASSERT_TRUE(q.hit);
    EXPECT_EQ(q.point, Vec3(100, 0, -2));
    EXPECT_EQ(q.normal, Vec3(0, 0, -1));

    // At scale (2, 1, 1) the +x side stands at world x = 4; depths stay local.
    geom::g_scaled = true;
    geom::g_scale = Vec3(2, 1, 1);
    // Divided by the scale, the path runs from local x = 5 to -5. It meets the side at 2 with 7
    // units left, hence -7, while the point and normal are multiplied back by 2.
    q = run(*box, Mat4(), {10, 0, 0}, {-20, 0, 0}, nullptr);
    // Reset before the assertion, which leaves the function on failure: the scale is global and
    // would otherwise carry over into later tests.
    geom::g_scaled = false;
    geom::g_scale = Vec3();
    ASSERT_TRUE(q.hit);
    EXPECT_EQ(q.point, Vec3(4, 0, 0));
    EXPECT_EQ(q.normal, Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(q.distance, -7);
}

TEST(SimpleCollisionMesh, MissesBySideByFacesAndByMaterial)
{
    auto box = meshFrom(writeSimpleMeshBlock(boxMeshBlock(c_lo, c_hi)));
    struct Case {
        const char* what;
        Vec3 start, movement;
        int material; // -2 for no material argument
        bool hit;
        float distance;
        int materialAfter;
    };
    // A path that misses the bounding box leaves the distance at 7, while one that meets the box
    // but no face sets it to 1.0e9. Ending exactly on a side counts as a hit of depth 0. Onto -z,
    // the path ends at z = 10, 13 units past the side at -3.
    const Case cases[] = {
        {"beside the box: outputs untouched", {10, 10, 0}, {0, 0, 1}, -2, false, 7, -2},
        {"ending on a side", {3, 0, 0}, {-1, 0, 0}, -2, true, 0, -2},
        {"inside, crossing no side", {0, 0, 0}, {1, 0, 0}, -2, false, 1.0e9f, -2},
        {"no movement", {0, 0, 0}, {0, 0, 0}, -2, false, 1.0e9f, -2},
        {"onto the top asking to skip 90", {0, 10, 0}, {0, -20, 0}, 0, false, 1.0e9f, 0},
        {"onto the top without a material", {0, 10, 0}, {0, -20, 0}, -2, true, -12, -2},
        {"onto the top with material 5", {0, 10, 0}, {0, -20, 0}, 5, true, -12, 90},
        {"onto -z skipping 90", {0, 0, -10}, {0, 0, 20}, 0, true, -13, 6},
    };
    for (const Case& c : cases) {
        int material = c.material;
        const Query q = run(*box, Mat4(), c.start, c.movement, c.material == -2 ? nullptr : &material);
        EXPECT_EQ(q.hit, c.hit) << c.what;
        EXPECT_FLOAT_EQ(q.distance, c.distance) << c.what;
        EXPECT_EQ(material, c.materialAfter) << c.what;
        if (!c.hit) {
            EXPECT_EQ(q.point, Vec3(7, 7, 7)) << c.what;
        }
    }
}

TEST(SimpleCollisionMesh, BlocksThatBreakTheirCountsOrIndexesAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(SimpleMeshBlock&);
    };
    // The box has 8 vertices and 12 faces, so index 8 and face 12 are the first ones out of range.
    const Case cases[] = {
        {"version 4", [](SimpleMeshBlock& m) { m.version = 4; }},
        {"version 6", [](SimpleMeshBlock& m) { m.version = 6; }},
        {"a face's vertex beyond the vertices", [](SimpleMeshBlock& m) { m.faces[3].v2 = 8; }},
        {"a tree face's vertex beyond the vertices", [](SimpleMeshBlock& m) { m.tree.faces[5].vertex[1] = 8; }},
        {"a tree face beyond the faces", [](SimpleMeshBlock& m) { m.tree.nodes[0].faces[0] = 12; }},
    };
    for (const Case& c : cases) {
        SimpleMeshBlock block = boxMeshBlock(c_lo, c_hi);
        c.spoil(block);
        // Starts as true, so that the false checked below can only come from the load.
        bool loaded = true;
        auto mesh = meshFrom(writeSimpleMeshBlock(block), &loaded);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(mesh->getVertexCount(), 0u) << c.what;
    }
    const std::string sound = writeSimpleMeshBlock(boxMeshBlock(c_lo, c_hi));
    for (std::size_t cut = 0; cut < sound.size(); ++cut) {
        bool loaded = true;
        meshFrom(sound.substr(0, cut), &loaded);
        EXPECT_FALSE(loaded) << cut;
    }
    ByteWriter huge;
    // Version 5 is the accepted one, so the refusal is due to the vertex count, which has no data
    // behind it.
    huge.u32(5).u32(0xFFFFFFFF);
    bool loaded = true;
    meshFrom(huge.str(), &loaded);
    EXPECT_FALSE(loaded);
}

TEST(SimpleCollisionMesh, CreationGivesMaterialsBoxAndTreeThatSaveAndLoadAlike)
{
    DebugRecorder debug;
    auto made = SmartPtr<SimpleCollisionMesh>::adopt(new SimpleCollisionMesh);
    made->beginCreation();
    // A ramp of 40 strips between y = 5 and y = 10, facing up.
    for (int i = 0; i <= 40; ++i) {
        const float x = static_cast<float>(i);
        made->addVertex({x, 5 + x / 8, 0});
        made->addVertex({x, 5 + x / 8, 4});
    }
    for (std::uint32_t i = 0; i < 40; ++i) {
        // The corners run against the facing: for this face (p1 - p0) x (p2 - p0) is (0.5, -4, 0),
        // which points down, yet one-sided queries from above hit it.
        made->addFace(2 * i, 2 * i + 2, 2 * i + 3, 3);
        made->addFace(2 * i, 2 * i + 3, 2 * i + 1, 7);
    }
    made->endCreation();
    EXPECT_TRUE(debug.records().empty());
    EXPECT_EQ(made->getBoundingBox().m_min, Vec3(0, 0, 0)); // the box holds the origin
    EXPECT_EQ(made->getBoundingBox().m_max, Vec3(40, 10, 4));
    EXPECT_EQ(made->getVertices()[0].material, 7);  // the later face's
    EXPECT_EQ(made->getVertices()[2].material, 7);
    EXPECT_EQ(made->getVertices()[80].material, 3); // only the first face of the last strip uses it
    EXPECT_GT(made->getBsp().getNodeCount(), 0u);

    auto stream = byteStream("");
    ASSERT_TRUE(made->save(stream.get()));
    bool loaded = false;
    auto again = meshFrom(streamBytes(*stream), &loaded);
    ASSERT_TRUE(loaded);
    for (int i = 0; i < 40; ++i) {
        // Falling 30 units shifts x by 0.1, and the ramp is met within the first half of the fall,
        // so probe i stays on strip i.
        const Vec3 start(static_cast<float>(i) + 0.3f, 20, 1.5f + static_cast<float>(i % 3) * 0.4f);
        int m1 = 1, m2 = 1;
        const Query a = run(*made, Mat4(), start, {0.1f, -30, 0}, &m1);
        const Query b = run(*again, Mat4(), start, {0.1f, -30, 0}, &m2);
        ASSERT_TRUE(a.hit) << i;
        EXPECT_EQ(b.hit, a.hit) << i;
        EXPECT_EQ(b.point, a.point) << i;
        EXPECT_EQ(m2, m1) << i;
        EXPECT_NEAR(a.point.y, 5 + a.point.x / 8, 1e-4f) << i;
    }

    // A mesh of no extent keeps its faces in the root and says so.
    auto flat = SmartPtr<SimpleCollisionMesh>::adopt(new SimpleCollisionMesh);
    // Must be the origin: the box takes in the origin as well, so any other point would give it an
    // extent.
    flat->addVertex({0, 0, 0});
    flat->addFace(0, 0, 0, 1);
    flat->endCreation();
    EXPECT_TRUE(debug.contains(c_DTError, "Bounding box is zero for collisionmesh"));
}

} // namespace
} // namespace vhtest
