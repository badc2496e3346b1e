// Enter and leave events as objects pass the portals of sector objects.
#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "support/FakePortalMesh.h"
#include "world/WorldFixture.h"
#include "world/portal/PortalManager.h"
#include "world/portal/PortalModule.h"

namespace vhtest::world {
namespace {

struct Seen {
    std::string who;
    PortalEventType type;
    IObject* sector;
    u32 portal;
    bool operator==(const Seen&) const = default;
};

// Records each event with the subscriber's name; may run an action once.
class Recorder : public IPortalEventCallback {
public:
    Recorder(std::string name, std::vector<Seen>& log) : m_name(std::move(name)), m_log(log) {}
    void handleEvent(PortalEvent* e) override
    {
        m_log.push_back({m_name, e->getType(), e->getPortalObject(), e->getPortalId()});
        if (onEvent) {
            auto action = std::move(onEvent);
            onEvent = nullptr;
            action(e);
        }
    }
    std::function<void(PortalEvent*)> onEvent;

private:
    std::string m_name;
    std::vector<Seen>& m_log;
};

class PortalTest : public WorldTest {
protected:
    PortalTest() { m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3()); }
    ~PortalTest() override
    {
        for (FakePortalMesh* mesh : m_meshes)
            mesh->release();
        m_portals->release();
    }

    // A room around x = centre: its door portals face outwards.
    IObject* room(float centre, std::vector<FakePortalMesh::Portal> portals)
    {
        IObject* o = make(OFCollision);
        o->setAbsolutePosition(Vec3(centre, 1.0f, 100.0f));
        auto* mesh = new FakePortalMesh(std::move(portals));
        o->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
        m_meshes.push_back(mesh);
        m_portals->registerSectorObject(o);
        m_manager->updateObjectsInGrid();
        return o;
    }
    IObject* walker(float x)
    {
        IObject* o = make();
        o->setAbsolutePosition(Vec3(x, 1.0f, 100.0f));
        m_portals->registerPortalPassingObject(o, Vec3(0.0f, 0.0f, 0.0f));
        return o;
    }
    void walkTo(IObject* o, float x)
    {
        o->setAbsolutePosition(Vec3(x, 1.0f, 100.0f));
        m_portals->update(0.05f);
    }
    IObject* sectorOf(IObject* o)
    {
        return static_cast<IPortalPassing*>(o->queryComponent(IID_IPortalPassing, IID_IPortalPassing))->getSector();
    }
    std::vector<IObject*> inside(IObject* sectorObject)
    {
        std::vector<IObject*> list;
        static_cast<ISector*>(sectorObject->queryComponent(IID_ISector, IID_ISector))->getObjects(list);
        return list;
    }

