/*
 * Exercises PortalMesh both as built in code and as read from a portal block, and checks which
 * portal a line segment crosses first. The creation tests call beginCreation, addVertex,
 * addPolygon and endCreation in that order, then read back the merged portals. The fixture tests
 * describe a block with blockOf, turn it into bytes, load these through StandardMeshFile in most
 * cases, and put segments to the loaded mesh with run. Query outputs start at marker values, so an
 * output that a miss leaves alone can be told from one it writes.
 */
#include "collision/PortalMesh.h"

#include <limits>

#include <gtest/gtest.h>

#include "geometry/GeometryIds.h"
#include "geometry/StandardMeshFile.h"
#include "support/ByteStream.h"
#include "support/CollisionClasses.h"
#include "support/DebugRecorder.h"
#include "support/MeshFileWriter.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using collision::PortalMesh;
using geom::StandardMeshFile;

// Left in the distance by a forward query that gets past the bounding box but crosses no portal; a
// backward query leaves its negative.
constexpr float c_far = std::numeric_limits<float>::max();

std::vector<Vec3> cornersOf(geom::IPortalMesh& mesh, unsigned portal)
{
    // The stray corner shows that getPortal replaces what the vector holds: if it appended, (9, 9,
    // 9) would stay in front and no comparison would match.
    std::vector<Vec3> corners{Vec3(9, 9, 9)};
    mesh.getPortal(portal, corners);
    return corners;
}

TEST(PortalMeshCreation, ConnectedFacesBecomeOneFlatConvexPortal)
{
    struct Case {
        const char* what;
        std::vector<Vec3> vertices;
        std::vector<std::vector<std::uint32_t>> polygons;
        std::vector<std::vector<Vec3>> portals;
    };
    // In the first case (4, 1, 0) and (4, 1, 2) drop to y = 0, the plane of polygon 0. The shared
    // corners at x = 2 then lie on straight edges of the hull and vanish, which leaves four
    // corners. In the second case the polygon at x = 0 is added first but becomes portal 1, so
    // portal numbers don't follow the order of addPolygon.
    const Case cases[] = {
        {"two quads sharing an edge: the hull, flattened onto the first quad's plane",
         {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {4, 1, 0}, {4, 1, 2}},
         {{0, 1, 2, 3}, {1, 4, 5, 2}},
         {{{0, 0, 2}, {4, 0, 2}, {4, 0, 0}, {0, 0, 0}}}},
        {"two quads apart: the first portal holds the edge of the smallest larger vertex",
         {{10, 0, 0}, {12, 0, 0}, {12, 0, 2}, {10, 0, 2}, {0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}},
         {{4, 5, 6, 7}, {0, 1, 2, 3}},
         {{{10, 0, 2}, {12, 0, 2}, {12, 0, 0}, {10, 0, 0}}, {{0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {0, 0, 0}}}},
        {"a corner on a straight edge is dropped",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 2}},
         {{3, 0, 1, 2}},
         {{{0, 0, 2}, {2, 0, 0}, {0, 0, 0}}}},
        {"a patch within 0.03 of its pivot gives none; the next takes number 0",
         {{0, 0, 0}, {0.01f, 0, 0}, {0.01f, 0, 0.01f}, {0, 0, 0.01f}, {5, 0, 0}, {7, 0, 0}, {7, 0, 2}, {5, 0, 2}},
         {{0, 1, 2, 3}, {4, 5, 6, 7}},
         {{{5, 0, 2}, {7, 0, 2}, {7, 0, 0}, {5, 0, 0}}}},
    };
    for (const Case& c : cases) {
        auto mesh = SmartPtr<PortalMesh>::adopt(new PortalMesh);
        mesh->beginCreation();
        for (const Vec3& v : c.vertices)
            mesh->addVertex(v);
        // addPolygon numbers the accepted polygons from 0. Its indexes refer to vertices already
        // added, so the vertices go in first.
        for (std::uint32_t i = 0; i < c.polygons.size(); ++i)
            EXPECT_EQ(mesh->addPolygon(c.polygons[i]), i) << c.what;
        mesh->endCreation();
        // Has to stop the test on a mismatch, since the loop below reads portals by number up to
        // the expected count.
        ASSERT_EQ(mesh->getPortalCount(), static_cast<int>(c.portals.size())) << c.what;
        for (unsigned p = 0; p < c.portals.size(); ++p) {
            EXPECT_EQ(cornersOf(*mesh, p), c.portals[p]) << c.what << ", portal " << p;
            EXPECT_EQ(mesh->getPortalVertexCount(p), c.portals[p].size()) << c.what;
        }
    }
}

