// Object spawners: the delay that shrinks as the server fills, the single
// countdown that runs only while the spawn point is clear, capped slots,
// per-team templates and what a spawner hands the vehicles it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModeObjectsFixture.h"
#include "support/TextLines.h"
#include "gameobjects/IVehicleSpawnerTemplate.h"
#include "gameobjects/ObjectSpawner.h"
#include "gameobjects/ObjectSpawnerTemplate.h"
#include "geometry/GeometryTemplateManager.h"
#include "geometry/SimpleGeomTemplate.h"
#include "physics/PhysicsIds.h"
#include "support/FakeEngine.h"
#include "support/FakeSpawnerDummyDisplay.h"

namespace vhtest::gameobjects {
namespace {

using kelv::vh::GameStatus;
using kelv::vh::gameobjects::ObjectSpawner;
using kelv::vh::gameobjects::ObjectSpawnerTemplate;

constexpr float c_frame = 0.5f;
constexpr u32 c_aircraftClass = 48091;

// An engine part: of the engine template class, with a physics node and a
// physics engine whose speed the test sets.
class EnginePart : public PlayerObject, public FakeEngine {
public:
    using PlayerObject::PlayerObject;
    u32 addRef() override { return PlayerObject::addRef(); }
    u32 release() override { return PlayerObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::physics::IID_IEngine)
            return static_cast<kelv::sarn::physics::IEngine*>(this);
        return PlayerObject::queryInterface(iid);
    }
};

// Aircraft: a vehicle with an engine one level down, behind a wing.
class AircraftTemplate : public VehicleTemplate {
public:
    IObject* createObject() override
    {
        IObject* plane = VehicleTemplate::createObject();
        IObject* wing = m_wing->createObject();
        auto* engine = new EnginePart(m_engine.get());
        auto* node = new FakePhysicsNode;
        engine->setComponent(IID_IPhysicsNode, node);
        node->release();
        plane->addChild(wing);
        wing->addChild(engine);
        return plane;
    }
    SmartPtr<IObjectTemplate> m_wing =
        SmartPtr<IObjectTemplate>::adopt(new vhtest::world::TestTemplate<vhtest::world::c_testClass>);
    SmartPtr<IObjectTemplate> m_engine =
        SmartPtr<IObjectTemplate>::adopt(new vhtest::world::TestTemplate<kelv::sarn::physics::CID_EngineTemplate>);
};

class ObjectSpawnerTest : public ModeObjectsTest {
protected:
    ObjectSpawnerTest()
    {
        script({"ObjectTemplate.create PlayerControlObject jeep", "ObjectTemplate.create PlayerControlObject tank",
                "ObjectTemplate.create ObjectSpawner jeeps", "ObjectTemplate.setObjectTemplate 0 jeep",
                "ObjectTemplate.setObjectTemplate 2 tank"});
        m_spawnerTemplate = static_cast<ObjectSpawnerTemplate*>(m_templates->getTemplate("jeeps"));
    }

    ObjectSpawner* spawner(const Pos3& at = Pos3(0.0f, 0.0f, 0.0f)) { return place<ObjectSpawner>("jeeps", at); }

    // Frames until one more object is spawned, at most limit.
    int framesToSpawn(ObjectSpawner* s, int limit = 1000)
    {
        const std::size_t before = m_server.made.size();
        for (int frame = 1; frame <= limit; ++frame) {
            s->handleFrameUpdate(c_frame);
            if (m_server.made.size() > before)
                return frame;
        }
        return -1;
    }

