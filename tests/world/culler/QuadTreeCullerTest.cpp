/*
 * Tests a quadtree culler both through its queries and by walking its nodes. A test usually builds
 * a tree over a circular area, enters the spheres of a scene and compares what queries report with
 * the values it expects. Handles are cast to the tree's holders where a test must see how an entry
 * is filed. Area set-up has to come before entering, because a culler without a tree refuses
 * objects with handle 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/DebugRecorder.h"
#include "world/culler/CullerScene.h"
#include "world/culler/QuadTreeCuller.h"

namespace vhtest::culler {
namespace {

using Node = QuadTreeCuller::Node;
using Holder = QuadTreeCuller::Holder;

// The area is centred on the origin. The world radius comes last in the set-up call, after the
// smallest node radius.
SmartPtr<QuadTreeCuller> makeQuadTree(float worldRadius = 1000.0f, float minNodeRadius = 32.0f)
{
    auto q = SmartPtr<QuadTreeCuller>::adopt(new QuadTreeCuller);
    q->initQuadTree(Vec3(), 0.0f, minNodeRadius, worldRadius);
    return q;
}

// Filings are counted per node, so an object linked into four leaves adds four.
struct TreeSize {
    int nodes = 0;
    int filings = 0;
    int levels = 0;
};

// The root is level 1, so a lone root measures one level. Null children are skipped, since a node
// need not have all of them.
void measure(const Node* n, int level, TreeSize& size)
{
    ++size.nodes;
    size.levels = std::max(size.levels, level);
    for (auto* l = n->objects; l; l = l->next)
        ++size.filings;
    for (const Node* c : n->children)
        if (c)
            measure(c, level + 1, size);
}

// A culler whose area was refused has no root and measures as zeros.
TreeSize measure(const QuadTreeCuller& q)
{
    TreeSize size;
    if (q.getRoot())
        measure(q.getRoot(), 1, size);
    return size;
}

CullerValueList radiusQuery(ICuller& c, const Vec3& centre, float radius)
{
    CullerValueList out;
    c.getObjects(centre, radius, out, nullptr);
    return out;
}

TEST(QuadTreeCuller, RefusedEntriesGetHandleZero)
{
    Scene scene;
    SphereObject& o = scene.add(Vec3(10.0f, 1.0f, 10.0f), 1.0f);
    auto unbuilt = SmartPtr<QuadTreeCuller>::adopt(new QuadTreeCuller);
    EXPECT_EQ(unbuilt->createObject(o.position(), 1.0f, o.value()), 0u);
    EXPECT_TRUE(radiusQuery(*unbuilt, o.position(), 5.0f).empty());

    auto q = makeQuadTree(100.0f);
    EXPECT_EQ(q->createObject(Vec3(10.0f, 0.0f, 10.0f), 1.0f, o.value()), 0u) << "height exactly 0";
    EXPECT_EQ(q->createObject(Vec3(200.0f, 1.0f, 0.0f), 1.0f, o.value()), 0u) << "outside the root circle";
    // The leaves cover the root's square, not all of its circle.
    EXPECT_EQ(q->createObject(Vec3(102.0f, 1.0f, 0.0f), 1.0f, o.value()), 0u) << "outside the square";
    // This point is about 101.8 from the centre, further out than the world radius of 100, and is
    // still accepted because it lies within the square.
    EXPECT_NE(q->createObject(Vec3(72.0f, 1.0f, 72.0f), 1.0f, o.value()), 0u) << "in the square's corner";
    // Handle 0 is never followed.
    q->destroyObject(0);
    EXPECT_EQ(q->updateObject(0, o.position(), 1.0f), 0u);
}

TEST(QuadTreeCuller, LargeEntriesStayHighAndStraddlingOnesCountOnce)
{
    Scene scene;
    auto q = makeQuadTree(100.0f);
    const Node* root = q->getRoot();
    // A radius as large as the root's own size keeps the sphere from going down to a child.
    SphereObject& big = scene.add(Vec3(5.0f, 1.0f, 5.0f), root->size);
    big.handle = q->createObject(big.position(), big.m_radius, big.value());
    EXPECT_EQ(root->count, 1);
    ASSERT_NE(root->objects, nullptr);
    // A handle is the address of the entry's holder, which is why the tests can cast it.
    EXPECT_EQ(root->objects->holder, reinterpret_cast<Holder*>(big.handle));

    // At the centre a small sphere touches the four middle leaves.
    SphereObject& mid = scene.add(Vec3(0.0f, 1.0f, 0.0f), 2.0f);
    mid.handle = q->createObject(mid.position(), mid.m_radius, mid.value());
    EXPECT_GE(reinterpret_cast<Holder*>(mid.handle)->linkCount, 4u);
    // The middle sphere has at least four links, so a query that reported every link would return
    // its value several times and the sorted lists would differ.
    EXPECT_EQ(sorted(radiusQuery(*q, Vec3(0.0f, 1.0f, 0.0f), 1.0f)), sorted({big.value(), mid.value()}));
}

TEST(QuadTreeCuller, UpdateKeepsEntriesThatMovedLessThanOneUnit)
{
    Scene scene;
    auto q = makeQuadTree();
    SphereObject& o = scene.add(Vec3(50.0f, 1.0f, 50.0f), 1.0f);
    o.handle = q->createObject(o.position(), 1.0f, o.value());
    // The move is 0.99, just short of the full unit that causes refiling.
    o.place(Vec3(50.99f, 1.0f, 50.0f));
    EXPECT_EQ(q->updateObject(o.handle, o.position(), 1.0f), c_cullerSameHandle);

    // A full unit refiles it; a negative radius is the object's own.
    o.place(Vec3(51.0f, 1.0f, 50.0f));
    o.m_radius = 5000.0f;
    // The radius argument of -1 makes the culler read 5000 from the object, far more than the
    // root's size, so the entry lands at the root. Refiling gives a new handle, and the later
    // steps must use that one.
    const CullerHandle moved = q->updateObject(o.handle, o.position(), -1.0f);
    ASSERT_NE(moved, c_cullerSameHandle);
    ASSERT_NE(moved, 0u);
    EXPECT_EQ(q->getRoot()->objects->holder, reinterpret_cast<Holder*>(moved)) << "filed by the large radius";
    EXPECT_EQ(q->getRoot()->count, 1);

    // A move to height 0 drops the entry.
    o.place(Vec3(300.0f, 0.0f, 50.0f));
    // The entry is gone once 0 comes back, so there is no handle left to destroy.
    EXPECT_EQ(q->updateObject(moved, o.position(), 1.0f), 0u);
    EXPECT_EQ(q->getRoot()->count, 0);
}

TEST(QuadTreeCuller, AppendingQueriesReportAnObjectOncePerSeries)
{
    Scene scene;
    auto q = makeQuadTree();
    SphereObject& o = scene.add(Vec3(0.0f, 1.0f, 0.0f), 1.0f);
    scene.enterAll(*q);
    CullerValueList out;
    q->clearGetObjects();
    q->appendGetObjects(Vec3(-1.0f, 1.0f, 0.0f), 3.0f, out, nullptr);
    // Both circles hold the sphere at the origin, but the second call must notice that the series
    // has already reported it.
    q->appendGetObjects(Vec3(1.0f, 1.0f, 0.0f), 3.0f, out, nullptr);
    EXPECT_EQ(out, CullerValueList{o.value()});
    // Starting a new series forgets what was reported but leaves the output list alone, hence two
    // values after the next query.
    q->clearGetObjects();
    q->appendGetObjects(Vec3(1.0f, 1.0f, 0.0f), 3.0f, out, nullptr);
    EXPECT_EQ(out.size(), 2u);

    // One rejected by the predicate is not tested again within the series.
    MaskPredicate none(0x80000000u);
    out.clear();
    q->clearGetObjects();
    q->appendGetObjects(Vec3(), 3.0f, out, &none);
    // The second query has no predicate and would accept the sphere, but the first one has already
    // dealt with it in this series.
    q->appendGetObjects(Vec3(), 3.0f, out, nullptr);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(none.calls, 1);
}

TEST(QuadTreeCuller, FrustumIgnoresRollAndTakesVisibleObjectsForTheVisibleFlag)
{
    Scene scene;
    std::mt19937 rng(2);
    scene.addRandom(rng, 400, 600.0f, 5.0f);
    auto q = makeQuadTree();
    scene.enterAll(*q);
    Frustum f;
    f.setupFrustum(1.0f, 1.3f, 1.0f, 400.0f);
    // Returns the fully and partly contained values as sorted lists, so that results for different
    // rolls can be compared whatever order the tree was walked in.
    auto query = [&](float roll, ObjectPredicator* predicate) {
        Mat4 m;
        const float c = std::cos(roll), s = std::sin(roll);
        // The third axis stays (0, 0, 1), so the angle turns the frustum about z and changes
        // nothing else.
        m.set(Vec3(c, s, 0.0f), Vec3(-s, c, 0.0f), Vec3(0.0f, 0.0f, 1.0f));
        m.setTranslation(Vec3(0.0f, 20.0f, -300.0f));
        f.transform(m);
        CullerValueList inside, partial;
        q->getObjects(f, inside, partial, predicate);
        return std::make_pair(sorted(inside), sorted(partial));
    };
    const auto level = query(0.0f, nullptr);
    EXPECT_FALSE(level.first.empty());
    EXPECT_EQ(query(0.7f, nullptr), level);
    EXPECT_EQ(query(-2.0f, nullptr), level);

    // Without a predicate the culler leaves hidden objects out by itself.
    for (const CullerValue v : level.first)
        EXPECT_NE(reinterpret_cast<IObject*>(v)->m_flags & OFVisible, 0u);
    // The mask of 0 would let every object pass, hidden ones too. The result matches the plain
    // query only because the culler acts on the reported visible flag, and the call count of 0
    // shows that it never asks the predicate.
    MaskPredicate visibleFlag(0, OFVisible);
    EXPECT_EQ(query(0.0f, &visibleFlag), level);
    EXPECT_EQ(visibleFlag.calls, 0);
    // A filtering predicate decides alone, hidden objects included.
    MaskPredicate any(0);
    const auto all = query(0.0f, &any);
    EXPECT_GT(all.first.size() + all.second.size(), level.first.size() + level.second.size());
}

TEST(QuadTreeCuller, DirectionKeysAreDistancesAlongTheSegment)
{
    Scene scene;
    SphereObject& near = scene.add(Vec3(10.0f, 1.0f, 0.0f), 1.0f);
    // Its centre is 1 above the segment at height 1, within its radius of 1.5, so it is hit.
    SphereObject& far = scene.add(Vec3(30.0f, 2.0f, 0.0f), 1.5f);
    // Lies 10 to the side with a radius of 1, so neither segment touches it.
    scene.add(Vec3(20.0f, 1.0f, 10.0f), 1.0f);
    auto q = makeQuadTree();
    scene.enterAll(*q);
    CullerDirectionList out;
    // A segment only 0.0009 long finds nothing.
    q->getObjects(Pos3(0.0f, 1.0f, 0.0f), Vec3(0.0009f, 0.0f, 0.0f), out);
    EXPECT_TRUE(out.empty());
    // The vector is the whole segment and not a unit direction: 40 along x reaches the spheres at
    // 10 and 30.
    q->getObjects(Pos3(0.0f, 1.0f, 0.0f), Vec3(40.0f, 0.0f, 0.0f), out);
    std::sort(out.begin(), out.end());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], std::make_pair(10.0f, static_cast<IObject*>(&near)));
    EXPECT_EQ(out[1], std::make_pair(30.0f, static_cast<IObject*>(&far)));
    // Straight down through one of them.
    out.clear();
    q->getObjects(Pos3(30.0f, 50.0f, 0.0f), Vec3(0.0f, -100.0f, 0.0f), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].second, &far);
    // From height 50 down to the centre at height 2 is 48. The key is measured to the centre, as
    // the surface would give 46.5.
    EXPECT_FLOAT_EQ(out[0].first, 48.0f);
}

TEST(QuadTreeCuller, UnusableAreasAreRefusedAndUnusableEntriesNeverGrowTheTree)
{
    DebugRecorder debug;
    const float nan = std::nanf("");
    struct Area {
        float centreX, minNode, world;
    };
    // Covers NaN and infinite values, a zero node size, a negative world radius and worlds that
    // are too large.
    for (const Area& a : {Area{nan, 32.0f, 1000.0f}, Area{0.0f, nan, 1000.0f}, Area{0.0f, 32.0f, INFINITY},
                          Area{0.0f, 0.0f, 1000.0f}, Area{0.0f, 32.0f, -5.0f}, Area{0.0f, 32.0f, 65536.0f},
                          Area{0.0f, 32.0f, 1e30f}}) {
        // Forgets the earlier warnings, so the one found below belongs to this area.
        debug.clear();
        auto q = SmartPtr<QuadTreeCuller>::adopt(new QuadTreeCuller);
        q->initQuadTree(Vec3(a.centreX, 0.0f, 0.0f), 0.0f, a.minNode, a.world);
        EXPECT_EQ(q->getRoot(), nullptr) << a.centreX << " " << a.minNode << " " << a.world;
        EXPECT_TRUE(debug.contains(c_DTWarning, "refused the area"));
    }

    // The deepest area allowed: ten levels.
    auto q = makeQuadTree(16000.0f);
    // Measured while empty, so that any node added by a bad entry shows up in the comparison at
    // the end.
    const TreeSize before = measure(*q);
    EXPECT_EQ(before.levels, c_quadTreeMaxLevels);
    Scene scene;
    SphereObject& o = scene.add(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
    // Besides NaN and infinity these include finite positions such as 3e38, whose square overflows
    // a float.
    for (const Vec3& p : {Vec3(nan, 1.0f, 0.0f), Vec3(0.0f, nan, 0.0f), Vec3(1e30f, 1.0f, 1e30f),
                          Vec3(-3e38f, 1.0f, 3e38f), Vec3(INFINITY, 1.0f, 0.0f)})
        EXPECT_EQ(q->createObject(p, 1.0f, o.value()), 0u);
    EXPECT_EQ(q->createObject(Vec3(1.0f, 1.0f, 1.0f), nan, o.value()), 0u);
    // A huge radius is filed once, at the root.
    const CullerHandle huge = q->createObject(Vec3(1.0f, 1.0f, 1.0f), 1e12f, o.value());
    ASSERT_NE(huge, 0u);
    // And a NaN move of a filed entry takes it out instead of spreading it.
    o.handle = q->createObject(o.position(), 1.0f, o.value());
    o.place(Vec3(nan, 1.0f, nan));
    EXPECT_EQ(q->updateObject(o.handle, o.position(), 1.0f), 0u);
    const TreeSize after = measure(*q);
    EXPECT_EQ(after.nodes, before.nodes);
    // Only the huge entry is left: the NaN points were never filed and the moved entry was taken
    // out.
    EXPECT_EQ(after.filings, 1);
    EXPECT_EQ(q->getRoot()->count, 1);
}

TEST(QuadTreeCuller, SecondSetUpFilesTheEntriesInTheNewArea)
{
    Scene scene;
    SphereObject& inner = scene.add(Vec3(100.0f, 1.0f, 100.0f), 1.0f);
    SphereObject& outer = scene.add(Vec3(600.0f, 1.0f, 0.0f), 1.0f);
    auto q = makeQuadTree(1000.0f);
    scene.enterAll(*q);
    // The outer sphere is now about 510 from the new centre, beyond the radius of 300, while the
    // inner one sits exactly on it.
    q->initQuadTree(Vec3(100.0f, 0.0f, 100.0f), 0.0f, 16.0f, 300.0f);
    EXPECT_EQ(q->getRoot()->size, 302.0f);
    EXPECT_EQ(radiusQuery(*q, inner.position(), 1.0f), CullerValueList{inner.value()});
    EXPECT_TRUE(radiusQuery(*q, outer.position(), 1.0f).empty()) << "outside the new area";
    CullerValueList all;
    q->getAllObjects(all);
    EXPECT_EQ(sorted(all), sorted({inner.value(), outer.value()})) << "still entries";
    // The handle from before the second set-up still works, even for an entry that has no place in
    // the new area.
    q->destroyObject(outer.handle);
    q->clear();
    all.clear();
    q->getAllObjects(all);
    EXPECT_TRUE(all.empty());
    // Clearing removes the entries but keeps the root, so the tree can be used again.
    EXPECT_EQ(q->getRoot()->count, 0);
}

TEST(QuadTreeCuller, SharedPoolsOutliveAnyOneCuller)
{
    Scene scene;
    std::mt19937 rng(8);
    // The furthest corner is about 849 from the origin and heights start at 1, so no sphere is
    // refused by a tree of radius 1000.
    scene.addRandom(rng, 3000, 600.0f, 5.0f);
    auto kept = makeQuadTree();
    {
        auto gone = makeQuadTree();
        scene.enterAll(*gone);
        // Replaces the handles of the culler that is about to go, because the removal at the end
        // needs those of the remaining one.
        for (SphereObject& o : scene.objects)
            o.handle = kept->createObject(o.position(), o.m_radius, o.value());
    }
    // Nodes and entries of the remaining culler are still usable.
    CullerValueList all;
    kept->getAllObjects(all);
    EXPECT_EQ(all.size(), scene.objects.size());
    const SphereObject& first = scene.objects.front();
    // Even a radius of 0 finds a sphere that holds the query point.
    const CullerValueList found = radiusQuery(*kept, first.position(), 0.0f);
    EXPECT_NE(std::find(found.begin(), found.end(), scene.objects.front().value()), found.end());
    for (SphereObject& o : scene.objects)
        kept->destroyObject(o.handle);
    EXPECT_EQ(kept->getRoot()->count, 0);
}

} // namespace
} // namespace vhtest::culler
