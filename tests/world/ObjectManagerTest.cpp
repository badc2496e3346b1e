/*
 * Checks the object manager with real objects: the update set, queued destruction, lookups by name
 * and id, parent and child transforms, the grid with its static and dynamic cullers, and
 * relighting from the terrain. Objects register with the manager in the global objectManager, and
 * changing their flags moves them between its sets. Several effects are deferred, so tests call
 * updateObjects, destroyObjects or updateObjectsInGrid before they look at the result. Probe
 * changes the manager's sets from inside its own calls, and Recycled lets a new object reuse a
 * freed address, which brings stale entries to light.
 */
#include <algorithm>
#include <functional>
#include <random>
#include <utility>

#include "base/ConsoleObjects.h"
#include "base/math/MatrixFunctions.h"
#include "support/FakeMesh.h"
#include "support/FakeTerrain.h"
#include "world/ObjectModule.h"
#include "world/ObjectUtils.h"
#include "world/WorldFixture.h"

namespace vhtest::world {
namespace {

// Counts its updates; may drop out of the update set, bring others into it,
// or destroy another object, from inside its own calls.
class Probe : public PlayerObject {
public:
    using PlayerObject::PlayerObject;
    // The flag changes happen while the manager is walking its update set. joinOnUpdate is cleared
    // after use, so its objects are brought in by one update, while leaveOnUpdate asks again at
    // each update.
    void handleUpdate(float, u32) override
    {
        ++updates;
        if (leaveOnUpdate)
            updateFlags(0, OFHasUpdate);
        for (IObject* other : joinOnUpdate)
            other->updateFlags(OFHasUpdate, 0);
        joinOnUpdate.clear();
        // The callback is taken out before it runs: it may start a nested pass that updates this
        // object again, and would otherwise call itself without end.
        if (const auto once = std::exchange(onUpdate, nullptr))
            once();
    }
    void immediateDestroy() override
    {
        if (victim)
            victim->destroy();
        PlayerObject::immediateDestroy();
    }
    int updates = 0;
    bool leaveOnUpdate = false;
    std::vector<IObject*> joinOnUpdate;
    std::function<void()> onUpdate; // run once, at the end of the next update
    IObject* victim = nullptr;
};

// Hands the next one of its kind the memory the last one left, as a pool may:
// an address comes back while the manager's lists may still hold the old one.
class Recycled : public PlayerObject {
public:
    using PlayerObject::PlayerObject;
    // Gives out the kept block whatever size is asked for, so no larger class may derive from this
    // one. Clearing spare makes sure that one block is not given to two objects.
    static void* operator new(std::size_t size)
    {
        void* p = spare != nullptr ? spare : ::operator new(size);
        spare = nullptr;
        return p;
    }
    static void operator delete(void* p)
    {
        ::operator delete(spare);
        spare = p;
    }
    // Meant for the end of a test that made such objects; the block would otherwise be carried
    // into the next test or never be freed.
    static void dropSpare()
    {
        ::operator delete(spare);
        spare = nullptr;
    }
    static inline void* spare = nullptr;
};

using ObjectManagerTest = WorldTest;

// a asks to leave during the first pass and is gone at its end, so the second pass updates b
// alone: 1 against 2. Setting the flag twice must not enter a twice, or the first pass could
// update it more than once.
TEST_F(ObjectManagerTest, RemovalFromTheUpdateSetDuringAPassWaitsForItsEnd)
{
    auto* a = new Probe(m_template);
    auto* b = new Probe(m_template);
    a->leaveOnUpdate = true;
    a->updateFlags(OFHasUpdate, 0);
    a->updateFlags(OFHasUpdate, 0); // already set: entered once
    b->updateFlags(OFHasUpdate, 0);
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 2);
    b->updateFlags(OFDisabled, 0);
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    EXPECT_EQ(b->updates, 2);
}

TEST_F(ObjectManagerTest, AnObjectThatJoinsTheUpdateSetDuringAPassIsMetOnlyPastTheNextEntry)
{
    // In id order: a and c are in the set; a brings in b (before c, the
    // entry the pass goes to next) and d (after it).
    auto* a = new Probe(m_template);
    auto* b = new Probe(m_template);
    auto* c = new Probe(m_template);
    auto* d = new Probe(m_template);
    a->updateFlags(OFHasUpdate, 0);
    c->updateFlags(OFHasUpdate, 0);
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    // The first two passes brought a and c to 2. In the third, the pass has already settled on c
    // as its next entry when a runs, so b, which sorts before c, is missed and d is met: 3, 0, 3,
    // 1. The fourth pass meets all four.
    a->joinOnUpdate = {b, d};
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    EXPECT_EQ(std::vector<int>({a->updates, b->updates, c->updates, d->updates}), std::vector<int>({3, 0, 3, 1}));
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    EXPECT_EQ(std::vector<int>({a->updates, b->updates, c->updates, d->updates}), std::vector<int>({4, 1, 4, 2}));
    // The last entry of a pass brings one in: it waits for the next pass.
    auto* e = new Probe(m_template);
    d->joinOnUpdate = {e};
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    EXPECT_EQ(e->updates, 1);
}

// A pass started from inside an update ends by carrying out the removals
// asked for so far; the outer pass then goes on past the removed entry.
TEST_F(ObjectManagerTest, APassInsideAnUpdateLeavesTheOuterPassTheEntriesPastOneItRemoved)
{
    auto* a = new Probe(m_template);
    auto* b = new Probe(m_template);
    auto* c = new Probe(m_template);
    for (Probe* p : {a, b, c})
        p->updateFlags(OFHasUpdate, 0);
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    // The first pass brings each to 1. In the second, a reaches 2, clears b's flag and starts the
    // inner pass, which still meets b since removals wait for its end: 3, 2, 2. b then leaves the
    // set, and the outer pass, whose next entry was b, has to go on to c, giving 3, 2, 3.
    a->onUpdate = [&] {
        b->updateFlags(0, OFHasUpdate);
        m_manager->updateObjects(0.03f, UFTDefault, 3);
    };
    m_manager->updateObjects(0.03f, UFTDefault, 3);
    EXPECT_EQ(std::vector<int>({a->updates, b->updates, c->updates}), std::vector<int>({3, 2, 3}));
}

TEST_F(ObjectManagerTest, DestructionQueuedDuringDestructionRunsInTheSameCall)
{
    auto* a = new Probe(m_template);
    auto* b = new Probe(m_template);
    auto* c = new Probe(m_template);
    // a's destruction queues b and b's queues c, so destroyObjects has to go on until its queue
    // stays empty. A single round would leave b and c registered.
    a->victim = b;
    b->victim = c;
    a->destroy();
    a->destroy(); // queued once
    EXPECT_TRUE(a->m_flags & OFDisabled);
    m_manager->setActiveObject(a);
    m_manager->destroyObjects();
    EXPECT_TRUE(m_manager->getAllRegisteredObjects().empty());
    EXPECT_EQ(m_manager->getActiveObject(), nullptr);
}

TEST_F(ObjectManagerTest, ObjectsGoneFromTheDestroyListsLeaveTheirAddressesToNewObjects)
{
    // The entry of an object gone before it is worked off spares the new
    // object at its address...
    IObject* a = make();
    // The queue holds d and then a when d is freed directly. f takes d's address, so matching
    // entries by address alone would destroy f in d's place.
    IObject* d = new Recycled(m_template);
    d->destroy();
    a->destroy();
    d->immediateDestroy();
    IObject* f = new Recycled(m_template);
    ASSERT_EQ(f, d);
    m_manager->destroyObjects();
    EXPECT_EQ(m_manager->getAllRegisteredObjects(), (ObjectMap{{f->m_id, f}}));
    // ...and a new object queued at such an address is destroyed.
    make()->destroy();
    // Leaves the address free for g, whose own destroy() must be queued even though the manager
    // has met that address before.
    f->immediateDestroy();
    IObject* g = new Recycled(m_template);
    ASSERT_EQ(g, f);
    g->destroy();
    m_manager->destroyObjects();
    EXPECT_TRUE(m_manager->getAllRegisteredObjects().empty());
    Recycled::dropSpare();
}

// Names are matched without regard to case, so TANK clashes with Tank and the earlier object keeps
// the entry. Destroying the later one must not remove it, and renaming the first takes the old
// name out and puts the new one in.
TEST_F(ObjectManagerTest, DuplicateNamesKeepTheFirstEntry)
{
    IObject* first = make();
    IObject* second = make();
    first->setName("Tank");
    second->setName("TANK");
    EXPECT_EQ(m_manager->getObjectFromNameHash("tank"), first);
    second->destroy();
    m_manager->destroyObjects();
    EXPECT_EQ(m_manager->getObjectFromNameHash("tank"), first); // the other's entry stays
    first->setName("Jeep");
    EXPECT_EQ(m_manager->getObjectFromNameHash("tank"), nullptr);
    EXPECT_EQ(m_manager->getObjectFromNameHash("JEEP"), first);
}

TEST_F(ObjectManagerTest, ObjectReferencesAsText)
{
    IObject* named = make();
    IObject* unnamed = make(OFCollision); // ids are looked up in the collision grid
    // The name begins like an id reference, yet has to be read back as a name.
    named->setName("idle");
    std::ostringstream out;
    out << static_cast<const IObject*>(named) << ' ' << static_cast<const IObject*>(unnamed) << ' '
        << static_cast<const IObject*>(nullptr);
    EXPECT_EQ(out.str(), "idle id" + std::to_string(unnamed->m_id) + " NoObject");
    std::istringstream in("ID" + std::to_string(unnamed->m_id) + " idle");
    IObject* a = nullptr;
    IObject* b = nullptr;
    in >> a >> b;
    EXPECT_EQ(a, unnamed);
    EXPECT_EQ(b, named);
}

TEST_F(ObjectManagerTest, IdsRestartAfterDeletingEverythingAndTheCameraIsRebuilt)
{
    IObject* parent = make();
    parent->addChild(make());
    IObject* camera = m_manager->getCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getName(), "Camera");
    EXPECT_EQ(m_templates->getActiveObjectTemplate(), m_template); // left as it was
    m_manager->deleteAllRegisteredObjects();
    EXPECT_TRUE(m_manager->getAllRegisteredObjects().empty());
    // The count starts again at 1, so an id noted before the deletion may afterwards belong to
    // another object.
    EXPECT_EQ(make()->m_id, 1u);
    EXPECT_NE(m_manager->getCamera(), nullptr);
    EXPECT_FALSE(m_debug.contains(c_DTError, ""));
}