TEST(PortalMeshCreation, APortalFacesLikeItsFirstFaceAndIsFoundFromThatSideOnly)
{
    DebugRecorder debug;
    auto mesh = SmartPtr<PortalMesh>::adopt(new PortalMesh);
    mesh->beginCreation();
    for (const Vec3& v : {Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 0, 2), Vec3(0, 0, 2)})
        mesh->addVertex(v);
    // Two corners make no face, and index 7 lies beyond the four vertices. Each refusal warns and
    // uses up no number, so the valid quad further down still becomes polygon 0.
    EXPECT_EQ(mesh->addPolygon({0, 1}), 0xFFFFFFFFu);
    EXPECT_EQ(mesh->addPolygon({0, 1, 7}), 0xFFFFFFFFu);
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 2u);
    // (p1 - p0) x (p2 - p0) of this quad points down.
    EXPECT_EQ(mesh->addPolygon({0, 1, 2, 3}), 0u);
    mesh->endCreation();
    EXPECT_EQ(mesh->getBoundingBox().m_min, Vec3(0, 0, 0));
    EXPECT_EQ(mesh->getBoundingBox().m_max, Vec3(2, 0, 2));
    u32 portal = 9;
    Vec3 normal, point;
    float distance = 0;
    ASSERT_TRUE(mesh->getFirstPortalIntersection(portal, normal, point, distance, Mat4(), {1, -1, 1.5f}, {1, 3, 1.5f},
                                                 true));
    EXPECT_EQ(portal, 0u);
    EXPECT_EQ(normal, Vec3(0, -1, 0));
    EXPECT_EQ(point, Vec3(1, 0, 1.5f));
    // The segment climbs from y = -1 to y = 3 and meets the portal at y = 0, so 3 units remain to
    // its end, reported as -3.
    EXPECT_FLOAT_EQ(distance, -3);
    // The same segment reversed runs along the normal instead of against it, which a forward query
    // doesn't count as a crossing.
    EXPECT_FALSE(mesh->getFirstPortalIntersection(portal, normal, point, distance, Mat4(), {1, 3, 1.5f},
                                                  {1, -1, 1.5f}, true));
}

// A 2 x 2 square in the plane x = at, facing -x.
std::vector<Point> square(float at, float z = 0, float y = 0)
{
    // Stored corners run against the facing: (p1 - p0) x (p2 - p0) is (0, 2, 0) x (0, 2, 2) = (4,
    // 0, 0), while a hit reports (-1, 0, 0). Polygons handed to addPolygon go the other way round,
    // with the cross product along the normal.
    return {{at, y, z}, {at, y + 2, z}, {at, y + 2, z + 2}, {at, y, z + 2}};
}

// A hexagon at height y facing up.
std::vector<Point> hexagon(float x, float y, float z)
{
    return {{x + 1, y, z}, {x + 0.5f, y, z + 0.9f}, {x - 0.5f, y, z + 0.9f},
            {x - 1, y, z}, {x - 0.5f, y, z - 0.9f}, {x + 0.5f, y, z - 0.9f}};
}

PortalBlock blockOf(std::uint32_t version, const std::vector<std::vector<Point>>& portals)
{
    PortalBlock block;
    block.version = version;
    block.portals = portals;
    // Only from version 4 on does the mesh use the tree in the block, so older versions keep the
    // default one here and the mesh builds its own.
    if (version >= 4)
        block.tree = portalFanTree(portals);
    return block;
}

// Loads portal blocks through a mesh file and queries them. The meshes returned by load and
// loadBytes are borrowed from the file member, which the next load fills again, so a test should
// finish with one mesh before it loads another.
class PortalMeshTest : public ::testing::Test {
protected:
    // Through the mesh-file loader, as a level's mesh meets it.
    PortalMesh* load(const PortalBlock& block) { return loadBytes(writePortalBlock(block)); }
    PortalMesh* loadBytes(const std::string& bytes)
    {
        MeshFileContent content;
        content.portal = CollisionEntry{geom::CID_PortalMesh, bytes};
        auto stream = byteStream(writeMeshFile(content));
        // A refused block may show as a failed load or as a file without a portal mesh; both come
        // back as null.
        if (file.load(stream.get(), "portals.sm") != StandardMeshFile::Result::Loaded || !file.getPortalMesh())
            return nullptr;
        // Compared as untyped addresses, so the collider must be the very interface pointer that
        // queryInterface hands out, not merely another base of the same object.
        EXPECT_EQ(static_cast<void*>(file.getPortalCollider()),
                  file.getPortalMesh()->queryInterface(geom::IID_IPortalCollider));
        return static_cast<PortalMesh*>(file.getPortalMesh());
    }