    ObjectSpawnerTemplate* m_spawnerTemplate = nullptr;
};

TEST_F(ObjectSpawnerTest, RespawnDelayShrinksAsTheServerFills)
{
    struct Case {
        int players;
        int maximum;
        float delay;
    };
    // A maximum of 0 counts as an empty server; more players than the
    // maximum bring the next one sooner than the minimum.
    const Case cases[] = {{0, 16, 60.0f}, {8, 16, 45.0f}, {16, 16, 30.0f}, {24, 16, 15.0f}, {4, 0, 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " of " << c.maximum);
        setPlayers(c.players);
        m_server.maxPlayers = c.maximum;
        ObjectSpawner* s = spawner();
        ASSERT_EQ(framesToSpawn(s), 1) << "the first one comes on the first frame";
        IObject* first = m_server.made.back();
        // Driving away keeps the slot: nothing comes while it lives.
        first->setAbsolutePosition(Pos3(500.0f, 0.0f, 0.0f));
        EXPECT_EQ(framesToSpawn(s, 200), -1);
        fakeArmorOf(first)->destroyed = true;
        // The frame that frees the slot gives it no turn; the frame that spawns counts nothing.
        EXPECT_FLOAT_EQ(static_cast<float>(framesToSpawn(s) - 2) * c_frame, c.delay);
        EXPECT_EQ(s->getLastSpawned(), static_cast<int>(m_server.made.back()->m_id));
        for (auto& stub : m_stubs)
            m_players.removePlayer(stub.get());
        m_stubs.clear();
    }
}

TEST_F(ObjectSpawnerTest, AParkedVehicleHoldsTheOneCountdownWhereItStands)
{
    run("ObjectTemplate.maxNrOfObjectSpawned 2");
    ObjectSpawner* s = spawner();
    ASSERT_EQ(framesToSpawn(s), 1);
    IObject* first = m_server.made.back();
    first->setAbsolutePosition(Pos3(0.0f, 0.0f, 5.0f)); // at the radius: still on the spawn point
    EXPECT_EQ(framesToSpawn(s, 20), -1);
    EXPECT_FLOAT_EQ(s->getSpawnTimer(), 60.0f);
    first->setAbsolutePosition(Pos3(0.0f, 0.0f, 5.5f));
    EXPECT_EQ(framesToSpawn(s, 40), -1);
    first->setAbsolutePosition(Pos3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(framesToSpawn(s, 20), -1);
    EXPECT_FLOAT_EQ(s->getSpawnTimer(), 40.0f) << "resumes from where it stood";
    first->setAbsolutePosition(Pos3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(framesToSpawn(s), 81);
    // Both slots taken: nothing counts down, the new object is not even looked at.
    m_server.made.back()->setAbsolutePosition(Pos3(80.0f, 0.0f, 0.0f));
    EXPECT_EQ(framesToSpawn(s, 200), -1);
    EXPECT_FLOAT_EQ(s->getSpawnTimer(), 60.0f);
}

TEST_F(ObjectSpawnerTest, AWreckOnTheSpawnPointIsClearedAndReplacedOnTheSameFrame)
{
    ObjectSpawner* s = spawner();
    ASSERT_EQ(framesToSpawn(s), 1);
    IObject* wreck = m_server.made.back();
    fakeArmorOf(wreck)->destroyed = true;
    EXPECT_EQ(framesToSpawn(s), 122);
    ASSERT_EQ(m_server.destroyed.size(), 1u);
    EXPECT_EQ(m_server.destroyed[0], wreck);

    // A wreck at the radius is left where it is.
    IObject* second = m_server.made.back();
    second->setAbsolutePosition(Pos3(5.0f, 0.0f, 0.0f));
    fakeArmorOf(second)->destroyed = true;
    EXPECT_EQ(framesToSpawn(s), 122);
    EXPECT_EQ(m_server.destroyed.size(), 1u);
}

TEST_F(ObjectSpawnerTest, SlotsAreCappedAndASpentSpawnerWaitsForTheNextRound)
{
    run("ObjectTemplate.maxNrOfObjectSpawned 500");
    EXPECT_EQ(run("ObjectTemplate.maxNrOfObjectSpawned"), "64");
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "maxNrOfObjectSpawned 500 is more than 64"));
    EXPECT_EQ(spawner()->getSlots().size(), 64u);

    run("ObjectTemplate.maxNrOfObjectSpawned 0");
    EXPECT_EQ(framesToSpawn(spawner(), 300), -1) << "no slot, nothing spawned";

    script({"ObjectTemplate.maxNrOfObjectSpawned 1", "ObjectTemplate.nrOfObjectToSpawn 1"});
    ObjectSpawner* once = spawner();
    ASSERT_EQ(framesToSpawn(once), 1);
    removeSpawned(m_server.made.back());
    EXPECT_EQ(framesToSpawn(once, 300), -1);
    EXPECT_EQ(once->getRemaining(), 0);
    once->reset();
    EXPECT_EQ(framesToSpawn(once), 1);
}

TEST_F(ObjectSpawnerTest, TheTeamPicksTheTemplateAndTheVehicleLearnsItsSpawner)
{
    script({"ObjectTemplate.setObjectTemplate 2 jeep", "ObjectTemplate.teamOnVehicle 1", "ObjectTemplate.timeToLive 12",
            "ObjectTemplate.spawnOffset 0/0/2"});
    ObjectSpawner* s = spawner(Pos3(10.0f, 0.0f, 0.0f));
    s->setTeam(2);
    ASSERT_EQ(framesToSpawn(s), 1);
    EXPECT_EQ(m_server.spawns.back().t, m_templates->getTemplate("tank")) << "the first name for a team stays";
    EXPECT_EQ(m_server.spawns.back().position, Pos3(10.0f, 0.0f, 2.0f));
    auto* vehicle = dynamic_cast<FakeVehicleObject*>(m_server.made.back());
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->spawnerId, static_cast<int>(s->m_id));
    EXPECT_EQ(vehicle->timeToLive, 12.0f);
    EXPECT_EQ(vehicle->team, 2);