    PortalManager* m_portals = new PortalManager;
    std::vector<FakePortalMesh*> m_meshes;
    std::vector<Seen> m_log;
};

TEST_F(PortalTest, WalkingThroughTwoRoomsRaisesEachCrossingOnce)
{
    // Room A spans x 200..210, room B x 210..220 next to it, sharing no portal object.
    IObject* a = room(205.0f, {{1, -5.0f, -1.0f}, {2, 5.0f, 1.0f}});
    IObject* b = room(215.0f, {{7, -4.9f, -1.0f}, {8, 5.0f, 1.0f}});
    IObject* man = walker(190.0f);
    Recorder global("global", m_log);
    m_portals->subscribeGlobalEvents(PETEnterSector, &global);
    m_portals->subscribeGlobalEvents(PETLeaveSector, &global);

    walkTo(man, 203.0f); // in through A's west door
    EXPECT_EQ(m_log, (std::vector<Seen>{{"global", PETEnterSector, a, 1}}));
    EXPECT_EQ(sectorOf(man), a);
    EXPECT_EQ(inside(a), (std::vector<IObject*>{man}));

    m_log.clear();
    walkTo(man, 204.0f); // inside, no portal on the way: nothing, and nothing repeated
    EXPECT_TRUE(m_log.empty());

    // Out of A's east door and into B's west door in one step. The way out
    // is measured back from the end point, the way in forward from the door:
    // larger distance first puts the leave before the entry.
    walkTo(man, 212.0f);
    EXPECT_EQ(m_log, (std::vector<Seen>{{"global", PETLeaveSector, a, 2}, {"global", PETEnterSector, b, 7}}));
    EXPECT_EQ(sectorOf(man), b);
    EXPECT_TRUE(inside(a).empty());
    EXPECT_EQ(inside(b), (std::vector<IObject*>{man}));

    m_portals->unRegisterPortalPassingObject(man);
    EXPECT_EQ(man->queryComponent(IID_IPortalPassing, IID_IPortalPassing), nullptr);
    EXPECT_TRUE(inside(b).empty()); // no stale member left behind
    m_portals->unRegisterSectorObject(a);
    m_portals->unRegisterSectorObject(b);
    EXPECT_EQ(a->queryComponent(IID_ISector, IID_ISector), nullptr);
}

TEST_F(PortalTest, SubscribersRunGlobalThenSectorThenPassingAndOnlyOnce)
{
    IObject* a = room(205.0f, {{1, -5.0f, -1.0f}});
    IObject* man = walker(190.0f);
    Recorder global("global", m_log), atSector("sector", m_log), atMan("man", m_log), leaving("leave", m_log);
    EXPECT_TRUE(m_portals->subscribePortalPassingObjectEvents(PETEnterSector, man, &atMan));
    EXPECT_TRUE(m_portals->subscribePortalPassingObjectEvents(PETEnterSector, man, &atMan));
    EXPECT_TRUE(m_portals->subscribeSectorEvents(PETEnterSector, a, &atSector));
    EXPECT_TRUE(m_portals->subscribeSectorEvents(PETLeaveSector, a, &leaving));
    m_portals->subscribeGlobalEvents(PETEnterSector, &global);
    // Objects that are not tracked refuse subscriptions.
    EXPECT_FALSE(m_portals->subscribeSectorEvents(PETEnterSector, man, &atSector));
    EXPECT_FALSE(m_portals->subscribePortalPassingObjectEvents(PETEnterSector, a, &atMan));

    walkTo(man, 203.0f);
    EXPECT_EQ(m_log, (std::vector<Seen>{{"global", PETEnterSector, a, 1},
                                        {"sector", PETEnterSector, a, 1},
                                        {"man", PETEnterSector, a, 1}}));
    // Walking back out along the portal's normal is leaving.
    m_log.clear();
    walkTo(man, 190.0f);
    EXPECT_EQ(m_log, (std::vector<Seen>{{"leave", PETLeaveSector, a, 1}}));
    EXPECT_EQ(sectorOf(man), nullptr);
}

TEST_F(PortalTest, ChangesFromHandlersWaitForTheEndOfTheUpdate)
{
    IObject* a = room(205.0f, {{1, -5.0f, -1.0f}, {2, 5.0f, 1.0f}});
    IObject* first = walker(190.0f);
    IObject* second = walker(190.0f);
    IObject* late = make();
    late->setAbsolutePosition(Vec3(190.0f, 1.0f, 100.0f));
    Recorder global("global", m_log), atLate("late", m_log);
    m_portals->subscribeGlobalEvents(PETEnterSector, &global);
    // The first event registers a new passing object, subscribes at it,
    // unregisters both walkers and drops the global subscription: the step
    // still reports both walkers, and the new object joins afterwards.
    global.onEvent = [&](PortalEvent*) {
        m_portals->registerPortalPassingObject(late, Vec3());
        EXPECT_TRUE(m_portals->subscribePortalPassingObjectEvents(PETEnterSector, late, &atLate));
        m_portals->unRegisterPortalPassingObject(first);
        m_portals->unRegisterPortalPassingObject(second);
        EXPECT_FALSE(m_portals->subscribePortalPassingObjectEvents(PETEnterSector, first, &atLate));
        m_portals->unRegisterSectorObject(a);
        m_portals->unSubscribeGlobalEvents(PETEnterSector, &global);
    };
    first->setAbsolutePosition(Vec3(203.0f, 1.0f, 100.0f));
    second->setAbsolutePosition(Vec3(203.0f, 1.0f, 100.0f));
    m_portals->update(0.05f);
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_EQ(first->queryComponent(IID_IPortalPassing, IID_IPortalPassing), nullptr);
    EXPECT_EQ(a->queryComponent(IID_ISector, IID_ISector), nullptr);

    // The sector came back: the late object's first path runs from where it
    // was registered, and its own subscriber hears it.
    m_log.clear();
    a = room(205.0f, {{1, -5.0f, -1.0f}});
    walkTo(late, 203.0f);
    EXPECT_EQ(m_log, (std::vector<Seen>{{"late", PETEnterSector, a, 1}}));
    m_portals->unRegisterPortalPassingObject(late);
}

TEST_F(PortalTest, PortalCommandsReachTheSingleton)
{
    auto* module = new PortalModule;
    EXPECT_EQ(module->queryInterface(IID_IModule), static_cast<IModule*>(module));
    EXPECT_EQ(module->queryInterface(IID_IClassServer), static_cast<IClassServer*>(module));
    EXPECT_EQ(module->queryInterface(IID_IPortalManager), nullptr);
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].classId, CID_PortalManager);
    std::vector<SingletonRegInfo> singletons;
    module->getSingletonList(singletons);
    ASSERT_EQ(singletons.size(), 1u);
    EXPECT_EQ(singletons[0].target, static_cast<void*>(&portalManager));
    EXPECT_EQ(singletons[0].iid, IID_IPortalManager);
    module->init();

    io::OldConsole console(true, mainConsoleObjects);
    const auto run = [&console](const std::string& line) {
        std::string result;
        console.handleCommand(line, result, fullAccess);
        return result;
    };
    // No manager yet: the commands are not there.
    EXPECT_EQ(run("Portal.showStats"), "Unknown object or method!");

    IBase* made = classes[0].create(IID_IPortalManager, nullptr);
    ASSERT_NE(made, nullptr);
    singletons[0].assign(singletons[0].target, made);
    EXPECT_EQ(run("Portal.showStats"), "0");
    EXPECT_EQ(run("Portal.showStats 1"), "");
    EXPECT_EQ(run("portal.showStats"), "1");
    EXPECT_EQ(run("Portal.debugLevel"), "0");
    EXPECT_EQ(run("Portal.debugLevel -3"), "");
    EXPECT_EQ(run("Portal.debugLevel"), "-3");
    auto* manager = static_cast<PortalManager*>(portalManager);
    EXPECT_TRUE(manager->getShowStats());
    EXPECT_EQ(manager->getDebugLevel(), -3);

    portalManager = nullptr;
    made->release();
    module->release();
}

} // namespace
} // namespace vhtest::world
