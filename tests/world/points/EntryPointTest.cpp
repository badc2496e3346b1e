/*
 * Tests entry points: the script of their template, their one-time link to a control object, and
 * the free functions that find an entry point near a position and move a player to it. Objects are
 * joined with addChild first. Then either update() runs so that the entry points search upwards
 * through their parents, or updateObjectsInGrid() runs so that the sphere searches can see the
 * placed roots. A fake player records the setVehicle calls it gets, and its vehicle and input id
 * together decide which entry point counts as its current one.
 */
#include <string>
#include <utility>
#include <vector>

#include "support/StubPlayer.h"
#include "world/EntryPoint.h"
#include "world/EntryPointTemplate.h"
#include "world/points/PointsFixture.h"

namespace vhtest::world {
namespace {

// A player whose vehicle and input id are what the last setVehicle gave.
class SeatedPlayer : public StubPlayer {
public:
    IPlayerObject* getVehicle() override { return vehicle; }
    int getInputId() const override { return inputId; }
    // Accepts every move without asking an entry point, so calls holds just what the toggle
    // requested and the next toggle starts from the new vehicle and input id.
    bool setVehicle(IObject* object, int id) override
    {
        calls.emplace_back(object, id);
        vehicle = object;
        inputId = id;
        return true;
    }

    IObject* vehicle = nullptr;
    int inputId = -1;
    std::vector<std::pair<IObject*, int>> calls;
};

class EntryPointTest : public PointsTest {
protected:
    EntryPoint* entry(signed char inputId = -1)
    {
        auto* e = linkable<EntryPoint>(m_entryTemplate->createObject());
        e->setInputId(inputId);
        return e;
    }
    // A root in the grid's sphere queries.
    IObject* root(const Pos3& at)
    {
        IObject* o = plain();
        o->updateFlags(OFCollision, 0);
        o->setAbsolutePosition(at);
        return o;
    }
    void update() { m_manager->updateObjects(0.03f, UFTDefault, 0); }
    static IEntryPointObject* part(EntryPoint* e) { return e; }

