/*
 * Checks the object manager's segment queries against geometry worked out independently. The
 * scenes consist mainly of spheres with two radii: a bounding sphere, which the sphere query uses,
 * and a solid core, which is what a line hits. Objects are placed, filed by updateObjectsInGrid()
 * and only then queried. The mesh records the step lengths and detail levels of the calls it gets,
 * so tests can tell how a result came about as well as what it was. Random scenes use fixed seeds,
 * so a failure repeats.
 */
#include <cmath>
#include <list>
#include <random>
#include <vector>

#include "../../bench/SphereMesh.h"
#include "base/Random.h"
#include "support/FakeLodObject.h"
#include "world/ObjectUtils.h"
#include "world/WorldFixture.h"

namespace vhtest::world {
namespace {

using vhbench::SphereMesh;

// Accepts everything but stands for a flag mask, so the child lists it
// gets show which descendants the mask lets in.
class MaskOnly : public ObjectPredicator {
public:
    explicit MaskOnly(u32 mask) : m_mask(mask) {}
    bool predicate(IObject*) override { return true; }
    u32 getFlags() override { return m_mask; }
    bool performCulling(IObject*) override { return true; }

private:
    u32 m_mask;
};

class LineQueryTest : public WorldTest {
protected:
    LineQueryTest() { m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3()); }