    // No portal in these tests has number 99, and no expected hit has 7 as its coordinate or
    // distance, so these values mark outputs that a query didn't write.
    struct Query {
        u32 portal = 99;
        Vec3 normal{7, 7, 7}, point{7, 7, 7};
        float distance = 7;
        bool hit = false;
    };
    static Query run(geom::IPortalCollider& mesh, const Vec3& first, const Vec3& second, bool forward,
                     const Mat4& m = Mat4())
    {
        Query q;
        q.hit = mesh.getFirstPortalIntersection(q.portal, q.normal, q.point, q.distance, m, first, second, forward);
        return q;
    }

    DebugRecorder debug;
    CollisionClasses registry;
    // Must stay below registry: members are built in order of declaration, and this one takes its
    // classes from registry.
    StandardMeshFile file{registry.classes()};
};

TEST_F(PortalMeshTest, TheFirstPortalIsTheCrossingNearestTheFirstPosition)
{
    PortalMesh* mesh = load(blockOf(4, {square(2), square(5)}));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getPortalCount(), 2);
    EXPECT_EQ(mesh->getPortalVertex(1, 2), Vec3(5, 2, 2));
    struct Case {
        const char* what;
        Vec3 first, second;
        bool forward;
        bool hit;
        u32 portal;
        float x;        // of the point
        float distance; // after the query
    };
    // The distance is minus the way left from the crossing to the second position: forward, 10 - 2
    // = 8 gives -8; backward, 5 - 0 = 5 gives -5. A miss inside the box still writes the distance,
    // while a segment beside the box leaves even that at 7.
    const Case cases[] = {
        {"forward through both", {0, 1, 1}, {10, 1, 1}, true, true, 0, 2, -8},
        {"backward through both", {10, 1, 1}, {0, 1, 1}, false, true, 1, 5, -5},
        {"forward against their backs", {10, 1, 1}, {0, 1, 1}, true, false, 99, 7, c_far},
        {"backward against their backs", {0, 1, 1}, {10, 1, 1}, false, false, 99, 7, -c_far},
        {"between them", {3, 1, 1}, {4, 1, 1}, true, false, 99, 7, c_far},
        {"beside the box", {0, 10, 1}, {10, 10, 1}, true, false, 99, 7, 7},
    };
    for (const Case& c : cases) {
        const Query q = run(*mesh, c.first, c.second, c.forward);
        EXPECT_EQ(q.hit, c.hit) << c.what;
        EXPECT_EQ(q.portal, c.portal) << c.what;
        EXPECT_EQ(q.point.x, c.x) << c.what;
        EXPECT_EQ(q.distance, c.distance) << c.what;
        if (c.hit) {
            EXPECT_EQ(q.point, Vec3(c.x, 1, 1)) << c.what;
            EXPECT_EQ(q.normal, Vec3(-1, 0, 0)) << c.what;
        }
    }

    // Turned a quarter about y and moved: local x runs along world -z.
    const Mat4 turned({0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {100, 0, 0, 1});
    // A local point (x, y, z) lands at (100 + z, y, -x). This segment is therefore local (0, 1, 1)
    // to (10, 1, 1), meets portal 0 at x = 2, and that point goes back to (101, 1, -2).
    Query q = run(*mesh, {101, 1, 0}, {101, 1, -10}, true, turned);
    ASSERT_TRUE(q.hit);
    EXPECT_EQ(q.portal, 0u);
    EXPECT_EQ(q.point, Vec3(101, 1, -2));
    EXPECT_EQ(q.normal, Vec3(0, 0, 1));
    // Scaled twice: the inverse is a general one and the normal is only turned.
    const Mat4 doubled({2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1});
    // In local units this runs from x = 0 to x = 10 and crosses at 2, which is 4 in the world. The
    // normal goes through the same matrix without being normalized, hence its length of 2.
    q = run(*mesh, {0, 2, 2}, {20, 2, 2}, true, doubled);
    ASSERT_TRUE(q.hit);
    EXPECT_EQ(q.portal, 0u);
    EXPECT_EQ(q.point, Vec3(4, 2, 2));
    EXPECT_EQ(q.normal, Vec3(-2, 0, 0));
}

