#include "geometry/Bsp.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "support/ByteStream.h"
#include "support/MeshFileWriter.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::Bsp;
using geom::CollisionVertex;

std::vector<CollisionVertex> vertices(const std::vector<Vec3>& positions)
{
    std::vector<CollisionVertex> out;
    for (const Vec3& p : positions)
        out.push_back({p, 0, 0});
    return out;
}

// The indexes of the faces a query returns, in order.
std::vector<std::uint32_t> query(const Bsp& tree, const Vec3& from, const Vec3& to)
{
    std::vector<const Bsp::Face*> faces;
    tree.getCollidingFaces(faces, from, to);
    std::vector<std::uint32_t> indexes;
    for (const Bsp::Face* f : faces)
        indexes.push_back(static_cast<std::uint32_t>(f - tree.getFaces()));
    return indexes;
}

bool load(Bsp& tree, const std::string& bytes, std::size_t vertexCount)
{
    auto stream = byteStream(bytes);
    return tree.load(stream.get(), vertexCount);
}

// A root split at y = 0: face 0 (upward) in front only, face 1 (upward) in
// both leaves, face 2 (downward) behind only.
StoredTree twoLeafTree()
{
    StoredTree tree;
    tree.referenceTotal = 4;
    tree.nodeCount = 2;
    for (int i = 0; i < 3; ++i) {
        StoredFace f;
        f.normal[1] = i == 2 ? -1.0f : 1.0f;
        f.vertex[0] = 0, f.vertex[1] = 1, f.vertex[2] = 2;
        f.user = 10u + static_cast<std::uint32_t>(i);
        tree.faces.push_back(f);
    }
    tree.nodes[0].normal[1] = 1.0f;
    tree.nodes[0].front = 1;
    tree.nodes[0].back = 2;
    StoredNode front, back;
    front.faces = {0, 1};
    back.faces = {1, 2};
    tree.nodes.push_back(front);
    tree.nodes.push_back(back);
    return tree;
}

std::string bytesOf(const StoredTree& tree)
{
    ByteWriter out;
    writeStoredTree(out, tree);
    return out.str();
}

TEST(Bsp, AHandWrittenTreeAnswersByPlaneSideFacingAndStamps)
{
    Bsp tree;
    ASSERT_TRUE(load(tree, bytesOf(twoLeafTree()), 3));
    EXPECT_TRUE(tree.isLoaded());
    EXPECT_EQ(tree.getNodeCount(), 2u);
    EXPECT_EQ(tree.getFaceCount(), 3u);
    EXPECT_EQ(tree.getFaces()[2].user, 12u);
    struct Case {
        Vec3 from, to;
        std::vector<std::uint32_t> faces;
    };
    const Case cases[] = {
        // Downward across the plane: both leaves, face 1 once, face 2 faces away.
        {{0, 5, 0}, {0, -5, 0}, {0, 1}},
        // Wholly behind the plane: the front leaf is never visited.
        {{0, -1, 0}, {0, -5, 0}, {1}},
        // Upward wholly behind: only the downward face.
        {{0, -5, 0}, {0, -1, 0}, {2}},
        // Lying in the plane counts as in front; no length faces nothing.
        {{0, 0, 0}, {3, 0, 0}, {}},
        {{0, 4, 0}, {0, 4, 0}, {}},
    };
    for (const Case& c : cases)
        for (int again = 0; again < 2; ++again) // stamps never hide a face from the next query
            EXPECT_EQ(query(tree, c.from, c.to), c.faces) << c.from.y << " to " << c.to.y;
}

