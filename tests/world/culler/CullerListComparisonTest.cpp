// Both cullers against a plain list of the same spheres: random scenes, moved
// entries, and queries that exactly touch entries or frustum planes.
#include <gtest/gtest.h>

#include <cmath>

#include "base/math/MatrixFunctions.h"

#include "world/culler/BinTreeCuller.h"
#include "world/culler/CullerSupport.h"
#include "world/culler/QuadTreeCuller.h"
#include "world/culler/CullerScene.h"

namespace vhtest::culler {
namespace {

constexpr float c_world = 1000.0f;

// Builds the camera axes from two angles in radians; zero for both looks along +z. The pitch must
// stay away from a quarter turn, where forward is parallel to the vertical axis and the cross
// product for right vanishes.
Mat4 cameraMatrix(const Vec3& position, float yaw, float pitch)
{
    const Vec3 forward(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    Vec3 right = cross(Vec3(0.0f, 1.0f, 0.0f), forward);
    // The cross product has length cos(pitch), so it needs normalising. The one for up does not,
    // being made from two perpendicular unit vectors.
    right.normalize();
    const Vec3 up = cross(forward, right);
    Mat4 m;
    m.set(right, up, forward);
    m.setTranslation(position);
    return m;
}

Frustum randomFrustum(std::mt19937& rng)
{
    // Positions cover the same ground as the binary tree's random entries, the yaw covers nearly a
    // full turn, and the pitch stays well short of vertical as cameraMatrix needs.
    std::uniform_real_distribution<float> xz(-500.0f, 500.0f), angle(-3.1f, 3.1f), pitch(-0.6f, 0.6f);
    Frustum f;
    f.setupFrustum(1.2f, 1.3f, 1.0f, 300.0f);
    f.transform(cameraMatrix(Vec3(xz(rng), 20.0f, xz(rng)), angle(rng), pitch(rng)));
    return f;
}

// The entry's own test against the segment from s to s + d: near the
// segment's midpoint sphere, and either holding an end point or reached by
// the line at or after s.
bool segmentMeets(const Vec3& c, float r, const Vec3& s, const Vec3& d)
{
    // This sphere around the midpoint is what bounds the far end, because the line test below has
    // no upper limit.
    const Vec3 mid = s + d * 0.5f;
    const float h = (d * 0.5f).length();
    if ((c - mid).lengthSqr() > (r + h) * (r + h))
        return false;
    const Vec3 e = c - s;
    if (e.lengthSqr() < r * r || (c - (s + d)).lengthSqr() < r * r)
        return true;
    const float along = dot(e, d);
    // Example: from the origin along (10, 0, 0), a sphere at (5, 1, 0) with radius 1 has along =
    // 50, the nearest point is at 50 / 100 of d, and the distance equals the radius. Written as
    // not greater, the comparison counts that touch as a hit.
    return along >= 0.0f && !((s + d * (along / d.lengthSqr()) - c).lengthSqr() > r * r);
}

class BinTreeAgainstList : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937 rng(7);
        scene.addRandom(rng, 1500, 500.0f, 12.0f);
        // Integer spheres in a row for exact touching cases.
        for (int i = 0; i < 8; ++i)
            scene.add(Vec3(600.0f + 10.0f * float(i), 5.0f, 600.0f), 2.0f);
        scene.enterAll(*culler);
        // Move a third of them, so the tree sees removals and re-insertions.
        std::uniform_real_distribution<float> xz(-500.0f, 500.0f);
        // Steps through indices 0 to 1497, all of them random entries, so the row added last keeps
        // its exact positions for the touching queries.
        for (size_t i = 0; i < 500; ++i) {
            SphereObject& o = scene.objects[i * 3];
            o.place(Vec3(xz(rng), o.position().y, xz(rng)));
            // This tree must return the same handle after a move, so the one stored in the object
            // stays valid.
            ASSERT_EQ(culler->updateObject(o.handle, o.position(), o.m_radius), o.handle);
        }
    }