TEST_F(PortalMeshTest, EveryVersionGivesTheSameAnswersWithTreesRebuiltBeforeVersion4)
{
    std::vector<std::vector<Point>> portals;
    for (int i = 0; i < 6; ++i)
        portals.push_back(square(2.0f * static_cast<float>(i) + 1, static_cast<float>(i) * 0.5f));
    for (int i = 0; i < 4; ++i)
        portals.push_back(hexagon(3.0f * static_cast<float>(i) + 1, 3.0f + static_cast<float>(i) * 0.25f, 2));
    // A fan over n corners has n - 2 triangles: 2 for each of the six squares and 4 for each of
    // the four hexagons, 28 in all.
    const std::size_t fanTriangles = 6 * 2 + 4 * 4;

    // Segments between two boxes of points, from a fixed sequence.
    std::uint32_t seed = 12345;
    // The shift keeps the upper 24 bits, which a float holds exactly, and dividing by 2^24 brings
    // them to 0 up to but not including 1.
    const auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<std::pair<Vec3, Vec3>> segments;
    // Every segment runs towards +x, against the squares' facing. Forward queries can thus cross
    // squares, while backward ones can only cross hexagons, from below.
    for (int i = 0; i < 300; ++i)
        segments.emplace_back(Vec3(next(-2, 4), next(0, 6), next(-1, 5)), Vec3(next(6, 14), next(0, 6), next(-1, 5)));

    PortalMesh* stored = load(blockOf(4, portals));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getBsp().getNodeCount(), 0u); // the stored tree, all in its root
    auto saved = byteStream("");
    ASSERT_TRUE(stored->save(saved.get()));
    EXPECT_EQ(streamBytes(*saved), writePortalBlock(blockOf(4, portals)));
    std::vector<Query> expected;
    int hits = 0;
    // The answers are gathered before the loop over versions, because loading the next mesh reuses
    // the file that holds this one.
    for (const auto& [a, b] : segments)
        for (bool forward : {true, false}) {
            expected.push_back(run(*stored, a, b, forward));
            hits += expected.back().hit ? 1 : 0;
        }
    // Guards the comparison below: if nearly all of the 600 queries missed, agreement between the
    // versions would show little.
    EXPECT_GT(hits, 100);

    for (std::uint32_t version : {0u, 1u, 2u, 3u}) {
        PortalBlock block = blockOf(version, portals);
        // The tree of versions 2 and 3 is read past: an empty one stands in.
        PortalMesh* mesh = load(block);
        ASSERT_NE(mesh, nullptr) << version;
        EXPECT_EQ(mesh->getBsp().getFaceCount(), fanTriangles) << version;
        EXPECT_GT(mesh->getBsp().getNodeCount(), 0u) << version;
        // Steps through expected in the order it was filled, so both loops must nest segments and
        // directions alike. It is already advanced when a message prints: 7 there means the fourth
        // segment, forward.
        std::size_t k = 0;
        for (const auto& [a, b] : segments)
            for (bool forward : {true, false}) {
                const Query q = run(*mesh, a, b, forward);
                const Query& e = expected[k++];
                ASSERT_EQ(q.hit, e.hit) << version << ", segment " << k;
                EXPECT_EQ(q.portal, e.portal) << version << ", segment " << k;
                EXPECT_NEAR(q.distance, e.distance, 1e-4f) << version << ", segment " << k;
                EXPECT_NEAR((q.point - e.point).length(), 0, 1e-4f) << version << ", segment " << k;
                EXPECT_NEAR((q.normal - e.normal).length(), 0, 1e-5f) << version << ", segment " << k;
            }
    }
}