// Random trees of random poses: each absolute matrix is its relative one
// times the parent's absolute, and a detached child keeps its world pose.
TEST_F(ObjectManagerTest, HierarchyMatricesStayConsistent)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-50.0f, 50.0f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    auto randomPose = [&] {
        Mat4 m;
        setRotation(m, Vec3(angle(rng), angle(rng) * 0.4f, angle(rng)));
        m.setTranslation(Vec3(coord(rng), coord(rng), coord(rng)));
        return m;
    };
    // Compares three columns of each row within a tolerance that grows with the expected value:
    // 0.001 for 0, 0.051 for 50. Rounding errors add up along deep chains, so exact equality could
    // fail.
    auto near = [](const Mat4& a, const Mat4& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                if (std::fabs(a[r][c] - b[r][c]) > 1e-3f * (1.0f + std::fabs(b[r][c])))
                    return false;
        return true;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<IObject*> nodes{make()};
        nodes[0]->setAbsoluteTransformation(randomPose());
        for (int i = 0; i < 12; ++i) {
            IObject* child = make();
            // The parent is picked among the nodes made so far, so no cycle can arise, and the
            // shape may be anything from a flat tree to a chain.
            nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(rng)]->addChild(child);
            child->setRelativeTransformation(randomPose());
            nodes.push_back(child);
        }
        nodes[0]->setAbsoluteTransformation(randomPose()); // moving the root moves all
        for (IObject* n : nodes) {
            if (!n->m_parent)
                continue;
            Mat4 expected;
            expected.mult(n->getRelativeTransformation(), n->m_parent->getAbsoluteTransformation());
            EXPECT_TRUE(near(n->getAbsoluteTransformation(), expected));
            EXPECT_EQ(getRootParent(n), nodes[0]);
        }
        // Picks one of the indices 1 to 12 among the 13 nodes and so leaves out the root, which
        // has no parent to be detached from.
        IObject* detached = nodes[1 + std::uniform_int_distribution<std::size_t>(0, 11)(rng)];
        const Mat4 before = detached->getAbsoluteTransformation();
        detached->m_parent->removeChild(detached);
        EXPECT_TRUE(detached->m_flags & OFRoot);
        EXPECT_TRUE(near(detached->getAbsoluteTransformation(), before));
        EXPECT_EQ(getRootParent(detached), detached);
        m_manager->deleteAllRegisteredObjects();
    }
    EXPECT_FALSE(m_debug.contains(c_DTError, ""));
}

