// Control points and flags with real soldiers: a point captured by two
// attackers, a flag taken, carried home and captured, a dropped flag laid
// under its dead carrier and returned by its own team, and the content faults
// that leave a base without its flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameobjects/ControlPoint.h"
#include "gameobjects/Flag.h"
#include "gameobjects/FlagBase.h"
#include "gameobjects/FlagBaseTemplate.h"
#include "gameobjects/FlagTemplate.h"
#include "support/FakeTerrain.h"
#include "world/ITerrain.h"
#include "GameModeFixture.h"
#include "SoldierFixture.h"

namespace vhtest::soldier {
namespace {

namespace go = kelv::vh::gameobjects;
using vhtest::gameobjects::GameModeWorld;
using vhtest::gameobjects::SpawnerObject;

// Plays control point and flag scenes with soldiers on a hand-driven clock. Scripts make the
// templates, trooperAt puts a soldier under a new player, and the tests call the update handlers
// themselves. The points and bases find the players through the globals that GameModeWorld sets,
// and report to its fake session, whose scores, log and spawned flags the tests read.
// GameModeWorld is torn down only after this class's destructor has run, so the session and
// players still exist while flags and bases are destroyed.
class GameModeSceneTest : public SoldierTest, public GameModeWorld {
protected:
    GameModeSceneTest()
    {
        // The three classes must be registered before a test's script can create templates of
        // them.
        m_templates->registerTemplateClass(go::CID_ControlPointTemplate, "ControlPoint");
        m_templates->registerTemplateClass(go::CID_FlagTemplate, "Flag");
        m_templates->registerTemplateClass(go::CID_FlagBaseTemplate, "FlagBase");
        machineWithout();
        m_trooper = trooper();
        kelv::sarn::collision::terrainBase = &m_terrain;
    }
    ~GameModeSceneTest() override
    {
        // The global points at a member of this object, so it is reset before that member goes.
        kelv::sarn::collision::terrainBase = nullptr;
        // Flags leave their carriers first; the soldiers' weapon lists forget them.
        for (VHSoldier* s : m_bodies)
            s->m_weapons.clear();
        // The flags go before the bases in m_objects. They are listed apart because the session,
        // not the test, had them spawned.
        for (sw::IObject* o : m_session.spawned)
            o->immediateDestroy();
        for (sw::IObject* o : m_objects)
            o->immediateDestroy();
        // Only the control point test makes a spawner; elsewhere the pointer is null and the
        // delete does nothing.
        delete m_spawner;
    }

    // A soldier of the team's player standing at the place.
    FakeGamePlayer& trooperAt(int team, const Pos3& at)
    {
        // Players are named in the order they join, starting at p0. Scores and logs are compared
        // by these names, so changing the order of calls in a test changes its expected strings.
        VHSoldier* s = soldierOf(m_trooper);
        s->setAbsolutePosition(at);
        m_bodies.push_back(s);
        return join(team, s);
    }
    static void moveTo(FakeGamePlayer& p, const Pos3& at) { p.vehicle->setAbsolutePosition(at); }

    go::FlagBase* base(const std::string& name)
    {
        // An unknown name or a template of another class gives null, which the flag tests check
        // before they go on. Each call makes a new base, so two calls with one name give two bases
        // sharing a template.
        auto* t = dynamic_cast<go::FlagBaseTemplate*>(m_templates->getTemplate(name));
        if (t == nullptr)
            return nullptr;
        auto* b = dynamic_cast<go::FlagBase*>(t->createObject());
        b->init();
        m_objects.push_back(b);
        return b;
    }
    // A flag template whose flags take their base's team, and its base's.
    void flagAndBase(const std::string& color, int team, float respawn = 30.0f)
    {
        // Each property goes to the template created last, so the order of lines matters: radius 3
        // belongs to the flag lying on the ground, radius 5 to the base.
        script({"ObjectTemplate.create Flag " + color + "Flag", "ObjectTemplate.radius 3",
                "ObjectTemplate.timeToReSpawn " + std::to_string(respawn), "ObjectTemplate.create FlagBase " + color,
                "ObjectTemplate.flagTemplate " + color + "Flag", "ObjectTemplate.radius 5",
                "ObjectTemplate.team " + std::to_string(team), "ObjectTemplate.setFlagLocation 0/2/0 0/0/0"});
        dynamic_cast<go::FlagTemplate*>(m_templates->getTemplate(color + "Flag"))->setTeamChange(true);
    }
    static Pos3 positionOf(const sw::IObject* o) { return o->getAbsolutePosition(); }