TEST(Bsp, StoredTreesThatBreakTheirCountsOrIndexesAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(StoredTree&);
        std::size_t vertexCount;
    };
    const Case cases[] = {
        {"a sound tree loads", [](StoredTree&) {}, 3},
        {"a face's vertex beyond the owner's", [](StoredTree&) {}, 2},
        {"a face index beyond the faces", [](StoredTree& t) { t.nodes[1].faces[0] = 3; }, 3},
        {"more references than declared", [](StoredTree& t) { t.referenceTotal = 3; }, 3},
        {"more nodes than declared", [](StoredTree& t) { t.nodeCount = 1; }, 3},
    };
    for (const Case& c : cases) {
        StoredTree stored = twoLeafTree();
        c.spoil(stored);
        Bsp tree;
        EXPECT_EQ(load(tree, bytesOf(stored), c.vertexCount), &c == &cases[0]) << c.what;
        if (&c != &cases[0]) {
            EXPECT_EQ(tree.getFaceCount(), 0u) << c.what;
        }
    }
    // Counts of 2^32 - 1 are refused before anything is allocated for them,
    // and so is every cut of a sound tree.
    ByteWriter hugeFaces, hugeList;
    hugeFaces.u32(1).u32(0).u32(0xFFFFFFFF);
    hugeList.u32(0xFFFFFFFF).u32(0).u32(0).vec(0, 0, 0).vec(0, 1, 0).u32(0xFFFFFFFF).u32(0);
    Bsp tree;
    EXPECT_FALSE(load(tree, hugeFaces.str(), 3));
    EXPECT_FALSE(load(tree, hugeList.str(), 3));
    const std::string sound = bytesOf(twoLeafTree());
    for (std::size_t cut = 0; cut < sound.size(); ++cut)
        EXPECT_FALSE(load(tree, sound.substr(0, cut), 3)) << cut;
}

TEST(Bsp, ADeepStoredChainLoadsAndAnswersWithoutRecursion)
{
    // 200,000 nodes, each the front child of the last, down to one leaf.
    StoredTree stored;
    const int depth = 200000;
    stored.referenceTotal = 1;
    stored.nodeCount = static_cast<std::uint32_t>(depth);
    ByteWriter out;
    out.u32(stored.referenceTotal).u32(stored.nodeCount).u32(1);
    out.vec(0, 1, 0).u32(0).u32(0).u32(0).u32(0).u32(0);
    for (int i = 0; i < depth; ++i) // the root and the inner nodes: no faces, a front child
        out.vec(0, 0, 0).vec(0, 0, 0).u32(0).u8(1);
    out.vec(0, 0, 0).vec(0, 0, 0).u32(1).u32(0).u8(0).u8(0); // the leaf
    out.fill(static_cast<std::size_t>(depth), '\0');        // every back flag, innermost first
    const std::string bytes = out.str();
    Bsp tree;
    ASSERT_TRUE(load(tree, bytes, 1));
    EXPECT_EQ(query(tree, {0, 1, 0}, {0, -1, 0}), std::vector<std::uint32_t>{0});
}

// A strip of n triangles side by side along x, each facing up.
struct Strip {
    std::vector<CollisionVertex> vertices;
    std::vector<Bsp::Face> faces;
};

Strip strip(int n)
{
    Strip s;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i);
        const auto base = static_cast<std::uint32_t>(s.vertices.size());
        for (const Vec3& p : {Vec3(x, 0, 0), Vec3(x + 0.9f, 0, 0), Vec3(x + 0.5f, 0, 1)})
            s.vertices.push_back({p, 0, 0});
        Bsp::Face f;
        f.vertex[0] = base, f.vertex[1] = base + 1, f.vertex[2] = base + 2;
        f.user = static_cast<std::uint32_t>(i);
        s.faces.push_back(f);
    }
    return s;
}