TEST_F(PortalMeshTest, BlocksWhoseCountsOrFacesDoNotFitAreRefused)
{
    const std::vector<std::vector<Point>> portals{square(2), square(5)};
    struct Case {
        const char* what;
        std::uint32_t version;
        void (*spoil)(PortalBlock&);
    };
    // Two squares give corners 0 to 7 and portals 0 and 1, so vertex 8 and user 2 are the first
    // values out of range. Vertex 4 does exist but belongs to the second square.
    const Case cases[] = {
        {"a portal of two corners", 1, [](PortalBlock& b) { b.portals[1].resize(2); }},
        {"a portal of no corners", 4, [](PortalBlock& b) { b.portals[0].clear(); }},
        {"a tree face beyond the corners", 4, [](PortalBlock& b) { b.tree.faces[3].vertex[2] = 8; }},
        {"a tree face of no such portal", 4, [](PortalBlock& b) { b.tree.faces[1].user = 2; }},
        {"a tree face beyond its portal's corners", 4, [](PortalBlock& b) { b.tree.faces[0].vertex[2] = 4; }},
        {"a tree face running backwards", 4, [](PortalBlock& b) { b.tree.faces[2].vertex[1] = 3; }},
        {"a broken tree that would be rebuilt", 2,
         [](PortalBlock& b) {
             // blockOf leaves the tree of version 2 empty, so it is filled before being spoilt.
             // Its four faces are 0 to 3, and a node naming face 9 must fail the load even though
             // this tree would not be used.
             b.tree = portalFanTree(b.portals);
             b.tree.nodes[0].faces.push_back(9);
         }},
    };
    // Shows that the block loads as it stands, so each refusal below comes from its spoiling.
    ASSERT_NE(load(blockOf(4, portals)), nullptr);
    for (const Case& c : cases) {
        PortalBlock block = blockOf(c.version, portals);
        c.spoil(block);
        // Without this, the warning of an earlier case would satisfy the check for the current
        // one.
        debug.clear();
        EXPECT_EQ(load(block), nullptr) << c.what;
        EXPECT_TRUE(debug.contains(c_DTWarning, "is broken")) << c.what;
    }
    // Version 1 ends after the corners and version 4 goes on with a tree, so the cuts fall in both
    // kinds of data. A failed load must also leave no portals behind.
    for (std::uint32_t version : {1u, 4u}) {
        const std::string bytes = writePortalBlock(blockOf(version, portals));
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            auto mesh = SmartPtr<PortalMesh>::adopt(new PortalMesh);
            auto stream = byteStream(bytes.substr(0, cut));
            EXPECT_FALSE(mesh->load(stream.get())) << version << ", cut at " << cut;
            EXPECT_EQ(mesh->getPortalCount(), 0) << version << ", cut at " << cut;
        }
    }
    // Counts far beyond the data that follows, first as the corners of one portal, then as the
    // number of portals. The larger one would also overflow a 32-bit byte size; 1000 would not.
    for (std::uint32_t count : {0xFFFFFFFFu, 1000u}) {
        ByteWriter huge;
        huge.u32(4).u32(1).u32(count).vec(0, 0, 0).vec(1, 0, 0).vec(1, 1, 0);
        EXPECT_EQ(loadBytes(huge.str()), nullptr) << count;
        ByteWriter many;
        many.u32(4).u32(count).u32(3);
        EXPECT_EQ(loadBytes(many.str()), nullptr) << count;
    }
}

TEST_F(PortalMeshTest, AWideBlockOfOverlappingPortalsBuildsItsTreeInBoundedWork)
{
    // Twelve copies of one square a million units wide: a split tries a
    // plane every unit against each triangle and keeps them all in one
    // child, once per hundred units of width.
    std::vector<std::vector<Point>> portals(12, {{0, 0, 0}, {0, 0, 1e6f}, {1e6f, 0, 1e6f}, {1e6f, 0, 0}});
    PortalMesh* mesh = load(blockOf(1, portals));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getBsp().getFaceCount(), 24u);
    // The limit is 1536 + 4096 = 5632 references. The face count above stays at 24 however often
    // the nodes repeat a face, so only this total shows runaway splitting.
    EXPECT_LT(mesh->getBsp().getReferenceTotal(), 24u * 64 + 4096);
    // They face down.
    const Query q = run(*mesh, {500, -5, 500}, {500, 5, 500}, true);
    ASSERT_TRUE(q.hit);
    // All twelve portals coincide, so which of them answers is left open.
    EXPECT_LT(q.portal, 12u);
    EXPECT_EQ(q.point, Vec3(500, 0, 500));
}

} // namespace
} // namespace vhtest
