// The drawer's ordering and visual updates, and the priority calculator,
// over a real object manager with fake geometries and a fake render view.
#include <limits>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "world/IGame.h"
#include "game/IGameServer.h"
#include "support/FakeGame.h"
#include "support/FakeMesh.h"
#include "support/FakeTerrain.h"
#include "support/NullRenderView.h"
#include "world/IRenderView.h"
#include "world/ObjectDrawer.h"
#include "world/ObjectModule.h"
#include "world/ObjectPriorityCalculator.h"
#include "world/SpawnPointManager.h"

namespace vhtest::world {
namespace {

// Counts references but never deletes itself, since it lives in the fixture or on the stack. The
// count starts at 1 for that owner, so each further holder shows up as one more.
class FakeView : public NullRenderView {
public:
    u32 addRef() override { return static_cast<u32>(++refs); }
    u32 release() override { return static_cast<u32>(--refs); }
    IBase* queryInterface(u32) override { return nullptr; }
    float getViewDistance() const override { return viewDistance; }
    const Mat4& getTransformation() const override { return camera; }
    const Frustum& getFrustum() const override { return frustum; }
    float getFieldOfView() const override { return 1.0472f; }

    int refs = 1;
    float viewDistance = 1000.0f;
    Mat4 camera;
    Frustum frustum;
};

class PausableGame : public FakeGame {
public:
    kelv::vh::GameStatus getGameStatus() const override { return status; }
    kelv::vh::GameStatus status = kelv::vh::GameStatus::None;
};

// Counts visual updates into the log.
class VisualObject : public PlayerObject {
public:
    VisualObject(IObjectTemplate* t, std::vector<std::string>& log) : PlayerObject(t), m_log(log) {}
    void handleVisualUpdate(float frameTime, float distance) override
    {
        m_log.push_back("visual " + std::to_string(frameTime) + " " + std::to_string(distance));
    }

private:
    std::vector<std::string>& m_log;
};

// Sets up a grid and a drawer that looks along +z from (100, 1, 0). The globals are set before the
// drawer is built, because it takes up the render view at that point. The fakes and the objects
// write into m_log, so its order is the order of drawing and updating.
class ObjectDrawerTest : public WorldTest {
protected:
    ObjectDrawerTest()
    {
        m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
        m_view.camera.setTranslation(Vec3(100.0f, 1.0f, 0.0f));
        m_view.frustum.setupFrustum(1.0472f, 4.0f / 3.0f, 1.0f, 1000.0f);
        m_view.frustum.transform(m_view.camera);
        rend::renderView = &m_view;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        // Light equals the x coordinate, so what stands at x 100 logs an intensity of 100.
        m_terrain.light = [](const Vec3& p) { return p.x; };
        collision::terrainBase = &m_terrain;
        m_drawer = new ObjectDrawer;
    }
    ~ObjectDrawerTest() override
    {
        // The drawer may still hold a reference to the view, so it goes first, while the fakes are
        // alive.
        m_drawer->release();
        rend::renderView = nullptr;
        kelv::vh::game = nullptr;
        collision::terrainBase = nullptr;
    }

    // An object straight ahead of the camera at distance z.
    FakeMesh* place(IObject* o, const std::string& name, float z, int sortMode = 1, u32 flags = OFVisible)
    {
        auto* g = new FakeMesh(m_log, name);
        g->sortMode = sortMode;
        g->standard = false;
        o->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(g));
        // The object keeps its own reference, so the returned pointer is valid only as long as the
        // object holds the mesh.
        g->release();
        o->setAbsolutePosition(Vec3(100.0f, 1.0f, z));
        o->updateFlags(flags, 0);
        return g;
    }
    FakeMesh* place(const std::string& name, float z, int sortMode = 1, u32 flags = OFVisible)
    {
        return place(make(), name, z, sortMode, flags);
    }
    IObject* visual(u32 flags)
    {
        IObject* o = new VisualObject(m_template, m_log);
        o->init();
        // Placed 20 ahead of the camera, the distance that handleVisualUpdate then logs.
        place(o, "v", 20.0f, 1, OFVisible | flags);
        return o;
    }

