/*
 * Tests spawn points, their template and the manager that stores them by id. A point takes its
 * values from the template when it is made, places an object at its spawn position, and then
 * counts as occupied until its delay has passed. The manager picks among the points that are free
 * at a given time, either the nearest one or one chosen by a random draw. It holds the points
 * without counting references, so the fixture lets go of the manager before the objects are
 * deleted. Times are passed in as plain seconds, which lets the tests choose them freely.
 */
#include <string>
#include <vector>

#include "base/math/MatrixFunctions.h"
#include "support/FakeClock.h"
#include "world/ObjectModule.h"
#include "world/SpawnPoint.h"
#include "world/SpawnPointManager.h"
#include "world/SpawnPointTemplate.h"
#include "world/points/PointsFixture.h"

namespace vhtest::world {
namespace {

// A spawn point that is not an object.
class BarePoint : public SimpleComponent<ISpawnPoint, IID_ISpawnPoint> {
public:
    u32 getSpawnId() const override { return 1; }
    bool spawn(IObject*, float) override { return true; }
    bool isOccupied(float) const override { return false; }
};

class SpawnPointTest : public PointsTest {
protected:
    // Runs before the base destructor, so the manager is released while the points it may still
    // hold exist.
    ~SpawnPointTest() override { m_points->release(); }

    // Writes the id and delay into the shared template and then makes the point, which keeps its
    // own copy; later calls do not change earlier points. Rotation and offset stay as the test
    // last set them on the template.
    SpawnPoint* point(u32 id, const Pos3& at = Pos3(), float delay = 0.0f)
    {
        m_spawnTemplate->setSpawnId(id);
        m_spawnTemplate->setSpawnPreventionDelay(delay);
        auto* p = static_cast<SpawnPoint*>(m_spawnTemplate->createObject());
        p->init();
        p->setAbsolutePosition(at);
        return p;
    }
    static ISpawnPoint* part(SpawnPoint* p) { return p; }
    // The text from the first occurrence to the end. If it is absent, substr throws out_of_range
    // and the test fails.
    static std::string tail(const std::string& script, const char* from) { return script.substr(script.find(from)); }