    EntryPointTemplate* m_entryTemplate = keep(new EntryPointTemplate);
};

TEST_F(EntryPointTest, TemplateIsASimpleObjectTemplateThatAlwaysWritesItsRadius)
{
    EntryPointTemplate* t = m_entryTemplate;
    EXPECT_EQ(t->getClassID(), CID_EntryPointTemplate);
    for (u32 cid : {CID_EntryPointTemplate, CID_SimpleObjectTemplate, CID_ObjectTemplate})
        EXPECT_EQ(t->queryImplementation(cid), t) << cid;
    EXPECT_EQ(t->queryImplementation(CID_BundleTemplate), nullptr);
    EXPECT_EQ(t->queryInterface(IID_IObjectTemplate), static_cast<IObjectTemplate*>(t));

    // 3 is the radius of a fresh template. Its script line is expected below although nothing has
    // set it.
    EXPECT_FLOAT_EQ(t->getEntryRadius(), 3.0f);
    t->setGeometry("seat_mesh");
    std::string script = scriptOf(t);
    const std::string radius = "ObjectTemplate.setEntryRadius 3\n";
    // Sizes are unsigned, so without this check a script shorter than the radius line would make
    // the subtractions below wrap.
    ASSERT_GE(script.size(), radius.size());
    EXPECT_EQ(script.substr(script.size() - radius.size()), radius);
    // A missing geometry line gives npos, the largest value, so this fails for an absent line as
    // well as for a late one.
    EXPECT_LT(script.find("ObjectTemplate.geometry seat_mesh\n"), script.size() - radius.size());

    t->setEntryRadius(2.5f);
    script = scriptOf(t);
    EXPECT_EQ(script.substr(script.rfind("ObjectTemplate.setEntryRadius")), "ObjectTemplate.setEntryRadius 2.5\n");
}

TEST_F(EntryPointTest, AnswersItsInterfacesAndCountsReferences)
{
    EntryPoint* e = entry();
    EXPECT_EQ(e->queryInterface(IID_IEntryPointObject), part(e));
    EXPECT_EQ(e->queryInterface(IID_IObject), static_cast<IObject*>(e));
    EXPECT_EQ(e->queryInterface(IID_IBase), static_cast<IObject*>(e));
    EXPECT_NE(e->queryInterface(io::IID_IConsoleSaveable), nullptr);
    // An entry point is not a control object itself; it only links to one found in its hierarchy.
    EXPECT_EQ(e->queryInterface(IID_IPlayerControlObject), nullptr);
    // Counting through either part is one count.
    EXPECT_EQ(part(e)->addRef(), 2u);
    EXPECT_EQ(e->release(), 1u);
    EXPECT_EQ(part(e)->getPlayer(), nullptr);
    EXPECT_TRUE(part(e)->exit(nullptr));
}

TEST_F(EntryPointTest, FirstUpdateLinksTheNearestControlObjectAtOrAboveForGood)
{
    // The chain is vehicle, gunner, mount, underMount. The search from underMount has to pass over
    // the plain mount and stop at the gunner, without going on to the vehicle.
    Seat* vehicle = seat();
    Seat* gunner = seat();
    IObject* mount = plain();
    vehicle->addChild(gunner);
    gunner->addChild(mount);
    EntryPoint* underMount = entry();
    mount->addChild(underMount);
    EntryPoint* underVehicle = entry();
    vehicle->addChild(underVehicle);
    EntryPoint* alone = entry();

    for (EntryPoint* e : {underMount, underVehicle, alone}) {
        EXPECT_TRUE(e->m_flags & OFHasUpdate);
        EXPECT_EQ(e->getLinkedPlayerControlObject(), nullptr);
    }
    update();
    EXPECT_EQ(underMount->getLinkedPlayerControlObject(), static_cast<IPlayerControlObject*>(gunner));
    EXPECT_EQ(underVehicle->getLinkedPlayerControlObject(), static_cast<IPlayerControlObject*>(vehicle));
    EXPECT_EQ(alone->getLinkedPlayerControlObject(), nullptr);
    for (EntryPoint* e : {underMount, underVehicle, alone})
        EXPECT_FALSE(e->m_flags & OFHasUpdate);

    // The search ran once: a seat found above later is never linked.
    Seat* late = seat();
    // OFHasUpdate is already cleared, so the next update passes this entry point by even though it
    // now has a seat as its parent.
    late->addChild(alone);
    update();
    EXPECT_EQ(alone->getLinkedPlayerControlObject(), nullptr);
}

TEST_F(EntryPointTest, EnterFollowsTheLinkedObjectsOccupancy)
{
    Seat* s = seat();
    EntryPoint* e = entry();
    s->addChild(e);
    EntryPoint* alone = entry();
    // The link is made here. Without this update both entry points would be unlinked and would let
    // the player in whatever the seat says.
    update();
    StubPlayer player;
    int position = 7;
    // Going from occupied to free and back shows that the seat is asked on each enter and that no
    // earlier answer is kept.
    for (bool occupied : {true, false, true}) {
        s->occupied = occupied;
        EXPECT_EQ(e->enter(&player, position), !occupied);
        EXPECT_TRUE(alone->enter(&player, position));
    }
    EXPECT_EQ(position, 7);
}

TEST_F(EntryPointTest, FindPicksTheNearestOtherThanTheCurrentBelowTheFarLimit)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    const Pos3 centre(400.0f, 1.0f, 400.0f);
    IObject* vehicle = root(Pos3(401.0f, 1.0f, 400.0f));
    EntryPoint* current = entry(2);
    vehicle->addChild(current);
    // Squared distances from the centre: exactly the limit, just inside it, 25 twice.
    IObject* atLimit = root(Pos3(700.0f, 1.0f, 500.0f));
    atLimit->addChild(entry());
    // 300² + 100² = 100000 is the limit itself, while 300² + 99² = 99801 is just below it. Both
    // points are about 316 away, within the search radius of 400, so it is the limit and not the
    // radius that shuts the first one out.
    IObject* inside = root(Pos3(700.0f, 1.0f, 499.0f));
    EntryPoint* insideEntry = entry();
    inside->addChild(insideEntry);
    m_manager->updateObjectsInGrid();