    // A team without a template tries every frame and keeps nothing.
    s->setTeam(1);
    fakeArmorOf(vehicle)->destroyed = true;
    EXPECT_EQ(framesToSpawn(s, 300), -1);
    EXPECT_EQ(s->getLastSpawned(), -1);
    EXPECT_EQ(s->getStartTeam(), 0) << "outside pre-game the start team stays";
    s->setTeam(0);
    EXPECT_EQ(framesToSpawn(s), 1);
}

TEST_F(ObjectSpawnerTest, PreGameTeamAndActivityRestartTheDelayAsTheyShould)
{
    run("ObjectTemplate.spawnDelayAtStart 1");
    ObjectSpawner* s = spawner();
    EXPECT_FLOAT_EQ(s->getSpawnTimer(), 60.0f);
    m_server.status = GameStatus::PreGame;
    s->setTeam(0);
    EXPECT_EQ(s->getSpawnTimer(), -1.0f);
    s->setActive(false);
    EXPECT_EQ(framesToSpawn(s, 10), -1) << "an inactive spawner does nothing";
    s->setActive(true);
    EXPECT_EQ(s->getSpawnTimer(), -1.0f) << "no pending delay: spawns at once";
    ASSERT_EQ(framesToSpawn(s), 1);
    removeSpawned(m_server.made.back());
    EXPECT_EQ(framesToSpawn(s, 117), -1);
    EXPECT_FLOAT_EQ(s->getSpawnTimer(), 2.0f);
    s->setActive(true);
    EXPECT_FLOAT_EQ(s->getSpawnTimer(), 60.0f) << "a running delay starts over";
}

TEST_F(ObjectSpawnerTest, AUseButtonSpawnerSpawnsOnlyOnAFrameAfterAUse)
{
    run("ObjectTemplate.useButtonRadius 4");
    ObjectSpawner* s = spawner();
    EXPECT_EQ(framesToSpawn(s, 10), -1);
    s->setUseButton();
    EXPECT_EQ(framesToSpawn(s), 1);
    EXPECT_EQ(m_server.triggers, std::vector<u32>{s->m_id});
    removeSpawned(m_server.made.back());
    s->setUseButton();
    EXPECT_EQ(framesToSpawn(s, 300), -1) << "the delay runs first, and each frame ends the use";
}

