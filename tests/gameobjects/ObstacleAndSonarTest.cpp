// Obstacles, which let soldiers through for their own handler and tell their
// children of every other contact, and sonars, which on the server do
// nothing and for the player at the machine hear the nearest enemy sonar.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ModeObjectsFixture.h"
#include "gameobjects/Obstacle.h"
#include "gameobjects/ObstacleTemplate.h"
#include "gameobjects/SonarObject.h"
#include "gameobjects/SonarObjectTemplate.h"
#include "support/FakeTeammate.h"
#include "world/IPlayerControlObjectTemplate.h"

namespace vhtest::gameobjects {
namespace {

using kelv::vh::gameobjects::findSonarObject;
using kelv::vh::gameobjects::Obstacle;
using kelv::vh::gameobjects::SonarObject;

constexpr u32 c_listenerClass = 48090;

// Keeps the template messages it is handed.
class Listener : public PlayerObject {
public:
    using PlayerObject::PlayerObject;
    void handleMessage(TemplateMessage message, IPlayer*) override { messages.push_back(static_cast<int>(message)); }
    std::vector<int> messages;
};

// Gives the script name Listener a class the template manager can make, so a test can hang one
// under an obstacle with addTemplate.
class ListenerTemplate : public vhtest::world::TestTemplate<c_listenerClass> {
public:
    IObject* createObject() override { return new Listener(this); }
};

// A sonar position's vehicle template.
class SubTemplate : public VehicleTemplate, public IPlayerControlObjectTemplate {
public:
    // Both bases bring in the reference-counting methods, so these forward to VehicleTemplate. A
    // reference taken through either base then lands on the same count.
    u32 addRef() override { return VehicleTemplate::addRef(); }
    u32 release() override { return VehicleTemplate::release(); }
    // The second base lies at another address in the object, so its pointer has to come from a
    // static_cast. That branch adds no reference. Other ids go on to VehicleTemplate.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IPlayerControlObjectTemplate)
            return static_cast<IPlayerControlObjectTemplate*>(this);
        return VehicleTemplate::queryInterface(iid);
    }
    VehicleCategory getVehicleCategory() const override { return VCSea; }
    int getToolTipType() const override { return 0; }
    float getExitSpeedMod() const override { return 1.0f; }
    float getCameraDelayDistance() const override { return 0.0f; }
    float getCameraDelayTime() const override { return 0.0f; }
    bool getSubPos() const override { return false; }
    bool getSonarPos() const override { return true; }
};

class ObstacleAndSonarTest : public ModeObjectsTest {
protected:
    ObstacleAndSonarTest()
    {
        // The class manager outlives a single test, so the class is registered with it once per
        // process. The template manager belongs to the fixture and has to be told the script name
        // again each time.
        static const bool once = [] {
            classManager.registerClass({c_listenerClass, "test.Template.Listener", &ClassFactory<ListenerTemplate>::create});
            return true;
        }();
        (void)once;
        m_templates->registerTemplateClass(c_listenerClass, "Listener");
        m_subTemplate = SmartPtr<SubTemplate>::adopt(new SubTemplate);
        m_subTemplate->setName("sub");
    }
    // The player list holds a plain pointer to m_captain, so the entry is taken out before the
    // member is destroyed. Tests that never added the captain pass through here too.
    ~ObstacleAndSonarTest() override { m_players.removePlayer(&m_captain); }

    // A submarine root with a sonar of the template under it.
    std::pair<IObject*, SonarObject*> submarine(const std::string& sonarTemplate, const Pos3& at, int team)
    {
        // The cast is unchecked and relies on the vehicle template making FakeVehicleObject.
        auto* sub = static_cast<FakeVehicleObject*>(m_subTemplate->createObject());
        sub->init();
        sub->updateFlags(kelv::sarn::world::OFCollision, 0); // the sphere query reads the collision grid
        sub->team = team;
        sub->setAbsolutePosition(at);
        auto* sonar = static_cast<SonarObject*>(m_templates->getTemplate(sonarTemplate)->createObject());
        // The sonar is hung under its submarine before its init, so it already has a parent when
        // init runs.
        sub->addChild(sonar);
        sonar->init();
        sonar->updateFlags(kelv::sarn::world::OFHasUpdate, 0);
        // Root and sonar get the same absolute position, which leaves the sonar at no offset from
        // its parent.
        sonar->setAbsolutePosition(at);
        m_objects.push_back(sub);
        return {sub, sonar};
    }