    std::vector<std::string> m_log;
    FakeView m_view;
    PausableGame m_game;
    FakeTerrain m_terrain;
    ObjectDrawer* m_drawer = nullptr;
};

// Sort mode 0 is drawn at once, ahead of what is sorted. Mode 1 goes nearest first (10, 25, 25,
// 40) and mode 2 after it farthest first (60, 30, 30, 5), so backNear comes last although it is
// the nearest of all. Equal distances keep the order in which the objects were added.
TEST_F(ObjectDrawerTest, DrawsAtOnceNearestFirstThenFarthestFirstKeepingOrderOfAddition)
{
    place("now", 50.0f, 0);
    place("near", 10.0f);
    place("far", 40.0f);
    place("tieA", 25.0f);
    place("tieB", 25.0f);
    place("backNear", 5.0f, 2);
    place("backTie1", 30.0f, 2);
    place("backTie2", 30.0f, 2);
    place("backFar", 60.0f, 2);
    make(); // no geometry: skipped
    m_drawer->drawAll();
    EXPECT_EQ(m_log, (std::vector<std::string>{"now", "near", "tieA", "tieB", "far", "backFar", "backTie1",
                                               "backTie2", "backNear"}));
    m_log.clear();
    m_drawer->draw(); // the lists were emptied
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ObjectDrawerTest, DrawSingleTakesTheDescendants)
{
    IObject* root = make();
    IObject* a = make();
    IObject* b = make();
    root->addChild(a);
    a->addChild(b);
    // Parents are placed before their children, as moving a parent carries its children along and
    // would spoil distances already set.
    place(root, "root", 30.0f);
    place(a, "a", 20.0f);
    place(b, "b", 10.0f);
    // Nearest of all, so it would head the log if drawSingle took more than the root's hierarchy.
    place("other", 5.0f);
    m_drawer->drawSingle(root);
    EXPECT_EQ(m_log, (std::vector<std::string>{"b", "a", "root"}));
}

TEST_F(ObjectDrawerTest, DrawVisibleFiltersTheFrustumAndKeepsBothLists)
{
    place("seen", 20.0f, 1, OFVisible | OFCollision);
    place("seenNoCollision", 10.0f);
    place("behind", -30.0f, 1, OFVisible | OFCollision);
    // The query reads the cullers, which learn of new objects in this refresh.
    m_manager->updateObjectsInGrid();
    m_drawer->drawVisible(0.5f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"seenNoCollision", "seen"})); // one distance order for both
    ASSERT_EQ(m_drawer->getVisibleObjects(0).size(), 1u);
    ASSERT_EQ(m_drawer->getVisibleObjects(5).size(), 1u);
    // Each list holds one of the two seen objects; the one behind the camera is in neither.
    EXPECT_NE(m_drawer->getVisibleObjects(0)[0], m_drawer->getVisibleObjects(5)[0]);

    m_log.clear();
    m_drawer->drawVisibleSelectedGeoms(0.5f); // neither is a standard or tree mesh
    EXPECT_TRUE(m_log.empty());
}

// An unpaused frame runs the updates, the first paused frame still does, and further paused frames
// do nothing until the status changes back. The drawer therefore carries state from one call to
// the next, and the order of the frame() calls below matters.
TEST_F(ObjectDrawerTest, VisualUpdatesRunOnceInThePauseAndRelightOnlyRoots)
{
    IObject* lit = visual(OFVisualUpdate | OFDynamicShadow);
    IObject* child = make(OFDynamicShadow);
    place(child, "child", 20.0f);
    lit->addChild(child);
    IObject* orphan = make(OFDynamicShadow);
    place(orphan, "orphanChild", 20.0f);
    IObject* parent = make();
    parent->addChild(orphan);
    // orphan has a parent in spite of its name, which is what keeps it from being relit.
    const ObjectList list{lit, orphan};

    const auto frame = [&](kelv::vh::GameStatus status) {
        m_game.status = status;
        m_log.clear();
        m_drawer->objectsVisualUpdate(list, 0.25f);
        // Returned by value, as the next frame clears the log.
        return m_log;
    };
    // The root relights its whole hierarchy; the child with a parent is not relit on its own.
    const std::vector<std::string> full{"visual 0.250000 20.000000", "v lit 100.000000", "child lit 100.000000"};
    using kelv::vh::GameStatus;
    EXPECT_EQ(frame(GameStatus::None), full);
    EXPECT_EQ(frame(GameStatus::Paused), full); // the first paused frame
    EXPECT_TRUE(frame(GameStatus::Paused).empty());
    EXPECT_TRUE(frame(GameStatus::Paused).empty());
    EXPECT_EQ(frame(GameStatus::None), full);
}