TEST_F(ObjectSpawnerTest, GroupIdsListPositiveIdsOnlyAndTheListingEndsWithTheSpawner)
{
    ObjectSpawner* s = spawner();
    s->setOSId(0);
    EXPECT_TRUE(m_groups.added.empty());
    s->setOSId(7);
    ASSERT_EQ(m_groups.added.size(), 1u);
    EXPECT_EQ(m_groups.added[0].first, 7);
    EXPECT_EQ(m_manager->getObjectSpawner(static_cast<int>(s->m_id)), s);
    s->destroy();
    std::erase(m_objects, s); // the world deletes it
    EXPECT_EQ(m_groups.removed, std::vector<IObject*>{s});
    EXPECT_EQ(m_manager->getObjectSpawner(static_cast<int>(s->m_id)), nullptr);
}

TEST_F(ObjectSpawnerTest, ASpawnerThatWouldSpawnSpawnersIsRefusedOnceWithAWarning)
{
    script({"ObjectTemplate.create ObjectSpawner loop", "ObjectTemplate.setObjectTemplate 0 loop"});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(framesToSpawn(place<ObjectSpawner>("loop"), 10), -1);
    const std::vector<std::string> warnings = m_debug.texts(c_DTWarning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("template loop is an object spawner") != w.npos; }),
              1);
}

TEST_F(ObjectSpawnerTest, WhileTheDummyDisplayIsOnNewSpawnersShowTheDummy)
{
    namespace geom = kelv::sarn::geom;
    auto geometry = SmartPtr<geom::GeometryTemplateManager>::adopt(new geom::GeometryTemplateManager);
    auto dummy = SmartPtr<geom::SimpleGeomTemplate>::adopt(new geom::SimpleGeomTemplate);
    geometry->addTemplate(dummy.get(), "spawner_dummy");
    geom::geometryTemplateManager = geometry.get();
    FakeSpawnerDummyDisplay display;
    display.geometry = "spawner_dummy";
    const auto shown = [](IObject* o) {
        auto* g = static_cast<geom::IGeometry*>(o->queryComponent(IID_IGeometry, IID_IGeometry));
        return g != nullptr ? g->getTemplate() : nullptr;
    };
    ObjectSpawner* before = spawner();
    display.on = true;
    ObjectSpawner* during = spawner();
    display.on = false;
    ObjectSpawner* after = spawner();
    EXPECT_EQ(shown(before), nullptr);
    EXPECT_EQ(shown(during), dummy.get());
    EXPECT_EQ(shown(after), nullptr);
    geom::geometryTemplateManager = nullptr;
}

TEST_F(ObjectSpawnerTest, OnAClientTheSpawnerRemovesItself)
{
    m_game.isServer = false;
    ObjectSpawner* s = spawner();
    std::erase(m_objects, s);
    EXPECT_TRUE(s->isObjectDestroyed());
    s->handleFrameUpdate(c_frame);
    EXPECT_TRUE(m_server.spawns.empty());
}

TEST_F(ObjectSpawnerTest, AHeldAircraftRidesItsCarrierUntilItsEngineTurns)
{
    static const bool once = [] {
        classManager.registerClass({c_aircraftClass, "test.Template.Aircraft", &ClassFactory<AircraftTemplate>::create});
        return true;
    }();
    (void)once;
    m_templates->registerTemplateClass(c_aircraftClass, "Aircraft");
    script({"ObjectTemplate.create Aircraft plane", "ObjectTemplate.create ObjectSpawner deck", "ObjectTemplate.setObjectTemplate 0 plane",
            "ObjectTemplate.holdObject 1", "ObjectTemplate.spawnOffset 0/2/0"});
    auto* carrier = place<FakeVehicleObject>("jeep", Pos3(50.0f, 0.0f, 0.0f));
    carrier->node->positionalSpeed = Vec3(3.0f, 0.0f, 0.0f);
    auto* s = static_cast<ObjectSpawner*>(m_templates->getTemplate("deck")->createObject());
    carrier->addChild(s);
    s->init();
    s->setAbsolutePosition(Pos3(50.0f, 10.0f, 0.0f));
    ASSERT_EQ(framesToSpawn(s), 1);
    auto* plane = dynamic_cast<FakeVehicleObject*>(m_server.made.back());
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->holding);
    EXPECT_EQ(s->getHoldObjectId(), plane->m_id);
    plane->setAbsolutePosition(Pos3(0.0f, 0.0f, 0.0f));
    s->handleFrameUpdate(c_frame);
    EXPECT_EQ(plane->getAbsolutePosition(), Pos3(50.0f, 12.0f, 0.0f)) << "put back on the spawn point";
    EXPECT_EQ(plane->node->positionalSpeed, Vec3(3.0f, 0.0f, 0.0f)) << "moving with the carrier";
    EXPECT_GE(plane->node->resets, 1);

    auto* engine = dynamic_cast<EnginePart*>(plane->getChild()->getChild());
    ASSERT_NE(engine, nullptr);
    engine->physicsEngine.engineSpeed = -0.1f;
    plane->setAbsolutePosition(Pos3(0.0f, 0.0f, 0.0f));
    s->handleFrameUpdate(c_frame);
    EXPECT_FALSE(plane->holding) << "released as the engine turns";
    EXPECT_EQ(s->getHoldObjectId(), 0xFFFFFFFFu);
    EXPECT_EQ(plane->getAbsolutePosition(), Pos3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(plane->node->positionalSpeed, Vec3(3.0f, 0.0f, 0.0f));
}