    SmartPtr<SubTemplate> m_subTemplate;
    Teammate m_captain{0, 1};
};

TEST_F(ObstacleAndSonarTest, AnObstacleAcceptsOnlyTheSoldierClassAndTellsItsChildrenOfTheRest)
{
    // Each create makes its template the current one, and the lines after it apply to that one.
    // The bell comes first because addTemplate names it, and damage 7 then belongs to the fence.
    script({"ObjectTemplate.create Listener bell", "ObjectTemplate.create Obstacle fence",
            "ObjectTemplate.addTemplate bell", "ObjectTemplate.damage 7"});
    EXPECT_EQ(run("ObjectTemplate.damage"), "7");
    auto* fence = place<Obstacle>("fence");
    ASSERT_NE(fence, nullptr);
    auto* bell = dynamic_cast<Listener*>(fence->getChild());
    ASSERT_NE(bell, nullptr);
    run("ObjectTemplate.create PlayerControlObject jeep");
    IObject* jeep = place("jeep");
    const Vec3 zero(0.0f, 0.0f, 0.0f);
    // A return of false goes with a message to the child. The jeep and the null object each cause
    // one, hence the two zeros below.
    EXPECT_FALSE(fence->handleCollision(jeep, zero, zero, zero, 0, 0));
    EXPECT_FALSE(fence->handleCollision(nullptr, zero, zero, zero, 0, 0)) << "terrain";
    EXPECT_EQ(bell->messages, (std::vector<int>{0, 0}));
    // The obstacle knows a soldier by the class id of its template, so a plain test object with
    // that id is enough.
    auto soldierTemplate = SmartPtr<IObjectTemplate>::adopt(new vhtest::world::TestTemplate<CID_VHSoldierTemplate>);
    IObject* soldier = soldierTemplate->createObject();
    EXPECT_TRUE(fence->handleCollision(soldier, zero, zero, zero, 0, 0));
    EXPECT_EQ(bell->messages.size(), 2u);
    // This object did not come from place, so the test destroys it itself.
    soldier->immediateDestroy();
}

TEST_F(ObstacleAndSonarTest, OnTheServerASonarIsInert)
{
    // The scan setting belongs to ears alone, because pinger becomes the current template only
    // afterwards.
    script({"ObjectTemplate.create SonarObject ears", "ObjectTemplate.scanForEnemySonars 1",
            "ObjectTemplate.create SonarObject pinger"});
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    auto [ours, ears] = submarine("ears", Pos3(100.0f, 10.0f, 100.0f), 1);
    submarine("pinger", Pos3(110.0f, 10.0f, 100.0f), 2);
    // The grid is brought up to date after both submarines are placed, because the search for
    // enemies reads positions from it.
    m_manager->updateObjectsInGrid();
    ears->handleUpdate(0.05f, 0);
    EXPECT_EQ(ears->getPingInterval(), 0.0f) << "no player at the machine";

    // For the player at the machine in a sonar position, the nearest enemy sets the ping.
    m_captain.vehicle = ours;
    m_players.addPlayer(&m_captain);
    m_players.setLocalHumanPlayer(&m_captain);
    // The same call as before now finds a local player whose vehicle is this submarine. The enemy
    // of team 2 is 10 away along x, and the ping interval leaves 0.
    ears->handleUpdate(0.05f, 0);
    EXPECT_FLOAT_EQ(ears->getPingInterval(), 0.4f);
    EXPECT_FLOAT_EQ(ears->getScanTimer(), 0.1f);
    ears->handleUpdate(0.05f, 4);
    EXPECT_FLOAT_EQ(ears->getScanTimer(), 0.1f) << "bit 4 stops the update";
    EXPECT_EQ(findSonarObject(ours), ears);
    EXPECT_EQ(findSonarObject(ears), nullptr) << "the object itself is not tested";
}

TEST_F(ObstacleAndSonarTest, SensedObjectsLieBelowOrInRadarModeAbove)
{
    // Radar mode and the refused radius apply to the template named radar, so ears stays in its
    // normal mode.
    script({"ObjectTemplate.create SonarObject ears", "ObjectTemplate.create SonarObject radar",
            "ObjectTemplate.enableRadarMode 1", "ObjectTemplate.detectionRadius 0",
            "ObjectTemplate.create PlayerControlObject buoy"});
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "detectionRadius 0 refused"));
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    auto [ours, ears] = submarine("ears", Pos3(100.0f, 50.0f, 100.0f), 1);
    auto [theirs, radar] = submarine("radar", Pos3(300.0f, 50.0f, 300.0f), 2);
    // Each buoy shares x and z with one sonar, so height alone separates them: 25 is below 50 and
    // 75 is above it.
    IObject* below = place("buoy", Pos3(100.0f, 25.0f, 100.0f));
    IObject* above = place("buoy", Pos3(300.0f, 75.0f, 300.0f));
    for (IObject* buoy : {below, above})
        buoy->updateFlags(kelv::sarn::world::OFCollision, 0);
    m_manager->updateObjectsInGrid();
    using Sensed = std::vector<std::pair<IObject*, float>>;
    // Sorting by the second value keeps the comparisons free of the order in which the grid
    // returns objects.
    const auto sensedBy = [](SonarObject* sonar) {
        Sensed sensed;
        sonar->getSensedObjects(sensed);
        std::sort(sensed.begin(), sensed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return sensed;
    };
    // The second value matches the object's height divided by the sonar's: 25 / 50 = 0.5 for the
    // buoy and 50 / 50 = 1 for the sonar's own root, which is listed too. The other submarine, at
    // the same height but about 283 away, is not.
    EXPECT_EQ(sensedBy(ears), (Sensed{{below, 0.5f}, {ours, 1.0f}}));
    EXPECT_EQ(sensedBy(radar), (Sensed{{theirs, 1.0f}, {above, 1.5f}}));
}

} // namespace
} // namespace vhtest::gameobjects