TEST_F(ObjectDrawerTest, HoldsItsViewAndContextCounted)
{
    EXPECT_EQ(m_view.refs, 2);
    EXPECT_EQ(m_drawer->queryInterface(IID_IObjectDrawer), m_drawer);
    EXPECT_EQ(m_drawer->queryInterface(IID_IObjectPriorityCalculator), nullptr);
    FakeView other;
    m_drawer->setRenderView(&other);
    EXPECT_EQ(m_view.refs, 1);
    EXPECT_EQ(other.refs, 2);
    EXPECT_EQ(m_drawer->getRenderView(), &other);
    // other is a local, so the drawer has to let go of it before the test ends.
    m_drawer->setRenderView(nullptr);
    EXPECT_EQ(other.refs, 1);
    m_drawer->drawVisible(0.1f); // no view: nothing to query
    EXPECT_TRUE(m_log.empty());
}

// The radius is twice the view distance, 100, and the priority is the radius divided by the
// distance. near is 25 away from the camera at z 100 and gets 100 / 25 = 4; right on the camera
// the result is infinity. At exactly 100 nothing is set, nor for a mesh that is not prioritised.
TEST_F(ObjectDrawerTest, PriorityGrowsAsObjectsComeCloserWithinTwiceTheViewDistance)
{
    m_view.viewDistance = 50.0f; // radius 100
    m_view.camera.setTranslation(Vec3(100.0f, 1.0f, 100.0f));
    const auto at = [this](float z, bool prioritised) {
        FakeMesh* g = place("g", z, 1, OFCollision);
        g->prioritised = prioritised;
        return g;
    };
    FakeMesh* onCamera = at(100.0f, true);
    FakeMesh* near = at(75.0f, true);
    FakeMesh* edge = at(0.0f, true); // exactly at the radius
    FakeMesh* plain = at(80.0f, false);
    m_manager->updateObjectsInGrid();
    auto* calculator = static_cast<IObjectPriorityCalculator*>(
        ClassFactory<ObjectPriorityCalculator>::create(IID_IObjectPriorityCalculator, nullptr));
    ASSERT_NE(calculator, nullptr);
    calculator->update();
    EXPECT_EQ(onCamera->priorities, (std::vector<float>{std::numeric_limits<float>::infinity()}));
    EXPECT_EQ(near->priorities, (std::vector<float>{4.0f}));
    EXPECT_TRUE(edge->priorities.empty());
    EXPECT_TRUE(plain->priorities.empty());
    EXPECT_EQ(calculator->release(), 0u);
}

TEST_F(ObjectDrawerTest, ObjectModuleListsDrawerAndCalculatorAfterTheSpawnPointManager)
{
    auto* module = new ObjectModule;
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    module->release();
    std::vector<u32> ids;
    for (const ClassRegInfo& c : classes)
        ids.push_back(c.classId);
    EXPECT_EQ(ids, (std::vector<u32>{CID_ObjectManager, CID_Object, CID_CompositeObject, CID_PlayerObject,
                                     CID_SpawnPointManager, CID_ObjectDrawer, CID_ObjectPriorityCalculator,
                                     CID_QuadTreeCuller, CID_BinTreeCuller}));
    // Index 5 counts from zero in the list checked above and is the drawer's entry; a change of
    // order there has to be followed here.
    IBase* drawer = classes[5].create(IID_IObjectDrawer, nullptr);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(classes[5].create(IID_IObjectPriorityCalculator, nullptr), nullptr);
    EXPECT_EQ(drawer->release(), 0u);
}

} // namespace
} // namespace vhtest::world