    // Compares the tree with a test of every object. The limit is inclusive here: spheres that
    // just touch count as found. Both lists are sorted because the tree's order is not part of the
    // check.
    void checkRadius(const Vec3& q, float r)
    {
        std::vector<CullerValue> expected, got;
        for (SphereObject& o : scene.objects) {
            const float reach = r + o.m_radius;
            if ((o.position() - q).lengthSqr() <= reach * reach)
                expected.push_back(o.value());
        }
        culler->getObjects(q, r, got, nullptr);
        EXPECT_EQ(sorted(got), sorted(expected)) << "query at " << q.x << "," << q.y << "," << q.z << " r " << r;
    }

    void checkAll()
    {
        // Seeded inside the function, so calls before and after balancing make identical queries.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> xz(-550.0f, 550.0f), rad(0.0f, 80.0f);
        for (int i = 0; i < 100; ++i)
            checkRadius(Vec3(xz(rng), 10.0f, xz(rng)), rad(rng));
        // Touching from outside: centre distance equal to the sum of the radii.
        checkRadius(Vec3(590.0f, 5.0f, 600.0f), 8.0f);
        // The last sphere of the row is at 670 with radius 2, and 670 + 2 + 28 = 700. The next
        // query sits midway between the spheres at 630 and 640 and touches both, as 3 + 2 = 5.
        checkRadius(Vec3(700.0f, 5.0f, 600.0f), 28.0f);
        checkRadius(Vec3(635.0f, 5.0f, 600.0f), 3.0f);

        for (int i = 0; i < 40; ++i) {
            const Frustum f = randomFrustum(rng);
            std::vector<CullerValue> inside, partial, expectInside, expectPartial;
            for (SphereObject& o : scene.objects) {
                // insideFrustum accepts a sphere that is at least partly in view and uses the flag
                // to tell whether it lies wholly inside, which decides the list it belongs to.
                bool complete = false;
                if (insideFrustum(f, o.position(), o.m_radius, complete))
                    (complete ? expectInside : expectPartial).push_back(o.value());
            }
            culler->getObjects(f, inside, partial, nullptr);
            EXPECT_EQ(sorted(inside), sorted(expectInside));
            EXPECT_EQ(sorted(partial), sorted(expectPartial));
        }

        std::uniform_real_distribution<float> dir(-200.0f, 200.0f);
        for (int i = 0; i < 100; ++i) {
            const Vec3 s(xz(rng), 10.0f, xz(rng));
            // The vertical part is scaled down to keep the segments nearly level, so that they run
            // among the entries instead of leaving them quickly.
            const Vec3 d(dir(rng), dir(rng) * 0.05f, dir(rng));
            std::vector<std::pair<float, IObject*>> expected, got;
            for (SphereObject& o : scene.objects)
                if (segmentMeets(o.position(), o.m_radius, s, d))
                    expected.emplace_back(dot(o.position() - s, d), &o);
            culler->getObjects(s, d, got);
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            // Keys are compared without tolerance, so the tree has to compute the dot product with
            // the unnormalised direction exactly as the list does.
            EXPECT_EQ(got, expected);
        }
    }