TEST_F(ObjectManagerTest, PhysicsAndRadiusTravelThroughTheHierarchy)
{
    IObject* root = make(OFPhysics);
    IObject* child = make();
    IObject* grandchild = make();
    // Joined before the child has its physical parent, so the flag has to travel down two levels
    // when the child is added.
    child->addChild(grandchild);
    root->addChild(child);
    EXPECT_TRUE(grandchild->m_flags & OFParentPhysics);
    EXPECT_TRUE(grandchild->m_flags & OFChanged);
    child->setRelativePosition(Vec3(3.0f, 0.0f, 4.0f));
    grandchild->setRelativePosition(Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(root->m_flags & OFRadiusDirty);
    // The radius adds up the lengths along the chain: (3, 0, 4) is 5 long and (0, 2, 0) is 2,
    // giving 7. That is an upper bound, as the grandchild's straight distance from the root is
    // about 5.4.
    EXPECT_FLOAT_EQ(root->getBoundingRadius(), 5.0f + 2.0f);
    root->removeChild(child);
    EXPECT_FALSE(child->m_flags & OFParentPhysics);
    EXPECT_FALSE(grandchild->m_flags & OFParentPhysics);
    EXPECT_FLOAT_EQ(root->getBoundingRadius(), 0.0f);
}

TEST_F(ObjectManagerTest, GridPlacesStaticObjectsOnceAndQueriesExpandChildren)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    IObject* wall = make(OFCollision);
    wall->setAbsolutePosition(Vec3(10.0f, 0.0f, 10.0f));
    IObject* door = make(OFCollision);
    wall->addChild(door);
    IObject* ghost = make(); // no collision: never in sphere queries
    ghost->setAbsolutePosition(Vec3(10.0f, 0.0f, 10.0f));
    m_manager->updateObjectsInGrid();
    EXPECT_FALSE(wall->m_flags & OFInCuller); // static culler before the first refresh
    EXPECT_EQ(m_manager->getObjectFromGrid(wall->m_id), wall);
    // A child is not listed in the grid itself; the sphere query below reaches it through its
    // parent.
    EXPECT_EQ(m_manager->getObjectFromGrid(door->m_id), nullptr);
    IObject* late = make(OFCollision);
    late->setAbsolutePosition(Vec3(12.0f, 1.0f, 10.0f)); // the quadtree refuses height 0
    m_manager->updateObjectsInGrid();
    EXPECT_TRUE(late->m_flags & OFInCuller); // dynamic culler afterwards

    ObjectList found;
    m_manager->getObjectsFromGrid(Vec3(10.0f, 0.0f, 10.0f), 5.0f, found, nullptr);
    EXPECT_EQ(found, (ObjectList{wall, late, door}));
    ObjectFlagPredicator roots(OFRoot);
    // found is reused without being cleared, as a query replaces its contents. The predicate keeps
    // out door, which is not a root.
    m_manager->getObjectsFromGrid(Vec3(10.0f, 0.0f, 10.0f), 5.0f, found, &roots);
    EXPECT_EQ(found, (ObjectList{wall, late}));

    late->updateFlags(OFDisabled, 0);
    m_manager->updateObjectsInGrid();
    m_manager->getObjectsFromGrid(Vec3(10.0f, 0.0f, 10.0f), 5.0f, found, &roots);
    EXPECT_EQ(found, (ObjectList{wall}));
}