TEST(Bsp, LeavesOfNineFacesStayWholeAndTenSplitOnceAtTheBalancedPlane)
{
    for (int n : {9, 10}) {
        const Strip s = strip(n);
        Bsp tree;
        ASSERT_TRUE(tree.addFaces(s.vertices, s.faces));
        EXPECT_FLOAT_EQ(tree.getFaces()[0].normal.y, 1.0f);
        tree.autoAddSplitPlane(s.vertices, {0, 0, 0}, {10, 1, 1}, {1, 0, 0});
        if (n == 9) {
            EXPECT_EQ(tree.getNodeCount(), 0u);
            EXPECT_EQ(tree.getRoot().faceCount, 9u);
            continue;
        }
        // x = 5 splits five and five; x = 0, 1, ... before it score worse.
        EXPECT_EQ(tree.getNodeCount(), 2u);
        EXPECT_EQ(tree.getRoot().faceCount, 0u);
        EXPECT_EQ(tree.getRoot().planePoint, Vec3(5, 0, 0));
        EXPECT_EQ(tree.getReferenceTotal(), 20u);
        EXPECT_EQ(query(tree, {2.5f, 1, 0.3f}, {2.5f, -1, 0.3f}), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
        // A second call leaves leaves of five alone; a step that never moves does nothing.
        tree.autoAddSplitPlane(s.vertices, {0, 0, 0}, {10, 1, 1}, {1, 0, 0});
        tree.autoAddSplitPlane(s.vertices, {0, 0, 0}, {10, 1, 1}, {0, -1, 0});
        EXPECT_EQ(tree.getNodeCount(), 2u);
    }
}

TEST(Bsp, FacesOnAPlaneGoFrontAndStraddlersGoBothWays)
{
    // Ten faces in the plane y = 0 all sit in front of every y plane up to 0;
    // ten that straddle every x plane go to both children, call after call.
    Strip flat = strip(10);
    Bsp onPlane;
    onPlane.addFaces(flat.vertices, flat.faces);
    onPlane.autoAddSplitPlane(flat.vertices, {0, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(onPlane.getNodeCount(), 1u);
    EXPECT_NE(onPlane.getRoot().front, 0u);
    EXPECT_EQ(onPlane.getRoot().back, 0u);

    std::vector<CollisionVertex> v = vertices({{-1, 0, 0}, {1, 0, 1}, {1, 0, -1}});
    std::vector<Bsp::Face> faces(10);
    for (Bsp::Face& f : faces)
        f.vertex[1] = 1, f.vertex[2] = 2;
    Bsp wide;
    wide.addFaces(v, faces); // all ten on the same vertices
    for (int call = 1; call <= 3; ++call) {
        wide.autoAddSplitPlane(v, {0, 0, 0}, {0, 0, 0}, {1, 0, 0});
        EXPECT_EQ(wide.getNodeCount(), (1u << (call + 1)) - 2) << call;
    }
}

TEST(Bsp, SavedTreesLoadToTheSameAnswers)
{
    // A 60 x 60 grid of upward triangles at random heights.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> height(-2.0f, 2.0f);
    std::vector<CollisionVertex> v;
    std::vector<Bsp::Face> faces;
    for (int z = 0; z < 60; ++z)
        for (int x = 0; x < 60; ++x) {
            const auto base = static_cast<std::uint32_t>(v.size());
            const float fx = static_cast<float>(x), fz = static_cast<float>(z), y = height(random);
            for (const Vec3& p : {Vec3(fx, y, fz), Vec3(fx + 1, y, fz), Vec3(fx, y, fz + 1)})
                v.push_back({p, 0, 0});
            Bsp::Face f;
            f.vertex[0] = base, f.vertex[1] = base + 1, f.vertex[2] = base + 2;
            faces.push_back(f);
        }
    Bsp built;
    built.addFaces(v, faces);
    for (int i = 0; i < 8; ++i)
        built.autoAddSplitPlane(v, {0, -2, 0}, {60, 2, 60}, i % 2 ? Vec3(1, 0, 0) : Vec3(0, 0, 1));
    auto stream = byteStream("");
    ASSERT_TRUE(built.save(stream.get()));
    Bsp loaded;
    ASSERT_TRUE(load(loaded, streamBytes(*stream), v.size()));
    EXPECT_EQ(loaded.getNodeCount(), built.getNodeCount());
    EXPECT_GT(built.getNodeCount(), 100u);
    std::uniform_real_distribution<float> across(-5.0f, 65.0f);
    for (int q = 0; q < 500; ++q) {
        const Vec3 from(across(random), 3, across(random)), to(across(random), -3, across(random));
        const std::vector<std::uint32_t> answer = query(built, from, to);
        EXPECT_EQ(query(loaded, from, to), answer);
        // Every face the segment crosses is among the candidates.
        for (std::uint32_t f = 0; f < faces.size(); ++f) {
            const Vec3& a = v[faces[f].vertex[0]].position;
            const float t = (from.y - a.y) / (from.y - to.y);
            const Vec3 at = from + (to - from) * t;
            const float u = at.x - a.x, w = at.z - a.z;
            if (u > 0.01f && w > 0.01f && u + w < 0.99f) {
                EXPECT_NE(std::find(answer.begin(), answer.end(), f), answer.end()) << q << " " << f;
            }
        }
    }
}

} // namespace
} // namespace vhtest