    SeatedPlayer player;
    // Vehicle and input id must both match for the entry point with id 2 to be the current one.
    player.vehicle = vehicle;
    player.inputId = 2;
    EXPECT_EQ(getCurrentEntryPoint(&player), part(current));
    // The current one is the nearest, yet never the answer.
    EXPECT_EQ(findEntryPoint(&player, centre, 400.0f), part(insideEntry));
    // Without a player there is no current entry point to leave out, so the one at squared
    // distance 1 wins.
    EXPECT_EQ(findEntryPoint(nullptr, centre, 400.0f), part(current));
    // Only the one at the limit is left: nothing.
    insideEntry->updateFlags(OFDisabled, 0);
    EXPECT_EQ(findEntryPoint(&player, centre, 400.0f), nullptr);

    // Equally near: the one the grid gives first.
    IObject* east = root(Pos3(405.0f, 1.0f, 400.0f));
    IObject* west = root(Pos3(395.0f, 1.0f, 400.0f));
    EntryPoint* eastEntry = entry();
    EntryPoint* westEntry = entry();
    east->addChild(eastEntry);
    west->addChild(westEntry);
    m_manager->updateObjectsInGrid();
    ObjectList found;
    // The grid's order is not assumed. The same centre and radius are queried here, and whichever
    // of the two entry points comes first is the expected answer.
    m_manager->getObjectsFromGrid(centre, 400.0f, found, nullptr);
    IObject* first = nullptr;
    for (IObject* o : found)
        if (!first && (o == eastEntry || o == westEntry))
            first = o;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(findEntryPoint(&player, centre, 400.0f), first->queryInterface(IID_IEntryPointObject));
}

TEST_F(EntryPointTest, ToggleMovesWithinTheVehicleOrToAnotherOne)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    IObject* tank = root(Pos3(100.0f, 1.0f, 100.0f));
    EntryPoint* driver = entry(0);
    EntryPoint* gunner = entry(1);
    tank->addChild(driver);
    tank->addChild(gunner);
    // With the tank at (100, 1, 100) this puts the gunner at (100, 3, 101), a squared distance of
    // 1 + 4 = 5 from the driver and well within the radius of 10.
    gunner->setRelativePosition(Vec3(0.0f, 2.0f, 1.0f));
    IObject* jeep = root(Pos3(600.0f, 1.0f, 600.0f));
    EntryPoint* jeepDriver = entry(3);
    jeep->addChild(jeepDriver);
    m_manager->updateObjectsInGrid();

    SeatedPlayer player;
    togglePlayerEntryPoint(&player, part(driver), 10.0f); // not seated: nothing
    EXPECT_TRUE(player.calls.empty());

    // The jeep has no other entry point in reach: staying is nothing.
    player.vehicle = jeep;
    player.inputId = 3;
    togglePlayerEntryPoint(&player, part(jeepDriver), 10.0f);
    EXPECT_TRUE(player.calls.empty());

    player.vehicle = tank;
    player.inputId = 0;
    togglePlayerEntryPoint(&player, part(driver), 10.0f);
    using Calls = std::vector<std::pair<IObject*, int>>;
    EXPECT_EQ(player.calls, (Calls{{tank, 1}}));

    // To another vehicle: it takes the place of the entry point left.
    const Mat4 left = gunner->getAbsoluteTransformation();
    // The player now sits at the gunner's entry point, so the jeep's own is not the current one
    // and can be chosen.
    togglePlayerEntryPoint(&player, part(jeepDriver), 10.0f);
    EXPECT_EQ(player.calls.back(), std::make_pair(jeep, 3));
    EXPECT_EQ(jeep->getAbsolutePosition(), left.getTranslation());

    // Now parked on the gunner's place, the jeep's nearest other entry is the gunner.
    togglePlayerEntryPoint(&player, part(jeepDriver), 10.0f);
    // The gunner is at distance 0 from the jeep's entry point and the driver at squared distance
    // 5, so input id 1 is expected.
    EXPECT_EQ(player.calls.back(), std::make_pair(tank, 1));

    player.calls.clear();
    // A null entry point means getting out, requested as a null vehicle with input id -1.
    togglePlayerEntryPoint(&player, nullptr, 10.0f);
    EXPECT_EQ(player.calls, (Calls{{nullptr, -1}}));
}

} // namespace
} // namespace vhtest::world