TEST_F(ObjectManagerTest, TheLookupsByIdFollowAnObjectFromOneGridToTheOtherAndOut)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    IObject* crate = make(OFCollision);
    IObject* ghost = make();
    // Noted now, because the last check runs after the objects are freed.
    const u32 crateId = crate->m_id, ghostId = ghost->m_id;
    // Looks in the collision grid first and in the other one second. This test never refreshes the
    // grid, so the lookups have to follow the flags at once.
    const auto where = [&](u32 id) {
        return std::pair{m_manager->getObjectFromGrid(id), m_manager->getObjectFromNoCollisionGrid(id)};
    };
    EXPECT_EQ(where(crateId), std::pair(crate, static_cast<IObject*>(nullptr)));
    EXPECT_EQ(where(ghostId), std::pair(static_cast<IObject*>(nullptr), ghost));
    crate->updateFlags(0, OFCollision);
    ghost->updateFlags(OFCollision, 0);
    EXPECT_EQ(where(crateId), std::pair(static_cast<IObject*>(nullptr), crate));
    EXPECT_EQ(where(ghostId), std::pair(ghost, static_cast<IObject*>(nullptr)));
    ghost->updateFlags(0, OFInGrid);
    EXPECT_EQ(where(ghostId), std::pair(static_cast<IObject*>(nullptr), static_cast<IObject*>(nullptr)));
    EXPECT_EQ(m_manager->getAllObjectsFromGrid().count(ghostId), 0u);
    m_manager->deleteAllRegisteredObjects();
    EXPECT_EQ(where(crateId), std::pair(static_cast<IObject*>(nullptr), static_cast<IObject*>(nullptr)));
}