    VHSoldierTemplate* m_trooper = nullptr;
    FakeTerrain m_terrain;
    std::vector<VHSoldier*> m_bodies;
    // What the tests create themselves and the destructor must destroy; flags do not belong here.
    std::vector<sw::IObject*> m_objects;
    SpawnerObject* m_spawner = nullptr;
};

TEST_F(GameModeSceneTest, TwoAttackersCaptureANeutralPointAndItsGroupAndSpawnersFollow)
{
    // Of the four attackers, p0 stands 2 and p1 stands 5 from the centre, inside the radius of 8.
    // The third is 10 away and the fourth is dead, so neither may score.
    script({"ObjectTemplate.create ControlPoint hill", "ObjectTemplate.radius 8",
            "ObjectTemplate.timeToGetControl 2", "ObjectTemplate.spawnGroupId 3",
            "ObjectTemplate.objectSpawnerId 11"});
    // The group and the spawner are entered under the ids the template names before the point is
    // made.
    m_session.groups[3] = {};
    m_spawner = new SpawnerObject;
    m_session.spawners[11] = {m_spawner};
    sw::IObject* made = m_templates->getTemplate("hill")->createObject();
    m_objects.push_back(made);
    made->init();
    made->setAbsolutePosition(Pos3(50.0f, 0.0f, 50.0f));
    auto* hill = dynamic_cast<go::ControlPoint*>(made);
    ASSERT_NE(hill, nullptr);

    trooperAt(2, Pos3(52.0f, 0.0f, 50.0f));
    trooperAt(2, Pos3(50.0f, 0.0f, 45.0f));
    trooperAt(2, Pos3(50.0f, 0.0f, 40.0f)); // outside
    trooperAt(2, Pos3(49.0f, 0.0f, 50.0f)).alive = false;
    // Two frames of one second leave the point neutral although its time is 2; the third frame
    // gives it away.
    for (int frame = 0; frame < 2; ++frame)
        hill->handleFrameUpdate(1.0f);
    EXPECT_EQ(hill->getTeam(), 0);
    EXPECT_EQ(m_session.groups[3].team, 0);
    hill->handleFrameUpdate(1.0f);
    EXPECT_EQ(hill->getTeam(), 2);
    EXPECT_EQ(m_session.scores, (std::vector<std::string>{"p0 1", "p1 1"}));
    EXPECT_EQ(m_session.groups[3].team, 2);
    // The order counts: the spawner learns its team before it is switched on.
    EXPECT_EQ(m_spawner->orders, (std::vector<std::string>{"team 2", "on"}));
}

TEST_F(GameModeSceneTest, AFlagIsTakenCarriedHomeCapturedAndADroppedOneReturnedByItsTeam)
{
    flagAndBase("red", 1);
    flagAndBase("blue", 2);
    go::FlagBase* red = base("red");
    go::FlagBase* blue = base("blue");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    FakeGamePlayer& raider = trooperAt(2, Pos3(40.0f, 0.0f, 0.0f));
    FakeGamePlayer& guard = trooperAt(1, Pos3(60.0f, 0.0f, 0.0f));
    // Bases are updated before flags, so a flag's own update sees what its base did in the same
    // step.
    const auto step = [&] {
        red->handleUpdate(0.1f, 0);
        blue->handleUpdate(0.1f, 0);
        for (sw::IObject* flag : m_session.spawned)
            flag->handleUpdate(0.1f, 0);
    };
    // Bases make their flags on an update, not in init, so getFlag is null until this first step.
    // Both players wait far outside either radius.
    step();
    ASSERT_NE(red->getFlag(), nullptr);
    ASSERT_NE(blue->getFlag(), nullptr);
    // Both bases were made at the origin. The blue one is moved away before the raider comes near,
    // so that he reaches one at a time.
    blue->setAbsolutePosition(Pos3(100.0f, 0.0f, 0.0f));
    go::Flag* redFlag = red->getFlag();
    EXPECT_EQ(redFlag->getTeam(), 1);
    EXPECT_EQ(positionOf(redFlag), Pos3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(positionOf(blue->getFlag()), Pos3(100.0f, 2.0f, 0.0f)) << "the flag at home moves with its base";

    // Taken at the enemy base: the attack score.
    moveTo(raider, Pos3(1.0f, 0.0f, 1.0f));
    step();
    auto* carrier = dynamic_cast<VHSoldier*>(raider.vehicle);
    EXPECT_EQ(carrier->getItem(go::c_flagSlot), redFlag);
    EXPECT_EQ(redFlag->m_parent, carrier);
    EXPECT_FALSE(red->isFlagAtBase());
    EXPECT_TRUE(raider.hasFlag);
    EXPECT_EQ(m_session.scores, (std::vector<std::string>{"p0 1"}));

    // Carried home: the capture score, and the flag is back at its base.
    moveTo(raider, Pos3(98.0f, 0.0f, 0.0f));
    step();
    // The second number tells the kind of score: 1 for the attack, 0 for the capture and, further
    // down, 2 for the defence.
    EXPECT_EQ(m_session.scores, (std::vector<std::string>{"p0 1", "p0 0"}));
    EXPECT_TRUE(red->isFlagAtBase());
    EXPECT_FALSE(raider.hasFlag);
    EXPECT_EQ(carrier->getItem(go::c_flagSlot), nullptr);
    EXPECT_EQ(redFlag->m_parent, nullptr);
    EXPECT_EQ(positionOf(redFlag), Pos3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(blue->isFlagAtBase()) << "the capturing team's own flag stays at home";

    // Taken again; the carrier dies and the flag lies 1.5 above the ground under him.
    moveTo(raider, Pos3(2.0f, 0.0f, 0.0f));
    step();
    moveTo(raider, Pos3(30.0f, 7.0f, 4.0f));
    // The ground height is set before the drop, which uses it: 3 + 1.5 = 4.5, whatever the
    // carrier's own height of 7.
    m_terrain.height = 3.0f;
    raider.alive = false;
    m_session.handleDrop(redFlag, &raider, carrier);
    EXPECT_EQ(positionOf(redFlag), Pos3(30.0f, 4.5f, 4.0f));
    EXPECT_EQ(m_session.scores.size(), 3u) << "a dead carrier's drop is no capture";
    step();
    EXPECT_FALSE(red->isFlagAtBase());
    // One step of 0.1 has run off the 30 seconds. The dead raider still lies within the flag's
    // radius, yet he does not pick it up again.
    EXPECT_FLOAT_EQ(redFlag->getReSpawnTimer(), 29.9f);

    // Touched by its own team: home, with the defence score.
    moveTo(guard, Pos3(31.0f, 4.5f, 4.0f));
    // The guard stands 1 away from the flag, within its radius of 3.
    step();
    EXPECT_TRUE(red->isFlagAtBase());
    EXPECT_EQ(positionOf(redFlag), Pos3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(m_session.scores, (std::vector<std::string>{"p0 1", "p0 0", "p0 1", "p1 2"}));
}

TEST_F(GameModeSceneTest, OnlyASoldierOnFootStrictlyInsideTakesAndTheNearestOneWins)
{
    flagAndBase("red", 1);
    go::FlagBase* red = base("red");
    ASSERT_NE(red, nullptr);
    red->handleUpdate(0.1f, 0);
    ASSERT_NE(red->getFlag(), nullptr);
    // Exactly 5 from the base, equal to its radius, which must count as outside.
    FakeGamePlayer& onTheRadius = trooperAt(2, Pos3(5.0f, 0.0f, 0.0f));
    sw::IObject* jeep = make();
    m_objects.push_back(jeep);
    FakeGamePlayer& driver = join(2, jeep);
    red->handleUpdate(0.1f, 0);
    EXPECT_TRUE(red->isFlagAtBase()) << "on the radius, or in a vehicle, nobody takes the flag";
    (void)onTheRadius;
    (void)driver;

    trooperAt(2, Pos3(0.0f, 0.0f, 4.0f));
    trooperAt(2, Pos3(-4.0f, 0.0f, 0.0f));
    trooperAt(2, Pos3(3.0f, 0.0f, 0.0f));
    // The candidates are 4, 4 and 3 away, so p4 wins although he joined last.
    red->handleUpdate(0.1f, 0);
    EXPECT_EQ(m_session.log, (std::vector<std::string>{"pickup p4"}));

    // The same distance: the first in the list.
    m_session.handleDrop(red->getFlag(), m_people[4].get(), m_people[4]->vehicle);
    ASSERT_TRUE(red->isFlagAtBase());
    m_session.log.clear();
    // Now p2, p3 and p4 are all 4 away, and p2 comes first among them.
    moveTo(*m_people[4], Pos3(0.0f, 0.0f, 4.0f));
    red->handleUpdate(0.1f, 0);
    EXPECT_EQ(m_session.log, (std::vector<std::string>{"pickup p2"}));
}

TEST_F(GameModeSceneTest, ADroppedFlagWithoutATimeGoesHomeOnItsFirstStepOnTheGround)
{
    flagAndBase("red", 1, -1.0f);
    go::FlagBase* red = base("red");
    ASSERT_NE(red, nullptr);
    red->handleUpdate(0.1f, 0);
    go::Flag* flag = red->getFlag();
    ASSERT_NE(flag, nullptr);
    FakeGamePlayer& raider = trooperAt(2, Pos3(1.0f, 0.0f, 0.0f));
    red->handleUpdate(0.1f, 0);
    raider.alive = false;
    m_session.handleDrop(flag, &raider, raider.vehicle);
    // The guard is placed on the flag after the drop, so he could return it in the very step that
    // sends it home. A missing "p1 2" in the scores shows that the timer is looked at first.
    trooperAt(1, positionOf(flag));
    flag->handleUpdate(0.1f, 0);
    EXPECT_TRUE(red->isFlagAtBase());
    EXPECT_EQ(m_session.scores, (std::vector<std::string>{"p0 1"})) << "gone home before its team could return it";
}

TEST_F(GameModeSceneTest, ABaseThatCannotMakeItsFlagWarnsOncePerTemplateAndStaysWithout)
{
    // Three different faults: a flag template that does not exist, one that is a soldier's and not
    // a flag's, and a proper one whose spawn the session refuses.
    script({"ObjectTemplate.create FlagBase lost", "ObjectTemplate.flagTemplate nowhere",
            "ObjectTemplate.create FlagBase odd", "ObjectTemplate.flagTemplate trooper"});
    flagAndBase("red", 1);
    go::FlagBase* bases[] = {base("lost"), base("lost"), base("odd"), base("red")};
    m_session.refuseSpawn = true;
    // Four bases try three times each, 12 attempts in all. Only three warnings may come of them,
    // one for each template, since the two "lost" bases share theirs.
    for (int i = 0; i < 3; ++i)
        for (go::FlagBase* b : bases)
            b->handleUpdate(0.1f, 0);
    for (go::FlagBase* b : bases)
        EXPECT_EQ(b->getFlag(), nullptr);
    EXPECT_EQ(m_debug.texts(c_DTWarning),
              (std::vector<std::string>(3, "Unable to create FLAG!")));
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

} // namespace
} // namespace vhtest::soldier