    SpawnPointTemplate* m_spawnTemplate = keep(new SpawnPointTemplate);
    SpawnPointManager* m_points = new SpawnPointManager;
};

TEST_F(SpawnPointTest, TemplateWritesItsFourLinesAfterTheSimpleObjectOnes)
{
    SpawnPointTemplate* t = m_spawnTemplate;
    EXPECT_EQ(t->getClassID(), CID_SpawnPointTemplate);
    for (u32 cid : {CID_SpawnPointTemplate, CID_SimpleObjectTemplate, CID_ObjectTemplate})
        EXPECT_EQ(t->queryImplementation(cid), t) << cid;
    EXPECT_EQ(t->queryImplementation(38007), nullptr);

    t->setGeometry("flag_pole");
    std::string script = scriptOf(t);
    EXPECT_LT(script.find("ObjectTemplate.geometry flag_pole\n"), script.find("ObjectTemplate.setSpawnRotation"));
    EXPECT_EQ(tail(script, "ObjectTemplate.setSpawnRotation"),
              "ObjectTemplate.setSpawnRotation 0/0/0\nObjectTemplate.setSpawnPositionOffset 0/0/0\n"
              "ObjectTemplate.setSpawnPreventionDelay 0\nObjectTemplate.setSpawnId 0\n");

    t->setSpawnRotation(Vec3(90.0f, -5.5f, 0.0f));
    t->setSpawnPositionOffset(Vec3(1.0f, 2.0f, 3.0f));
    t->setSpawnPreventionDelay(2.5f);
    // Larger than 2147483647, the highest signed 32-bit value, so the id has to be written as
    // unsigned.
    t->setSpawnId(4000000000u);
    EXPECT_EQ(tail(scriptOf(t), "ObjectTemplate.setSpawnRotation"),
              "ObjectTemplate.setSpawnRotation 90/-5.5/0\nObjectTemplate.setSpawnPositionOffset 1/2/3\n"
              "ObjectTemplate.setSpawnPreventionDelay 2.5\nObjectTemplate.setSpawnId 4000000000\n");
}

TEST_F(SpawnPointTest, PointIsInvisibleAndKeepsTheTemplatesValuesOfItsMaking)
{
    m_spawnTemplate->setSpawnRotation(Vec3(45.0f, 0.0f, 0.0f));
    m_spawnTemplate->setSpawnPositionOffset(Vec3(0.0f, 1.0f, 0.0f));
    m_spawnTemplate->setSpawnId(12);
    m_spawnTemplate->setSpawnPreventionDelay(3.0f);
    auto* p = static_cast<SpawnPoint*>(m_spawnTemplate->createObject());
    EXPECT_FALSE(p->m_flags & OFVisible);
    // Changes to the template after the point was made must not reach it: the checks below still
    // expect id 12, rotation 45 and delay 3.
    m_spawnTemplate->setSpawnId(13);
    m_spawnTemplate->setSpawnRotation(Vec3());
    m_spawnTemplate->setSpawnPreventionDelay(9.0f);
    EXPECT_EQ(p->getSpawnId(), 12u);
    EXPECT_EQ(p->getSpawnRotation(), Vec3(45.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(p->getSpawnPreventionDelay(), 3.0f);
    EXPECT_EQ(p->getSpawnPositionOffset(), Vec3(0.0f, 1.0f, 0.0f));
    // The point was never moved from the origin, so its spawn position is the offset alone.
    EXPECT_EQ(p->getSpawnPosition(), Pos3(0.0f, 1.0f, 0.0f));

    EXPECT_EQ(p->queryInterface(IID_ISpawnPoint), part(p));
    EXPECT_EQ(p->queryInterface(IID_IObject), static_cast<IObject*>(p));
    // The count is shared: a reference added through the spawn point part is given back through
    // the object.
    EXPECT_EQ(part(p)->addRef(), 2u);
    EXPECT_EQ(p->release(), 1u);
    p->init();
}

TEST_F(SpawnPointTest, PointIsBlockedForItsDelayAfterEachSpawn)
{
    // The end of the delay is already free. With a delay of 5 and a spawn at time 10, the point is
    // blocked at 14.9 and open at 15. A delay of 0 allows a second spawn at the same moment.
    struct Case {
        float delay;
        double after; // seconds after a spawn at time 10
        bool free;
    } cases[] = {
        {5.0f, 0.0, false}, {5.0f, 4.9, false}, {5.0f, 5.0, true},  {5.0f, 7.0, true},
        {0.5f, 0.25, false}, {0.5f, 0.5, true}, {0.0f, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " after " << c.after);
        FakeClock clock;
        SpawnPoint* p = point(1, Pos3(5.0f, 1.0f, 5.0f), c.delay);
        IObject* soldier = plain();
        // A new point is free at time 0, however long its delay.
        EXPECT_FALSE(p->isOccupied(static_cast<float>(clock.now())));
        clock.advance(10.0);
        ASSERT_TRUE(p->spawn(soldier, static_cast<float>(clock.now())));
        EXPECT_EQ(soldier->getAbsolutePosition(), Pos3(5.0f, 1.0f, 5.0f));

        // Moved away so that a refused spawn, which must leave it here, can be told from one that
        // puts it back on the point.
        soldier->setAbsolutePosition(Pos3(9.0f, 9.0f, 9.0f));
        clock.advance(c.after);
        const auto now = static_cast<float>(clock.now());
        EXPECT_EQ(p->isOccupied(now), !c.free);
        EXPECT_EQ(p->spawn(soldier, now), c.free);
        // A refused spawn leaves the object where it was.
        EXPECT_EQ(soldier->getAbsolutePosition(), c.free ? Pos3(5.0f, 1.0f, 5.0f) : Pos3(9.0f, 9.0f, 9.0f));
    }
    EXPECT_FALSE(point(2)->spawn(nullptr, 0.0f));
}

TEST_F(SpawnPointTest, SpawnTurnsARootInTheWorldAndAChildWithinItsParent)
{
    const Vec3 rotation(90.0f, 10.0f, 0.0f);
    m_spawnTemplate->setSpawnRotation(rotation);
    SpawnPoint* p = point(1, Pos3(20.0f, 2.0f, 30.0f));
    // The expected rotation on an identity matrix. Only rows 0 to 2 are compared with it; the
    // position is checked separately.
    Mat4 turned = Mat4::getIdentity();
    setRotation(turned, rotation);

    IObject* rootObject = plain();
    ASSERT_TRUE(p->spawn(rootObject, 0.0f));
    const Mat4& a = rootObject->getAbsoluteTransformation();
    EXPECT_EQ(a.getTranslation(), Pos3(20.0f, 2.0f, 30.0f));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(a.getRow(row), turned.getRow(row)) << row;

    // The parent is turned itself: only the child's own matrix takes the rotation.
    IObject* carrier = plain();
    carrier->setAbsolutePosition(Pos3(10.0f, 1.0f, 10.0f));
    // A copy that keeps the carrier's position. It also serves at the end to show that spawning
    // the rider did not turn the carrier.
    Mat4 carrierTurn = carrier->getAbsoluteTransformation();
    setRotation(carrierTurn, Vec3(30.0f, 0.0f, 0.0f));
    carrier->setAbsoluteTransformation(carrierTurn);
    IObject* rider = plain();
    carrier->addChild(rider);
    // The same point spawns twice at time 0, which works because its delay is 0.
    ASSERT_TRUE(p->spawn(rider, 0.0f));
    const Mat4& r = rider->getRelativeTransformation();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(r.getRow(row), turned.getRow(row)) << row;
    const Pos3 at = rider->getAbsolutePosition();
    // The rider's world position is the product of its own matrix and the turned carrier's, so
    // rounding calls for a tolerance.
    EXPECT_NEAR(distance(at, Pos3(20.0f, 2.0f, 30.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(carrier->getAbsoluteTransformation().getRow(0), carrierTurn.getRow(0));
}

TEST_F(SpawnPointTest, ManagerKeepsOnePointPerIdAndOnlyRemovesTheOneStored)
{
    BarePoint bare;
    EXPECT_FALSE(m_points->add(nullptr));
    // This point reports id 1, but it is refused for not being an object, so the lookup of id 1
    // finds nothing.
    EXPECT_FALSE(m_points->add(&bare));
    EXPECT_EQ(m_points->getById(1), nullptr);

    SpawnPoint* first = point(7);
    SpawnPoint* second = point(7);
    SpawnPoint* other = point(3);
    EXPECT_TRUE(m_points->add(first));
    EXPECT_TRUE(m_points->add(other));
    // A second point with id 7 is accepted and takes the place of the first.
    EXPECT_TRUE(m_points->add(second));
    EXPECT_EQ(m_points->getById(7), part(second));
    // Id 7 now belongs to the second point, so asking to remove the first returns null and leaves
    // the stored one alone.
    EXPECT_EQ(m_points->remove(part(first)), nullptr);
    EXPECT_EQ(m_points->getById(7), part(second));
    // The cast selects the overload that takes a point; a bare nullptr does not say which one is
    // meant.
    EXPECT_EQ(m_points->remove(static_cast<const ISpawnPoint*>(nullptr)), nullptr);
    EXPECT_EQ(m_points->remove(99u), nullptr);
    EXPECT_EQ(m_points->getById(3), part(other));
    EXPECT_EQ(m_points->remove(part(second)), part(second));
    EXPECT_EQ(m_points->getById(7), nullptr);
    EXPECT_EQ(m_points->remove(3u), part(other));
    EXPECT_EQ(m_points->getById(3), nullptr);

    m_points->add(first);
    m_points->removeAll();
    EXPECT_EQ(m_points->getById(7), nullptr);
    // Nothing was counted or released on the way.
    EXPECT_EQ(first->addRef(), 2u);
    first->release();
}

TEST_F(SpawnPointTest, NearestFreePointSkipsBlockedOnesAndBreaksTiesByLowerId)
{
    const Pos3 here(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(m_points->getNearest(here, 0.0f), nullptr);
    SpawnPoint* near = point(9, Pos3(1.0f, 0.0f, 0.0f), 5.0f);
    SpawnPoint* tieHigh = point(8, Pos3(0.0f, 0.0f, 3.0f));
    SpawnPoint* tieLow = point(4, Pos3(-3.0f, 0.0f, 0.0f));
    for (SpawnPoint* p : {near, tieHigh, tieLow})
        m_points->add(p);

    EXPECT_EQ(m_points->getNearest(here, 0.0f), part(near));
    // Blocks the nearest point from time 1 until time 6, so at time 2 the two at distance 3
    // compete and id 4 wins over id 8, although 8 was added first.
    ASSERT_TRUE(near->spawn(plain(), 1.0f));
    EXPECT_EQ(m_points->getNearest(here, 2.0f), part(tieLow));
    EXPECT_EQ(m_points->getNearest(nullptr, 2.0f), nullptr);
    IObject* soldier = plain();
    // Squared distances from here are 1 to near, 5 to tieHigh and 17 to tieLow. At time 2 near is
    // blocked and tieHigh wins; at time 6 near is free again.
    soldier->setAbsolutePosition(Pos3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_points->getNearest(soldier, 2.0f), part(tieHigh));
    EXPECT_EQ(m_points->getNearest(soldier, 6.0f), part(near));

    // Only the blocked one is left.
    for (SpawnPoint* p : {tieHigh, tieLow})
        m_points->remove(part(p));
    EXPECT_EQ(m_points->getNearest(here, 2.0f), nullptr);
    EXPECT_EQ(m_points->getRandom(2.0f), nullptr);
}

TEST_F(SpawnPointTest, RandomPointIsTheDrawModuloTheFreePointsInIdOrder)
{
    std::vector<int> draws;
    // The source uses the local list by reference, so it may be called only while this test runs,
    // and the list must hold one number for each draw.
    m_points->setRandomSource([&draws] {
        const int r = draws.front();
        draws.erase(draws.begin());
        return r;
    });
    SpawnPoint* blocked = point(2, Pos3(), 10.0f);
    SpawnPoint* a = point(5);
    SpawnPoint* b = point(1);
    SpawnPoint* c = point(9);
    for (SpawnPoint* p : {blocked, a, b, c})
        m_points->add(p);
    // Keeps id 2 blocked until time 10. In id order it would stand between 1 and 5, so counting it
    // would shift the picks.
    ASSERT_TRUE(blocked->spawn(plain(), 0.0f));

    // Free in id order: 1, 5, 9.
    draws = {0, 1, 2, 3, 7, 2147483647};
    std::vector<ISpawnPoint*> picked;
    for (int i = 0; i < 6; ++i)
        picked.push_back(m_points->getRandom(1.0f));
    // With three free points 7 gives 7 % 3 = 1, the point with id 5. 2147483647 % 3 is also 1, so
    // the largest int is a valid draw.
    EXPECT_EQ(picked, (std::vector<ISpawnPoint*>{part(b), part(a), part(c), part(b), part(a), part(a)}));

    m_points->remove(part(a));
    m_points->remove(part(c));
    draws = {0, 1, 12345};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_points->getRandom(1.0f), part(b));
    // With a single free point a number is still drawn each time, and any number modulo 1 is 0.
    EXPECT_TRUE(draws.empty());
}

TEST_F(SpawnPointTest, ObjectModuleRegistersTheManagerAfterTheObjectClasses)
{
    auto* module = new ObjectModule;
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    // The entries are read and their create functions called after this release, so they must not
    // depend on the module object.
    module->release();
    // Starts at the size, which stands for not found. The two assertions below then make both at
    // and at - 1 valid indexes.
    std::size_t at = classes.size();
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i].classId == CID_SpawnPointManager)
            at = i;
    ASSERT_LT(at, classes.size());
    ASSERT_GT(at, 0u);
    EXPECT_EQ(classes[at - 1].classId, CID_PlayerObject);
    EXPECT_EQ(std::string(classes[at].name), "kelv.sarn.world.SpawnPointManager.Standard");

    IBase* made = classes[at].create(IID_ISpawnPointManager, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->queryInterface(IID_ISpawnPointManager), made);
    EXPECT_EQ(made->queryInterface(IID_IObject), nullptr);
    EXPECT_EQ(classes[at].create(IID_IObject, nullptr), nullptr);
    // A count of 0 here shows that create handed out a single reference and that the
    // queryInterface calls added none.
    EXPECT_EQ(made->release(), 0u);
}

} // namespace
} // namespace vhtest::world