TEST_F(ObjectManagerTest, ObjectsGoneWhileQueuedForTheGridLeaveTheOthersQueuedInOrder)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    m_manager->updateObjectsInGrid(); // objects go to the quadtree from now on, in refresh order
    const auto place = [](IObject* o) {
        o->init();
        o->updateFlags(OFCollision, 0);
        o->setAbsolutePosition(Vec3(10.0f, 1.0f, 10.0f));
        return o;
    };
    IObject* a = place(make());
    IObject* b = place(make());
    IObject* c = place(make());
    IObject* d = place(new Recycled(m_template));
    IObject* e = place(make());
    a->setAbsolutePosition(Vec3(10.5f, 1.0f, 10.0f)); // queued twice
    b->immediateDestroy();
    d->immediateDestroy();
    IObject* f = place(new Recycled(m_template));
    ASSERT_EQ(f, d);
    m_manager->updateObjectsInGrid();
    ObjectList found;
    m_manager->getObjectsFromGrid(Vec3(10.0f, 1.0f, 10.0f), 5.0f, found, nullptr);
    // The objects were queued as a, b, c, d, e and a again. With b and d gone, the refresh goes a,
    // c, e, f: a keeps its first place, and f comes last although it has d's address, where a
    // stale entry would have put it before e.
    EXPECT_EQ(found, (ObjectList{f, e, c, a})); // the quadtree hands out the latest first
    // Freed here so that its block lands in spare and dropSpare can release it; freed at teardown,
    // it would stay behind.
    f->immediateDestroy();
    Recycled::dropSpare();
}

TEST_F(ObjectManagerTest, FrustumQueriesReadTheStaticAndDynamicCullersOfTheirKind)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    const auto place = [this](u32 flags, float x) {
        IObject* o = make(flags);
        o->setAbsolutePosition(Vec3(x, 1.0f, 50.0f));
        return o;
    };
    // The eye is at x 13 and looks along z, so the four objects 50 ahead lie at most 3 to the side
    // and within view. What a query returns therefore depends on their kind.
    IObject* wall = place(OFCollision, 10.0f);
    IObject* ghost = place(0, 12.0f);
    m_manager->updateObjectsInGrid(); // static cullers
    IObject* late = place(OFCollision, 14.0f);
    IObject* lateGhost = place(0, 16.0f);
    m_manager->updateObjectsInGrid(); // dynamic cullers

    Frustum frustum;
    frustum.setupFrustum(1.0472f, 4.0f / 3.0f, 1.0f, 1000.0f);
    Mat4 eye;
    eye.setTranslation(Vec3(13.0f, 1.0f, 0.0f));
    frustum.transform(eye);
    ObjectList found;
    const auto sorted = [&found] {
        // Both sides are sorted by address, so the test does not depend on the order in which the
        // cullers hand out objects.
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto pair = [](IObject* a, IObject* b) { return a < b ? ObjectList{a, b} : ObjectList{b, a}; };
    m_manager->getObjectsFromGrid(frustum, found, nullptr, true, 0.0f);
    EXPECT_EQ(sorted(), pair(wall, late));
    m_manager->getNoCollisionObjectsFromGrid(frustum, found, nullptr, true, 0.0f);
    EXPECT_EQ(sorted(), pair(ghost, lateGhost));
}

TEST_F(ObjectManagerTest, UnusableGridAreasAreRefused)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 512.0f), 0, Vec3());
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(NAN, NAN), 0, Vec3());
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1e30f, 1e30f), 0, Vec3());
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 3u);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "grid not sqr"));
}