    Scene scene;
    // Declared after the scene and therefore destroyed before it, while the objects it refers to
    // still exist.
    SmartPtr<ICuller> culler = makeCuller<BinTreeCuller>();
};

TEST_F(BinTreeAgainstList, AnswersAsTheListBeforeAndAfterBalancing)
{
    checkAll();
    culler->optimize();
    checkAll();
}

TEST_F(BinTreeAgainstList, QueriesGrazingEachEntryWhereItsParentIsTight)
{
    // Each query sphere ends where an entry's sphere begins, on the far side
    // from its parent's centre, where the parent's sphere is as tight as it
    // gets; rounding may tip the entry's own test either way, but the tree
    // must never hide one that the list finds.
    culler->optimize();
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> rad(0.5f, 30.0f);
    for (const SphereObject& o : scene.objects) {
        // A handle of this tree is the address of the entry's leaf node, which gives access to the
        // parent. The scene has many entries, so no leaf is the root.
        const auto* leaf = reinterpret_cast<const BinTreeCuller::Node*>(o.handle);
        Vec3 dir = leaf->centre - leaf->parent->centre;
        // An entry centred on its parent's centre has no outward direction to query from.
        if (dir.normalize() != 0)
            continue;
        const float r = rad(rng);
        // The query centre is placed at the sum of both radii: for an entry of radius 2 and r = 3
        // it lies 5 away, and the spheres meet in one point.
        checkRadius(o.position() + dir * (o.m_radius + r), r);
    }
}

TEST_F(BinTreeAgainstList, FrustumPlanesTouchingEntries)
{
    // A box view over x in [-5, 5]: spheres of radius 1 whose edge lies on
    // the left plane from inside and outside, and one crossing it.
    Scene edge;
    // The edge of this sphere is at -5, on the plane from inside, and the next one touches it from
    // outside; both count as partial. The sphere at -3 ends at -4 and is the only one wholly
    // inside.
    edge.add(Vec3(-4.0f, 0.0f, 20.0f), 1.0f);
    edge.add(Vec3(-6.0f, 0.0f, 20.0f), 1.0f);
    edge.add(Vec3(-5.0f, 0.0f, 20.0f), 1.0f);
    edge.add(Vec3(-3.0f, 0.0f, 20.0f), 1.0f);
    SmartPtr<ICuller> small = makeCuller<BinTreeCuller>();
    edge.enterAll(*small);
    Frustum f;
    f.setupOrtho(10.0f, 10.0f, 1.0f, 100.0f);
    f.transform(Mat4());
    std::vector<CullerValue> inside, partial;
    small->getObjects(f, inside, partial, nullptr);
    EXPECT_EQ(sorted(inside), sorted({edge.objects[3].value()}));
    EXPECT_EQ(sorted(partial), sorted({edge.objects[0].value(), edge.objects[1].value(), edge.objects[2].value()}));
}

class QuadTreeAgainstList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree is set up with its extent before any entry is added.
        culler->initQuadTree(Vec3(), 0.0f, 32.0f, c_world);
        std::mt19937 rng(3);
        scene.addRandom(rng, 1500, 650.0f, 40.0f);
        scene.add(Vec3(100.0f, 5.0f, 100.0f), 2.0f);
        scene.enterAll(*culler);
        for (SphereObject& o : scene.objects)
            ASSERT_NE(o.handle, 0u);
        std::uniform_real_distribution<float> xz(-650.0f, 650.0f);
        for (size_t i = 0; i < 500; ++i) {
            SphereObject& o = scene.objects[i * 3];
            o.place(Vec3(xz(rng), o.position().y, xz(rng)));
            // The negative radius stands for no change: later checks still use the object's own
            // radius. Unlike the binary tree, this one must return a new handle here, and the
            // object has to keep it or later calls would use an outdated one.
            const CullerHandle h = culler->updateObject(o.handle, o.position(), -1.0f);
            ASSERT_NE(h, c_cullerSameHandle);
            ASSERT_NE(h, 0u);
            o.handle = h;
        }
    }

    void checkRadius(const Vec3& q, float r)
    {
        std::vector<CullerValue> expected, got;
        for (SphereObject& o : scene.objects) {
            const float reach = o.m_radius + r;
            // The limit is strict, unlike in the binary tree's check: spheres that just touch are
            // not found.
            if ((q - o.position()).lengthSqr() < reach * reach)
                expected.push_back(o.value());
        }
        culler->getObjects(q, r, got, nullptr);
        EXPECT_EQ(sorted(got), sorted(expected)) << "query at " << q.x << "," << q.z << " r " << r;
    }

    Scene scene;
    SmartPtr<ICuller> culler = makeCuller<QuadTreeCuller>();
};

TEST_F(QuadTreeAgainstList, RadiusQueries)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> xz(-700.0f, 700.0f), y(0.0f, 40.0f), rad(0.0f, 120.0f);
    for (int i = 0; i < 150; ++i)
        checkRadius(Vec3(xz(rng), y(rng), xz(rng)), rad(rng));
    // Exactly touching spheres do not overlap; a hair closer they do.
    checkRadius(Vec3(110.0f, 5.0f, 100.0f), 8.0f);
    // The fixed sphere at x = 100 has radius 2, so the reach is 8 + 2 = 10. The distance of 10 in
    // the previous query misses it and 9.5 finds it.
    checkRadius(Vec3(109.5f, 5.0f, 100.0f), 8.0f);
}