// The lines a template writes after those of the simple template.
std::vector<std::string> ownLines(const std::string& script, const std::string& fresh)
{
    std::vector<std::string> all = vhtest::linesOf(script);
    const std::size_t base = vhtest::linesOf(fresh).size();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(base, all.size())), all.end()};
}

TEST_F(ObjectSpawnerTest, TemplateLinesAreGoldenAndReadBack)
{
    run("ObjectTemplate.create ObjectSpawner fresh");
    const std::string fresh = scriptOf(dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate("fresh")));
    script({"ObjectTemplate.create ObjectSpawner full", "ObjectTemplate.setObjectTemplate 2 tank",
            "ObjectTemplate.setObjectTemplate 1 \"jeep\"", "ObjectTemplate.maxSpawnDelay 90",
            "ObjectTemplate.minSpawnDelay 2.5", "ObjectTemplate.spawnDelayAtStart 1", "ObjectTemplate.timeToLive 0.1",
            "ObjectTemplate.distance 1000000", "ObjectTemplate.nrOfObjectToSpawn 0",
            "ObjectTemplate.maxNrOfObjectSpawned 3", "ObjectTemplate.radius 7", "ObjectTemplate.useButtonRadius 2",
            "ObjectTemplate.spawnOffset 0/0/2", "ObjectTemplate.team 2", "ObjectTemplate.holdObject 1",
            "ObjectTemplate.teamOnVehicle 1", "ObjectTemplate.effectOnSpawn puff", "ObjectTemplate.damageWhenLost 4"});
    auto* full = dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate("full"));
    const std::string written = scriptOf(full);
    const std::vector<std::string> expected = {
        "ObjectTemplate.setObjectTemplate 1 jeep", "ObjectTemplate.setObjectTemplate 2 tank",
        "ObjectTemplate.minSpawnDelay 2.5",        "ObjectTemplate.maxSpawnDelay 90",
        "ObjectTemplate.spawnDelayAtStart 1",      "ObjectTemplate.TimeToLive 0.1",
        "ObjectTemplate.Distance 1e+06",           "ObjectTemplate.nrOfObjectToSpawn 0",
        "ObjectTemplate.maxNrOfObjectSpawned 3",   "ObjectTemplate.radius 7",
        "ObjectTemplate.useButtonRadius 2",        "ObjectTemplate.spawnOffset 0/0/2",
        "ObjectTemplate.team 2",                   "ObjectTemplate.holdObject 1",
        "ObjectTemplate.teamOnVehicle 1",          "ObjectTemplate.effectOnSpawn puff",
        "ObjectTemplate.damageWhenLost 4",
    };
    EXPECT_EQ(ownLines(written, fresh), expected);
    EXPECT_EQ(ownLines(fresh, fresh), std::vector<std::string>{}) << "defaults write no line";

    // Read back under another name, the template writes itself the same.
    std::string copy = written;
    copy.replace(copy.find(" full"), 5, " again");
    for (const std::string& line : vhtest::linesOf(copy))
        run(line);
    std::string again = scriptOf(dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate("again")));
    again.replace(again.find(" again"), 6, " full");
    EXPECT_EQ(again, written);

    // What a spawned vehicle reads of the template it came from.
    auto* home = static_cast<kelv::vh::gameobjects::IVehicleSpawnerTemplate*>(
        m_templates->getTemplate("full")->queryInterface(kelv::vh::gameobjects::IID_IVehicleSpawnerTemplate));
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(home->getDistance(), 1e6f);
    EXPECT_FLOAT_EQ(home->getDamageWhenLost(), 4.0f);
}