TEST_F(ObjectManagerTest, TerrainRelightingLightsSmallStaticGeometryFromTheGroundUnderIt)
{
    // The mesh's first reference stays with the test and is released at its end, so the
    // intensities can be read until then. edge is the box's length along x; the other sides are 1.
    auto meshOf = [](IObject* o, float edge) {
        auto* mesh = new FakeMesh;
        mesh->box = LocalBoundingBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(edge, 1.0f, 1.0f));
        o->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
        return mesh;
    };
    IObject* house = make();
    IObject* chimney = make();
    IObject* tower = make();
    IObject* tank = make(OFPhysics);
    house->addChild(tower);
    house->addChild(chimney);
    house->setAbsolutePosition(Pos3(3.0f, 0.0f, 5.0f));
    FakeMesh* houseMesh = meshOf(house, 4.0f);  // as large as the box: still lit from the ground
    FakeMesh* towerMesh = meshOf(tower, 4.5f);  // larger on one axis: full light
    FakeMesh* chimneyMesh = meshOf(chimney, 1.0f);
    FakeMesh* tankMesh = meshOf(tank, 1.0f);

    // Without a terrain there is nothing to light from.
    m_manager->refreshTerrainSampling();
    EXPECT_TRUE(houseMesh->intensities.empty());

    // Light as a function of place, and a shadow box of 4 on every axis.
    FakeTerrain terrain;
    // At the house's place this gives 10 * 3 + 5 = 35. Its edge of 4 equals the shadow box and
    // still counts as small; the tower's 4.5 exceeds it on x and gets 255 instead.
    terrain.light = [](const Vec3& p) { return 10.0f * p.x + p.z; };
    terrain.cullBox = Vec3(4.0f, 4.0f, 4.0f);
    collision::terrainBase = &terrain;
    auto* module = new ObjectModule;
    module->init();
    ConsoleObject* command = mainConsoleObjects.getConsoleObject("terrain", "refreshTerrainSampling");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(mainConsoleObjects.getConsoleObject("Terrain", "refreshTerrainSampling"), command);
    EXPECT_EQ(mainConsoleObjects.getConsoleObject("Object", "refreshTerrainSampling"), nullptr);
    EXPECT_EQ(command->getMaxNoArgs(), 0);
    EXPECT_EQ(command->execute(nullptr, 0), "");
    // terrain is a local, so the global must not go on pointing at it.
    collision::terrainBase = nullptr;

    using Lit = std::vector<std::pair<float, float>>;
    EXPECT_EQ(houseMesh->intensities, (Lit{{35.0f, -1.0f}}));
    EXPECT_EQ(towerMesh->intensities, (Lit{{255.0f, -1.0f}}));
    EXPECT_EQ(chimneyMesh->intensities.size(), 1u);
    EXPECT_TRUE(tankMesh->intensities.empty()); // moving objects light themselves

    // The command is there only while the manager is.
    objectManager = nullptr;
    EXPECT_EQ(mainConsoleObjects.getConsoleObject("Terrain", "refreshTerrainSampling"), nullptr);
    objectManager = m_manager;
    module->release();
    for (FakeMesh* mesh : {houseMesh, towerMesh, chimneyMesh, tankMesh})
        mesh->release();
}

TEST_F(ObjectManagerTest, AManagerOfItsOwnContextLightsFromThatContextsTerrain)
{
    FakeTerrain global;
    FakeTerrain own;
    for (FakeTerrain* t : {&global, &own})
        t->cullBox = Vec3(4.0f, 4.0f, 4.0f);
    global.light = [](const Vec3&) { return 1.0f; };
    // The two terrains give different light, so the 7 in the result can come from the context's
    // own and not from the global one.
    own.light = [](const Vec3&) { return 7.0f; };
    collision::terrainBase = &global;
    const io::Services services{.terrain = &own};
    auto* manager = new ObjectManager(services);
    objectManager = manager; // new objects register with the global manager
    IObject* hut = make();
    auto* mesh = new FakeMesh;
    mesh->box = LocalBoundingBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
    hut->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
    manager->refreshTerrainSampling();
    collision::terrainBase = nullptr;
    EXPECT_EQ(mesh->intensities, (std::vector<std::pair<float, float>>{{7.0f, -1.0f}}));
    objectManager = m_manager;
    // The manager goes while the terrain and services it was built with, locals of this test,
    // still exist.
    manager->release();
    mesh->release();
}

} // namespace
} // namespace vhtest::world
