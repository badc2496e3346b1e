// Supply depots: half-second cycles of world time from a random phase the
// test sets, healing, refills and repairs within the radius out of pools
// that refill, and the depot's script lines.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "ModeObjectsFixture.h"
#include "base/PlatformRandom.h"
#include "gameobjects/SupplyDepot.h"
#include "gameobjects/SupplyDepotTemplate.h"
#include "support/FakeAmmoRefill.h"
#include "support/FakeTeammate.h"
#include "support/TextLines.h"
#include "world/NullPlayerControlObject.h"

namespace vhtest::gameobjects {
namespace {

using kelv::vh::gameobjects::SupplyDepot;
using kelv::vh::gameobjects::SupplyDepotTemplate;

// A simple object of the soldier class with an armour, whose own list of
// positions is itself and who carries the weapons the test gives it.
class SoldierStandIn : public SimpleObject, public NullPlayerControlObject {
public:
    using SimpleObject::SimpleObject;
    // Both bases are named here, so the counting is sent to SimpleObject by name and the object
    // keeps its count there.
    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        // The cast moves the pointer to the IPlayerControlObject part of the object, which need
        // not share an address with the SimpleObject part. Other ids get SimpleObject's answer.
        if (iid == IID_IPlayerControlObject)
            return static_cast<IPlayerControlObject*>(this);
        return SimpleObject::queryInterface(iid);
    }
    int getPcoId() override { return 0; }
    const std::map<int, IPlayerControlObject*>& getPcos() override
    {
        // The map is filled anew on each call with one entry, this object under id 0, the id
        // getPcoId also gives. It is a member so that the returned reference outlives the call.
        m_self = {{0, this}};
        return m_self;
    }
    // The caller gets the public vector itself, so a weapon that gun() appends after the soldier
    // was made still shows.
    std::vector<IObject*>& getWeapons() override { return weapons; }

    std::vector<IObject*> weapons;

private:
    std::map<int, IPlayerControlObject*> m_self;
};

class SoldierStandInTemplate : public SimpleObjectTemplate {
public:
    SoldierStandInTemplate() { m_props.hasArmor = true; }
    u32 getClassID() const override { return CID_VHSoldierTemplate; }
    IObject* createObject() override { return new SoldierStandIn(this); }
};

// There are two ways to a cycle: play() moves world time and lets handleUpdate decide when to
// work, while update(seconds) works at once for a cycle of that length.
class SupplyDepotTest : public ModeObjectsTest {
protected:
    SupplyDepotTest()
    {
        // The lambda reads m_draw when a number is asked for, not now, so a test sets m_draw
        // before it makes or resets a depot. A draw of 45 gives 45 mod 30 = 15 thirtieths of a
        // second.
        kelv::sarn::setPlatformRandomSource([this] { return m_draw; });
        m_soldierTemplate = SmartPtr<SoldierStandInTemplate>::adopt(new SoldierStandInTemplate);
        m_gunTemplate = SmartPtr<IObjectTemplate>::adopt(
            new vhtest::world::TestTemplate<kelv::vh::gameobjects::CID_FireArmsTemplate>);
    }
    ~SupplyDepotTest() override
    {
        // The source holds this fixture's address, so it is replaced before the fixture is gone.
        kelv::sarn::setPlatformRandomSource({});
        // This body runs before m_people is destroyed, so the player list drops its raw pointers
        // while the teammates still exist.
        for (auto& p : m_people)
            m_players.removePlayer(p.get());
    }