    // The gap between bound and core lets a line cross the bounding sphere without a hit; with a
    // core of 0 the tests expect no hit at all.
    IObject* sphere(const Vec3& at, float bound, float core, u32 flags = OFCollision)
    {
        IObject* o = make(flags);
        auto* mesh = new SphereMesh(bound, core);
        o->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
        mesh->release();
        o->setAbsolutePosition(at);
        // The grid files a moving object as one only when it enters with
        // the physics flag already set.
        if (flags & OFPhysics) {
            // The first argument sets flags and the second clears them: the object leaves the grid
            // and enters it again.
            o->updateFlags(0, OFInGrid);
            o->updateFlags(OFInGrid, 0);
        }
        return o;
    }
    // Valid only for objects from sphere(), since the cast is unchecked.
    static SphereMesh& meshOf(IObject* o) { return *static_cast<SphereMesh*>(o->m_geometry); }
    // The segment's own entry into the object's solid core.
    static bool trueHit(IObject* o, const Vec3& origin, const Vec3& ray, Vec3& point)
    {
        float t = 0.0f;
        if (!SphereMesh::entry(origin, ray, o->getAbsolutePosition(), meshOf(o).core, t))
            return false;
        point = origin + ray * t;
        return true;
    }
    // 150 spheres in the static culler and 150 moving in the quadtree.
    std::vector<IObject*> randomScene(std::mt19937& rng)
    {
        std::uniform_real_distribution<float> coord(400.0f, 600.0f);
        std::uniform_real_distribution<float> height(1.0f, 20.0f);
        std::uniform_real_distribution<float> size(1.0f, 6.0f);
        std::uniform_real_distribution<float> share(0.3f, 1.0f);
        std::vector<IObject*> objects;
        for (u32 flags : {u32(OFCollision), u32(OFCollision | OFPhysics)}) {
            for (int i = 0; i < 150; ++i) {
                const float bound = size(rng);
                objects.push_back(sphere(Vec3(coord(rng), height(rng), coord(rng)), bound, bound * share(rng), flags));
            }
            m_manager->updateObjectsInGrid();
        }
        return objects;
    }
    static float segmentDistance(const Vec3& origin, const Vec3& ray, const Vec3& c)
    {
        // The clamp keeps the nearest point on the segment: with a ray of length 10 and a centre
        // 15 straight ahead, t is 150 / 100 = 1.5 and becomes 1, the far end. A zero ray must not
        // be passed, as its squared length is the divisor.
        const float t = std::clamp(dot(c - origin, ray) / ray.lengthSqr(), 0.0f, 1.0f);
        return (origin + ray * t - c).length();
    }
};

TEST_F(LineQueryTest, QueriesAgreeWithBruteForceOverARandomScene)
{
    std::mt19937 rng(7);
    const std::vector<IObject*> objects = randomScene(rng);
    std::uniform_real_distribution<float> coord(400.0f, 600.0f);
    std::uniform_real_distribution<float> height(1.0f, 20.0f);
    // The spheres have no parents, so a mask of 0 and a mask of OFRoot let in the same objects,
    // and both must match the brute-force answer.
    ObjectFlagPredicator all(0);
    ObjectFlagPredicator roots(OFRoot);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> reach(10.0f, 300.0f);
    int hits = 0;
    for (int n = 0; n < 200; ++n) {
        Vec3 origin(coord(rng), height(rng), coord(rng));
        Vec3 ray(unit(rng), unit(rng) * 0.2f, unit(rng));
        ray = ray * (reach(rng) / ray.length());
        bool anyHit = false;
        bool nearLine = false;
        for (IObject* o : objects) {
            Vec3 p;
            anyHit |= trueHit(o, origin, ray, p);
            // The sphere query is judged by the bound, the line query by the core, so the two
            // expectations can differ for one segment.
            nearLine |= segmentDistance(origin, ray, o->getAbsolutePosition()) < meshOf(o).bound;
        }
        SCOPED_TRACE(n);
        for (ObjectPredicator* pred : {static_cast<ObjectPredicator*>(&all), static_cast<ObjectPredicator*>(&roots)}) {
            IObject* hit = nullptr;
            Vec3 point;
            Vec3 normal;
            int unused = 0;
            ASSERT_EQ(m_manager->intersectLine(hit, point, normal, unused, origin, ray, pred), anyHit);
            if (!anyHit)
                continue;
            ++hits;
            Vec3 expected;
            // The reported object need not be the nearest, but the point must be where the segment
            // enters its own core.
            ASSERT_TRUE(trueHit(hit, origin, ray, expected));
            EXPECT_LT((point - expected).length(), 1e-2f);
            // Every nearer hit was ruled out by the bound on its sphere.
            const float best = (point - origin).lengthSqr();
            for (IObject* o : objects) {
                Vec3 p;
                if (o == hit || !trueHit(o, origin, ray, p) || (p - origin).lengthSqr() >= best - 1e-2f)
                    continue;
                const float r = o->getBoundingRadius();
                // The left side is the squared tangent length to the bounding sphere, which is
                // more than the squared distance to its near side. A centre 10 away with radius 6
                // gives 100 - 36 = 64; with a hit already at 7, squared 49, the sphere may be
                // skipped, though a core of 5 would be entered at 5.
                EXPECT_GT((origin - o->getAbsolutePosition()).lengthSqr() - r * r, best);
            }
        }
        EXPECT_EQ(m_manager->raycast(origin, ray, nullptr, nullptr, nullptr), anyHit);
        IObject* blocker = nullptr;
        Vec3 point;
        Vec3 normal;
        int unused = 0;
        // A factor of 0 takes chance out of the query, so its answer must equal the distance test.
        EXPECT_EQ(m_manager->intersectLineWithSpheres(blocker, point, normal, unused, origin, ray, nullptr, nullptr,
                                                      0.0f),
                  nearLine);
        if (blocker) {
            EXPECT_EQ(point, blocker->getAbsolutePosition());
        }
        // A pass value of 1 or more is never beaten by a draw in (0, 1].
        EXPECT_FALSE(m_manager->intersectLineWithSpheres(blocker, point, normal, unused, origin, ray, nullptr,
                                                         nullptr, 4.0f));
    }
    // Guards against a run with hardly any hits. A hitting segment counts once per predicator, so
    // more than 20 means at least 11 segments.
    EXPECT_GT(hits, 20);
}

// A batch of segments from one point finds what each finds alone: fans of
// short and long segments, a zero one, through both cullers.
TEST_F(LineQueryTest, SegmentsFromOnePointFindWhatEachFindsAlone)
{
    std::mt19937 rng(11);
    randomScene(rng);
    std::uniform_real_distribution<float> coord(400.0f, 600.0f);
    std::uniform_real_distribution<float> height(1.0f, 20.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    ObjectFlagPredicator all(0);
    ObjectFlagPredicator roots(OFRoot);
    int hits = 0;
    for (float reach : {2.0f, 15.0f, 120.0f}) {
        for (int n = 0; n < 60; ++n) {
            const Vec3 origin(coord(rng), height(rng), coord(rng));
            const Vec3 aim = Vec3(unit(rng), unit(rng) * 0.2f, unit(rng)) * reach;
            std::vector<Vec3> rays;
            // Moves the end by up to 1 per axis: a wide fan at reach 2, mostly a narrow bundle at
            // reach 120.
            for (int i = 0; i < 9; ++i)
                rays.push_back(aim + Vec3(unit(rng), unit(rng), unit(rng)));
            rays.push_back(Vec3(0.0f, 0.0f, 0.0f));
            for (ObjectPredicator* pred : {static_cast<ObjectPredicator*>(&all), static_cast<ObjectPredicator*>(&roots)}) {
                // Filled with a pointer that is not null and is only compared, so an entry the
                // call fails to write shows up, even where nothing is hit.
                std::vector<IObject*> batch(rays.size(), reinterpret_cast<IObject*>(1));
                m_manager->intersectLinesFrom(origin, rays, pred, batch);
                for (std::size_t i = 0; i < rays.size(); ++i) {
                    IObject* alone = nullptr;
                    Vec3 point;
                    Vec3 normal;
                    int unused = 0;
                    if (!m_manager->intersectLine(alone, point, normal, unused, origin, rays[i], pred))
                        alone = nullptr;
                    SCOPED_TRACE(testing::Message() << "reach " << reach << " fan " << n << " ray " << i);
                    EXPECT_EQ(batch[i], alone);
                    hits += alone != nullptr;
                }
            }
        }
    }
    EXPECT_GT(hits, 50);
}

TEST_F(LineQueryTest, ThePieceInsideTheSphereIsTestedInStepsShorterThanTwo)
{
    struct Case {
        float radius;
        std::size_t calls;
    };
    // The piece inside is twice the radius long. Lengths 0.5, 2, 3.7 and 10 need 1, 2, 2 and 6
    // steps; 10 in five steps would be exactly 2 each, which is not shorter. The last case shows
    // the cap: 20000 in 4096 steps, about 4.9 each.
    const Case cases[] = {{0.25f, 1}, {1.0f, 2}, {1.85f, 2}, {5.0f, 6}, {10000.0f, 4096}};
    ObjectFlagPredicator all(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const Vec3 centre(500.0f, 10.0f, 500.0f);
        IObject* o = sphere(centre, c.radius, 0.0f);
        m_manager->updateObjectsInGrid();
        // Starts non-null to show that a finished search without a hit clears it, unlike the
        // refused requests of the next test.
        IObject* hit = o;
        Vec3 point;
        Vec3 normal;
        int unused = 0;
        const Vec3 origin = centre - Vec3(c.radius + 5.0f, 0.0f, 0.0f);
        EXPECT_FALSE(m_manager->intersectLine(hit, point, normal, unused, origin,
                                              Vec3(2.0f * c.radius + 10.0f, 0.0f, 0.0f), &all));
        EXPECT_EQ(hit, nullptr);
        const std::vector<float>& steps = meshOf(o).steps;
        ASSERT_EQ(steps.size(), c.calls);
        for (float s : steps)
            EXPECT_NEAR(s, 2.0f * c.radius / static_cast<float>(c.calls), 1e-3f * c.radius);
        // The next case uses the same centre, so this sphere has to be gone first.
        o->destroy();
        m_manager->destroyObjects();
        m_manager->updateObjectsInGrid();
    }
}

TEST_F(LineQueryTest, UnusableRequestsLeaveTheOutputsAlone)
{
    IObject* o = sphere(Vec3(500.0f, 10.0f, 500.0f), 2.0f, 1.0f);
    m_manager->updateObjectsInGrid();
    ObjectFlagPredicator all(0);
    IObject* hit = o;
    Vec3 point(1.0f, 2.0f, 3.0f);
    Vec3 normal(4.0f, 5.0f, 6.0f);
    int unused = 0;
    const Vec3 origin(490.0f, 10.0f, 500.0f);
    // This line would go through the core, so the missing predicator alone makes it fail. raycast,
    // in contrast, takes null predicators.
    EXPECT_FALSE(m_manager->intersectLine(hit, point, normal, unused, origin, Vec3(20.0f, 0.0f, 0.0f), nullptr));
    EXPECT_FALSE(m_manager->intersectLine(hit, point, normal, unused, origin, Vec3(), &all));
    EXPECT_FALSE(m_manager->raycast(origin, Vec3(), nullptr, nullptr, nullptr));
    EXPECT_EQ(hit, o);
    EXPECT_EQ(point, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(normal, Vec3(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(meshOf(o).steps.empty());
    // Touching the bounding sphere is no hit and costs no call.
    EXPECT_FALSE(m_manager->raycast(Vec3(490.0f, 12.0f, 500.0f), Vec3(20.0f, 0.0f, 0.0f), nullptr, nullptr, nullptr));
    EXPECT_TRUE(meshOf(o).steps.empty());
}

TEST_F(LineQueryTest, ChildListsFollowThePredicatorsMask)
{
    const Vec3 at(500.0f, 10.0f, 500.0f);
    IObject* root = sphere(at, 3.0f, 0.0f);
    // The root can no longer be hit itself but still brings its children into the search.
    meshOf(root).collider = false;
    IObject* outer = sphere(at, 3.0f, 2.5f, 0); // nearest surface, but without the mask's flag
    IObject* inner = sphere(at, 3.0f, 1.0f);
    root->addChild(outer);
    outer->addChild(inner);
    m_manager->updateObjectsInGrid();
    struct Case {
        u32 mask;
        IObject* expected;
    };
    // With mask 0 the line meets the outer core at x 497.5, before the inner one at 499. With
    // OFCollision outer is left out, yet the search goes on below it to inner. Neither child is a
    // root, so OFRoot finds nothing.
    const Case cases[] = {{0, outer}, {OFCollision, inner}, {OFRoot, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        MaskOnly pred(c.mask);
        IObject* hit = root;
        Vec3 point;
        Vec3 normal;
        int unused = 0;
        EXPECT_EQ(m_manager->intersectLine(hit, point, normal, unused, at - Vec3(10.0f, 0.0f, 0.0f),
                                           Vec3(20.0f, 0.0f, 0.0f), &pred),
                  c.expected != nullptr);
        EXPECT_EQ(hit, c.expected);
    }
}

TEST_F(LineQueryTest, RaycastTestsAtTheAskedCollisionLevelAndRestoresIt)
{
    IObject* o = sphere(Vec3(500.0f, 10.0f, 500.0f), 2.0f, 1.0f);
    m_manager->updateObjectsInGrid();
    SphereMesh& mesh = meshOf(o);
    mesh.levels = 3;
    mesh.lod = 1;
    const Vec3 origin(490.0f, 10.0f, 500.0f);
    const Vec3 ray(20.0f, 0.0f, 0.0f);
    const u32 high = 7;
    const u32 zero = 0;
    EXPECT_TRUE(m_manager->raycast(origin, ray, nullptr, nullptr, &high));
    EXPECT_TRUE(m_manager->raycast(origin, ray, nullptr, nullptr, nullptr));
    EXPECT_TRUE(m_manager->raycast(origin, ray, nullptr, nullptr, &zero));
    // Of three levels, 7 is cut to the highest, 2; null uses the mesh's current level, 1; 0 is
    // taken as asked.
    EXPECT_EQ(mesh.levelsAtCall, (std::vector<unsigned>{2, 1, 0}));
    EXPECT_EQ(mesh.lod, 1u);
    ObjectFlagPredicator roots(OFRoot);
    EXPECT_FALSE(m_manager->raycast(origin, ray, nullptr, &roots, nullptr)); // the stop cuts the root off
}

TEST_F(LineQueryTest, ARootFindsTheCollisionMeshOfItsMostDetailedLevel)
{
    const Vec3 at(500.0f, 10.0f, 500.0f);
    IObject* root = make(OFCollision);
    root->setAbsolutePosition(at);
    auto* lod = new FakeLodObject(m_template);
    lod->init();
    // The root has no mesh of its own; the only one sits two steps below it, under lod.
    IObject* level = sphere(at, 2.0f, 1.0f);
    root->addChild(lod);
    lod->addChild(level);
    m_manager->updateObjectsInGrid();
    IObject* owner = nullptr;
    EXPECT_EQ(getCollisionMesh(root, &owner), static_cast<collision::ICollisionMesh*>(&meshOf(level)));
    EXPECT_EQ(owner, nullptr); // found below the object, not on it
    ObjectFlagPredicator roots(OFRoot);
    EXPECT_TRUE(m_manager->raycast(at - Vec3(10.0f, 0.0f, 0.0f), Vec3(20.0f, 0.0f, 0.0f), &roots, nullptr, nullptr));
}

TEST_F(LineQueryTest, SpheresBlockByOneDrawOfTheEngineGeneratorEach)
{
    const Vec3 at(500.0f, 10.0f, 500.0f);
    IObject* o = sphere(at, 2.0f, 1.0f);
    m_manager->updateObjectsInGrid();
    Rand.setSeed(12345);
    // The copy taken after seeding draws the same numbers as the engine. One draw too many or too
    // few in a query would put the two out of step for the rest of the loop.
    Random replay = Rand;
    int blocked = 0;
    for (int i = 0; i < 200; ++i) {
        IObject* hit = nullptr;
        Vec3 point;
        Vec3 normal;
        int unused = 0;
        // Through the centre: the pass value is the factor itself.
        const bool expected = replay.getUniform() > 0.5f;
        ASSERT_EQ(m_manager->intersectLineWithSpheres(hit, point, normal, unused, at - Vec3(10.0f, 0.0f, 0.0f),
                                                      Vec3(20.0f, 0.0f, 0.0f), nullptr, nullptr, 0.5f),
                  expected);
        EXPECT_EQ(hit, expected ? o : nullptr);
        blocked += expected;
    }
    // At a factor of 0.5 about 100 of 200 should block; the bounds rule out a constant answer.
    EXPECT_GT(blocked, 50);
    EXPECT_LT(blocked, 150);
}

TEST_F(LineQueryTest, SamplePointsFanOutAheadOfTheOrigin)
{
    std::vector<Vec3> points;
    const Vec3 origin(10.0f, 2.0f, 10.0f);
    ObjectManager::getSamplePoints(Vec3(0.0f, 0.0f, 1.0f), origin, 10.0f, points);
    ASSERT_EQ(points.size(), 5u);
    // Five points 9 degrees apart, from -22.5 to 13.5, so the fan is not symmetric about the
    // direction.
    const float degrees[] = {-22.5f, -13.5f, -4.5f, 4.5f, 13.5f};
    for (std::size_t i = 0; i < 5; ++i) {
        const Vec3 d = points[i] - origin;
        EXPECT_NEAR(d.length(), 11.0f, 1e-4f);
        EXPECT_NEAR(d.y, 0.0f, 1e-5f);
        // Measures from +z towards +x, which matches the direction passed in; 57.29578 turns
        // radians into degrees.
        EXPECT_NEAR(std::atan2(d.x, d.z) * 57.29578f, degrees[i], 1e-3f);
    }
}

} // namespace
} // namespace vhtest::world