TEST_F(ObjectSpawnerTest, ObjectLinesCarryTheGroupAndTheStartTeam)
{
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> own;
    };
    const Case cases[] = {
        {{}, {}},
        {{"Object.setOSId 4", "Object.team 2"}, {"Object.setOSId 4", "Object.setTeam 2"}},
        // Changed by a control point after the round began: the start team is written.
        {{"Object.team 1", "Object.setTeam 2"}, {"Object.setTeam 1"}},
        // No line while the current team is 0, whatever the start team.
        {{"Object.team 2", "Object.setTeam 0"}, {}},
        {{"Object.team 3", "Object.team -1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? std::string("fresh") : c.lines[0]);
        ObjectSpawner* s = spawner();
        m_manager->setActiveObject(s);
        script(c.lines);
        std::vector<std::string> own;
        for (const std::string& line : vhtest::linesOf(scriptOf(s)))
            if (line.rfind("Object.set", 0) == 0)
                own.push_back(line);
        EXPECT_EQ(own, c.own);
    }
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "Object.team 3 refused"));
}

TEST_F(ObjectSpawnerTest, ObjectCommandsReachTheActiveSpawnerOnly)
{
    run("ObjectTemplate.team 2");
    ObjectSpawner* other = spawner();
    ObjectSpawner* s = spawner();
    m_manager->setActiveObject(s);
    struct Case {
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"Object.team", "2"},
        {"Object.getOSId", "-1"},
        {"Object.getOSId 1", "Too many arguments, the max no of arguments is 0!"},
        {"Object.setOSId 6", ""},
        {"Object.getOSId", "6"},
        {"Object.spawnOffset 0/2/0", ""},
        {"Object.spawnOffset", "0/2/0"},
        {"Object.handleDamage 1", "Unknown object or method!"},
        {"Object.addAbsolutePoint", "Unknown object or method!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.text) << c.line;
    // During a round setTeam moves the current team only; team moves both.
    run("Object.setTeam 1");
    EXPECT_EQ(s->getSpawnerTeam(), 1);
    EXPECT_EQ(run("Object.team"), "2");
    run("Object.team 0");
    EXPECT_EQ(s->getSpawnerTeam(), 0);
    EXPECT_EQ(run("Object.team"), "0");
    EXPECT_EQ(other->getSpawnOffset(), m_spawnerTemplate->settings.spawnOffset);
    EXPECT_EQ(m_spawnerTemplate->settings.spawnOffset, Vec3(0, 0, 0));
}

TEST_F(ObjectSpawnerTest, SpawnDelaySetsBothEndsAndOneTemplateNameStaysPerTeam)
{
    script({"ObjectTemplate.spawnDelay 45", "ObjectTemplate.objectTemplate other"});
    EXPECT_EQ(run("ObjectTemplate.objectTemplate"), "jeep\ntank\n");
    setPlayers(3);
    ObjectSpawner* s = spawner();
    ASSERT_EQ(framesToSpawn(s), 1);
    EXPECT_FLOAT_EQ(s->getSpawnTimer(), 45.0f);
    run("ObjectTemplate.minSpawnDelay 2");
    EXPECT_EQ(run("ObjectTemplate.maxSpawnDelay"), "45");
    run("ObjectTemplate.minSpawnDelay -1");
    EXPECT_EQ(run("ObjectTemplate.minSpawnDelay"), "2") << "a negative time is refused";
    for (auto& stub : m_stubs)
        m_players.removePlayer(stub.get());
}

} // namespace
} // namespace vhtest::gameobjects