TEST_F(QuadTreeAgainstList, FrustumFindsEveryObjectWhoseGroundPointIsInView)
{
    std::mt19937 rng(9);
    for (int i = 0; i < 40; ++i) {
        const Frustum f = randomFrustum(rng);
        Mat4 level = f.getMatrix();
        // Replacing the camera's up axis with the vertical and making the axes orthonormal again
        // removes the pitch. The copy therefore looks level in the same heading.
        level.setRow(1, Vec3(0.0f, 1.0f, 0.0f));
        orthoNormalize(level);
        Frustum levelled = f;
        levelled.transform(level);
        std::vector<CullerValue> inside, partial;
        culler->getObjects(f, inside, partial, nullptr);
        std::vector<CullerValue> all = inside;
        all.insert(all.end(), partial.begin(), partial.end());
        // An object may appear in one of the two lists, once.
        EXPECT_FALSE(hasDuplicates(all));
        for (SphereObject& o : scene.objects) {
            // The object is moved to the camera's height, so that its ground position alone
            // decides whether the levelled view contains it.
            const Vec3 ground(o.position().x, f.getPosition().y, o.position().z);
            bool complete = false;
            // A radius of -0.01 demands that the point lies a little inside the planes, which
            // leaves borderline cases unjudged. Objects that are reported without being clearly in
            // view are accepted as well.
            const bool clearlyInView = insideFrustum(levelled, ground, -0.01f, complete);
            const bool reported = std::find(all.begin(), all.end(), o.value()) != all.end();
            // Objects without OFVisible must be left out even though the query was given no
            // predicate.
            if ((o.m_flags & OFVisible) == 0) {
                EXPECT_FALSE(reported);
            } else if (clearlyInView) {
                EXPECT_TRUE(reported);
            }
        }
    }
}

TEST_F(QuadTreeAgainstList, DirectionQueries)
{
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> xz(-600.0f, 600.0f), dir(-250.0f, 250.0f);
    for (int i = 0; i < 150; ++i) {
        const Vec3 s(xz(rng), 10.0f, xz(rng));
        // Every tenth segment is vertical.
        const Vec3 d = i % 10 == 0 ? Vec3(0.0f, dir(rng), 0.0f) : Vec3(dir(rng), dir(rng) * 0.1f, dir(rng));
        std::vector<std::pair<float, IObject*>> got;
        culler->getObjects(s, d, got);
        const Vec3 unit = d * (1.0f / d.length());
        std::vector<IObject*> seen;
        for (auto& [key, object] : got)
            seen.push_back(object);
        // Sorting by address brings repeated objects next to each other, where adjacent_find can
        // see them.
        std::sort(seen.begin(), seen.end());
        EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        for (SphereObject& o : scene.objects) {
            // Distance from the sphere's centre to the segment itself.
            const Vec3 e = o.position() - s;
            // Clamping keeps the nearest point between the two ends. For a segment of length 10
            // along x from the origin and a sphere at x = 14 with radius 3, k is 10 and the gap is
            // 4 - 3 = 1, a miss.
            const float k = std::clamp(dot(e, unit), 0.0f, d.length());
            const float miss = (s + unit * k - o.position()).length() - o.m_radius;
            const auto it = std::find_if(got.begin(), got.end(), [&](auto& p) { return p.second == &o; });
            // Spheres entered by more than 0.01 must be reported. The key is the distance along
            // the unit direction, not the unnormalised product that the binary tree gives.
            if (miss < -0.01f) {
                ASSERT_NE(it, got.end()) << "segment " << i;
                EXPECT_NEAR(it->first, dot(e, unit), 1e-3f);
            } else if (it != got.end()) {
                // Anything else reported is met by the ray from the start.
                EXPECT_GE(dot(e, unit), -o.m_radius);
            }
        }
    }
}

} // namespace
} // namespace vhtest::culler