    // The create line makes the new template the active one, so the lines after it land on it.
    // Names count up from depot1, and m_depots keeps the latest number, by which depot() places
    // it.
    SupplyDepotTemplate* depotTemplate(const std::vector<std::string>& lines)
    {
        run("ObjectTemplate.create SupplyDepot depot" + std::to_string(++m_depots));
        script(lines);
        return static_cast<SupplyDepotTemplate*>(m_templates->getTemplate("depot" + std::to_string(m_depots)));
    }
    SupplyDepot* depot(const std::vector<std::string>& lines = {})
    {
        depotTemplate(lines);
        return place<SupplyDepot>("depot" + std::to_string(m_depots));
    }
    // A living player of the team whose soldier stands at the place.
    SoldierStandIn* soldier(const Pos3& at, int team, bool alive = true, float hitPoints = 50.0f)
    {
        auto* s = static_cast<SoldierStandIn*>(m_soldierTemplate->createObject());
        s->init();
        s->setAbsolutePosition(at);
        fakeArmorOf(s)->hitPoints = hitPoints;
        m_objects.push_back(s);
        // The id is the size before the push, so ids run 0, 1, 2 in order of creation. The soldier
        // is attached before addPlayer, so the list does not hold a player without one.
        m_people.push_back(std::make_unique<Teammate>(static_cast<int>(m_people.size()), team, alive));
        m_people.back()->vehicle = s;
        m_players.addPlayer(m_people.back().get());
        return s;
    }
    // The room is what the weapon still accepts: with room 2, an offer of 7 is logged in asked as
    // 7 but takes 2 from the pool.
    FakeAmmoRefill* gun(SoldierStandIn* owner, int type, int room)
    {
        auto* g = new FakeAmmoRefill(m_gunTemplate.get(), type, room);
        m_objects.push_back(g);
        owner->weapons.push_back(g);
        return g;
    }
    static float healed(IObject* object)
    {
        const std::vector<float>& h = fakeArmorOf(object)->healed;
        return std::accumulate(h.begin(), h.end(), 0.0f);
    }
    // World time runs on in steps of a thirtieth of a second.
    void play(SupplyDepot* d, double seconds)
    {
        const double end = WorldPref::mWorldTime + seconds;
        // The margin absorbs the rounding of repeated additions of 1/30, which could leave the
        // time a hair under the end and add a step: 0.9 s is 27 steps. Time moves before
        // handleUpdate, so the depot sees the new time.
        while (WorldPref::mWorldTime < end - 1e-9) {
            WorldPref::mWorldTime += 1.0 / 30.0;
            d->handleUpdate(1.0f / 30.0f, 0);
        }
    }

    int m_draw = 0;
    int m_depots = 0;
    SmartPtr<SoldierStandInTemplate> m_soldierTemplate;
    SmartPtr<IObjectTemplate> m_gunTemplate;
    // A growing vector moves its elements, but the teammates themselves stay in place, as
    // m_players needs: it was given their addresses.
    std::vector<std::unique_ptr<Teammate>> m_people;
};

TEST_F(SupplyDepotTest, DefaultsHealEveryTeamWithinTwoMetresHalfAPointASecond)
{
    m_draw = 45; // a phase of 15/30 s
    SupplyDepot* d = depot();
    EXPECT_DOUBLE_EQ(d->lastWorkTime(), 0.5);
    SoldierStandIn* near = soldier(Pos3(0.0f, 0.0f, 1.0f), 1);
    SoldierStandIn* edge = soldier(Pos3(2.0f, 0.0f, 0.0f), 2);
    SoldierStandIn* outside = soldier(Pos3(2.01f, 0.0f, 0.0f), 1);
    SoldierStandIn* dead = soldier(Pos3(0.5f, 0.0f, 0.0f), 1, false);
    play(d, 0.9);
    EXPECT_EQ(healed(near), 0.0f) << "nothing before the phase and half a second";
    // Up to 4 s the cycles fall 16 steps apart, at about 1.033, 1.567, 2.1, 2.633, 3.167 and 3.7
    // s. They cover 3.2 s, and 3.2 * 0.5 gives the 1.6 points below.
    play(d, 3.1);
    EXPECT_NEAR(healed(near), 0.5f * static_cast<float>(d->lastWorkTime() - 0.5), 1e-4f);
    EXPECT_NEAR(healed(near), 1.6f, 0.1f);
    // Exactly 2 m still counts and 2.01 m does not. The two healed soldiers are of teams 1 and 2,
    // so equal sums show that the default picks no team.
    EXPECT_EQ(healed(edge), healed(near));
    EXPECT_EQ(healed(outside), 0.0f);
    EXPECT_EQ(healed(dead), 0.0f);
    EXPECT_EQ(fakeArmorOf(near)->healed.size(), 6u) << "one cycle each half second and a step";
    EXPECT_EQ(d->healthPool(), SupplyDepot::c_unlimitedHealth);
}

TEST_F(SupplyDepotTest, RoundsComeAtTheirRateWholeAndFromSharedPools)
{
    // The arguments are the ammo type, the pool with -1 for unlimited, the rounds per second and
    // the refill.
    SupplyDepot* d = depot({"ObjectTemplate.addAmmoType 3 -1 1 0", "ObjectTemplate.addAmmoType 4 -1 10 0",
                            "ObjectTemplate.addAmmoType 5 7 20 0", "ObjectTemplate.addAmmoType 5 -1 2 0",
                            "ObjectTemplate.setHealth -1 0 0"});
    SoldierStandIn* s = soldier(Pos3(1.0f, 0.0f, 0.0f), 1);
    FakeAmmoRefill* slow = gun(s, 3, 1000);
    FakeAmmoRefill* fast = gun(s, 4, 1000);
    FakeAmmoRefill* limited = gun(s, 5, 1000);
    // Eight cycles of 0.5 s make 4 s. At one round a second a cycle earns half a round, so type 3
    // is offered one round in every second cycle.
    for (int cycle = 0; cycle < 8; ++cycle)
        d->update(0.5f);
    EXPECT_EQ(slow->received, 4) << "one round a second, the fraction carried";
    EXPECT_EQ(slow->asked, (std::vector<int>{1, 1, 1, 1}));
    // The plain share is 10 * 0.5 = 5 rounds; the check also accepts 6, so it does not fix how a
    // fraction is rounded.
    for (int rounds : fast->asked)
        EXPECT_TRUE(rounds == 5 || rounds == 6) << rounds;
    // The pool of 7 gives its 7 once; the second entry of the type adds its own.
    EXPECT_EQ(limited->asked.front(), 7);
    EXPECT_EQ(limited->received, 7 + 8);
    // Pools are indexed by the order of the addAmmoType lines, not by ammo type.
    EXPECT_EQ(d->ammoPools()[2], 0.0f);
    EXPECT_EQ(healed(s), 0.0f) << "a rate of 0 heals nothing";
}

TEST_F(SupplyDepotTest, ALimitedPoolKeepsWhatAFullWeaponRefuses)
{
    SupplyDepot* d = depot({"ObjectTemplate.addAmmoType 5 7 20 0", "ObjectTemplate.setHealth -1 0 0"});
    FakeAmmoRefill* nearlyFull = gun(soldier(Pos3(0.0f, 0.0f, 0.0f), 1), 5, 2);
    d->update(0.5f);
    // The step of 10 is cut to the pool's 7 before the weapon is asked, and the pool then pays for
    // the 2 rounds taken: 7 - 2 = 5.
    EXPECT_EQ(nearlyFull->asked, std::vector<int>{7});
    EXPECT_EQ(d->ammoPools()[0], 5.0f);
}

TEST_F(SupplyDepotTest, ALimitedHealthPoolPaysWholePointsAndRefillsInWholePoints)
{
    SupplyDepot* d = depot({"ObjectTemplate.setHealth 3 10 0.25"});
    // Ten points are missing, so it is the pool of 3 and not the need that cuts the step of 5.
    SoldierStandIn* hurt = soldier(Pos3(0.0f, 0.0f, 0.0f), 1, true, 90.0f);
    fakeArmorOf(hurt)->maxHitPoints = 100;
    d->update(0.5f); // a heal step of 5
    EXPECT_EQ(fakeArmorOf(hurt)->healed, std::vector<float>{3.0f});
    EXPECT_EQ(d->healthPool(), 0u) << "a quarter point a second adds nothing in a cycle";

    SupplyDepot* other = depot({"ObjectTemplate.setHealth 3 10 0"});
    // At 30 m apart, neither soldier stands within the other depot's radius.
    other->setAbsolutePosition(Pos3(0.0f, 0.0f, 30.0f));
    SoldierStandIn* scratched = soldier(Pos3(0.0f, 0.0f, 30.0f), 1, true, 99.0f);
    fakeArmorOf(scratched)->maxHitPoints = 100;
    // The one missing point is less than the step of 5 and the pool of 3, so one is healed and 3 -
    // 1 = 2 stay.
    other->update(0.5f);
    EXPECT_EQ(fakeArmorOf(scratched)->healed, std::vector<float>{1.0f});
    EXPECT_EQ(other->healthPool(), 2u);
}

TEST_F(SupplyDepotTest, VehiclesAreRepairedOncePerCycleUnlessAbandonedOrOfTheOtherTeam)
{
    run("ObjectTemplate.create PlayerControlObject jeep");
    SupplyDepot* d = depot({"ObjectTemplate.workOnVehicles 1", "ObjectTemplate.radius 10", "ObjectTemplate.team 1",
                            "ObjectTemplate.addVehicleType jeep 12 5 0", "ObjectTemplate.addVehicleType tank -1 9 0"});
    auto* ours = place<FakeVehicleObject>("jeep", Pos3(3.0f, 0.0f, 0.0f));
    auto* abandoned = place<FakeVehicleObject>("jeep", Pos3(0.0f, 0.0f, 3.0f));
    auto* theirs = place<FakeVehicleObject>("jeep", Pos3(-3.0f, 0.0f, 0.0f));
    for (FakeVehicleObject* v : {ours, abandoned, theirs}) {
        v->team = v == theirs ? 2 : 1;
        m_manager->addPco(v);
        fakeArmorOf(v)->hitPoints = 98.0f;
    }
    // This jeep is of the right team and 3 m away within a radius of 10, so its spent timeToLive
    // is what keeps it out.
    abandoned->timeToLive = 0.0f;
    d->update(0.5f);
    d->update(0.1f);
    EXPECT_EQ(fakeArmorOf(ours)->healed, (std::vector<float>{5.0f, 5.0f})) << "not scaled by the cycle";
    EXPECT_TRUE(fakeArmorOf(abandoned)->healed.empty());
    EXPECT_TRUE(fakeArmorOf(theirs)->healed.empty());
    // The pool pays only for the two missing points each time.
    EXPECT_EQ(d->vehiclePools()[0], 8.0f);
    EXPECT_TRUE(d->hasVehicleType(m_templates->getTemplate("jeep")->getId()));
    for (FakeVehicleObject* v : {ours, abandoned, theirs})
        m_manager->removePco(v);
}

TEST_F(SupplyDepotTest, ADestroyedCarrierStopsTheDepotAndResetRestoresItsPools)
{
    run("ObjectTemplate.create PlayerControlObject truck");
    // Only the template is made here, because the depot has to become the truck's child before its
    // init.
    depotTemplate({"ObjectTemplate.setHealth 10 10 0"});
    auto* truck = place<FakeVehicleObject>("truck");
    auto* d = static_cast<SupplyDepot*>(m_templates->getTemplate("depot1")->createObject());
    truck->addChild(d); // the truck takes it with it
    d->init();
    SoldierStandIn* s = soldier(Pos3(0.0f, 0.0f, 0.0f), 2, true, 10.0f);
    fakeArmorOf(s)->maxHitPoints = 100;
    d->update(0.5f);
    EXPECT_EQ(d->healthPool(), 5u);
    fakeArmorOf(truck)->destroyed = true;
    d->update(0.5f);
    EXPECT_EQ(d->healthPool(), 5u) << "idle while the carrier is destroyed";
    m_draw = 59;
    // The reset draws a new phase, so m_draw is set first: 59 mod 30 = 29. The pool returns to 10
    // although the carrier is still destroyed.
    d->reset();
    EXPECT_EQ(d->healthPool(), 10u);
    EXPECT_DOUBLE_EQ(d->lastWorkTime(), 29.0 / 30.0);
}

TEST_F(SupplyDepotTest, TemplateLinesAreGoldenAndReadBack)
{
    run("ObjectTemplate.create SupplyDepot fresh");
    const std::string fresh = scriptOf(dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate("fresh")));
    const std::vector<std::string> freshLines = linesOf(fresh);
    EXPECT_EQ(freshLines.back(), "ObjectTemplate.setHealth -1 0.5 0.25") << "always written";
    script({"ObjectTemplate.create SupplyDepot full", "ObjectTemplate.radius 2.5", "ObjectTemplate.team 2",
            "ObjectTemplate.workOnSoldiers 0", "ObjectTemplate.workOnVehicles 1",
            "ObjectTemplate.addAmmoType 3 -1 1.5 0.1", "ObjectTemplate.addAmmoType 3 40 2 1",
            "ObjectTemplate.addVehicleType jeep 100 5 2", "ObjectTemplate.setHealth 50 1 0.5",
            "ObjectTemplate.addAmmoType 9 10 0 1"});
    const std::string written = scriptOf(dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate("full")));
    std::vector<std::string> lines = linesOf(written);
    // Cuts the lines a default depot writes too, all but its last, setHealth, which differs here.
    // The two lines for type 3 stay separate and in order.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(freshLines.size() - 1));
    const std::vector<std::string> expected = {
        "ObjectTemplate.radius 2.5",
        "ObjectTemplate.team 2",
        "ObjectTemplate.workOnSoldiers 0",
        "ObjectTemplate.workOnVehicles 1",
        "ObjectTemplate.addAmmoType 3 -1 1.5 0.1",
        "ObjectTemplate.addAmmoType 3 40 2 1",
        "ObjectTemplate.addVehicleType jeep 100 5 2",
        "ObjectTemplate.setHealth 50 1 0.5",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "addAmmoType 9 10 0 1 refused"));

    std::string copy = written;
    // Replaces the first match, the name in the create line, so that the copy can stand beside the
    // original; the name is put back before the texts are compared.
    copy.replace(copy.find(" full"), 5, " again");
    for (const std::string& line : linesOf(copy))
        run(line);
    std::string again = scriptOf(dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate("again")));
    again.replace(again.find(" again"), 6, " full");
    EXPECT_EQ(again, written);
}

} // namespace
} // namespace vhtest::gameobjects
