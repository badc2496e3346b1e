// The collision pass: which side of a pair tests, the lists it keeps, and
// the pass over one object that its player's schedule runs.
#include <tuple>

#include "physics/PointResponsePhysics.h"
#include "physics/ResponseFixture.h"
#include "physics/ResponsePhysicsManager.h"
#include "physics/StaticResponsePhysics.h"

namespace vhtest::physicstest {
namespace {

// Checks the manager in three stages: the choice of who tests in a pair, the lists of responses,
// and a pass limited to one object. The choice is a plain function run over a table, so it needs
// no fixture. The other tests build bodies through ResponseTest and hand them to a new manager,
// either by addObject or directly to update. The lists link the responses themselves through
// m_next, so they are checked by comparing pointers.
TEST(PairCheckTest, StaticFacesAreTargetsSoldiersTestAndComparableBodiesTestEachOther)
{
    using P = PairCheck;
    // Own side, candidate side, the check.
    const std::tuple<PairSide, PairSide, P> rows[] = {
        {{false, 2, false}, {true, 9, false}, P::Own},
        {{true, 9, false}, {false, 2, false}, P::Candidate},
        {{false, 1, false}, {false, 4, true}, P::Candidate},
        {{false, 1, false}, {false, 4, false}, P::Own},
        {{false, 2, true}, {false, 3, true}, P::Candidate},
        {{false, 1, true}, {false, 2, false}, P::Own},
        {{false, 1, false}, {false, 2, true}, P::Candidate},
        {{false, 2, false}, {false, 3, false}, P::OwnThenCandidate},
        {{false, 4, true}, {false, 1, false}, P::Own},
        {{false, 4, false}, {false, 1, false}, P::Candidate},
        {{false, 3, true}, {false, 3, true}, P::Own},
        {{false, 3, false}, {false, 2, true}, P::Candidate},
        {{false, 3, true}, {false, 2, false}, P::Own},
        {{false, 3, false}, {false, 2, false}, P::CandidateThenOwn},
        {{false, 3, false}, {false, 3, false}, P::CandidateThenOwn},
    };
    int row = 0;
    // Without flags the smaller number tests first: 2 against 3 is tested both ways, while 1
    // against 4 is tested by the smaller side alone. At 3 against 3 the candidate goes first. If
    // just one side has the last flag, that side tests alone, whatever the numbers.
    for (const auto& [own, candidate, expected] : rows)
        EXPECT_EQ(choosePairCheck(own, candidate), expected) << "row " << row++;
}

class ManagerTest : public ResponseTest {
protected:
    // adopt takes over the reference that new created, so the manager goes away with the fixture.
    SmartPtr<ResponsePhysicsManager> manager = SmartPtr<ResponsePhysicsManager>::adopt(new ResponsePhysicsManager);
};

TEST_F(ManagerTest, ListsRigidAndPointRootsOnceAndNeverStaticOnes)
{
    Body& rigid = box(Vec3(0, 20, 0), Vec3(1, 1, 1));
    Body& point = body();
    point.giveResponse(new PointResponsePhysics);
    Body& still = body();
    still.giveResponse(new StaticResponsePhysics);
    // The rigid body is added twice on purpose; a second entry would show up as a non-null m_next.
    for (Body* b : {&rigid, &rigid, &point, &still})
        manager->addObject(b);
    EXPECT_EQ(manager->getRigidList().m_first, rigid.m_responsePhysics);
    EXPECT_EQ(manager->getRigidList().m_first->m_next, nullptr);
    EXPECT_EQ(manager->getPointList().m_first, point.m_responsePhysics);
    // Removing twice, as a part that is then destroyed is, leaves the list whole.
    manager->removeObject(&rigid);
    manager->removeObject(&rigid);
    EXPECT_EQ(manager->getRigidList().m_first, nullptr);
    manager->addObject(&rigid);
    // Adding again after the list was emptied must set the tail as well as the head.
    EXPECT_EQ(manager->getRigidList().m_last, rigid.m_responsePhysics);
}

// The box's bottom starts at 10.3 - 0.5 = 9.8, which is 0.2 inside the ground at 10, so the pass
// must raise its centre to 10.5. It is never added to a list, as update receives it directly.
TEST_F(ManagerTest, APassOverOneObjectLiftsItOutOfTheGroundAndLeavesItUnchecked)
{
    terrain.height = 10.0f;
    terrain.water = -100.0f;
    Body& b = box(Vec3(0, 10.3f, 0), Vec3(0.5f, 0.5f, 0.5f));
    manager->reset();
    manager->update(c_dt, &b);
    EXPECT_NEAR(b.y(), 10.5f, 1e-5f);
    EXPECT_EQ(b.m_responsePhysics->getCollisionChecked(), manager->getCollisionCheckedCounter());
    // Disabled objects take no part.
    b.setAbsolutePosition(Vec3(0, 10.3f, 0));
    // The box is put back at the same depth first, so a pass that ignored the flag would lift it
    // to 10.5 again.
    b.m_flags |= world::OFDisabled;
    manager->update(c_dt, &b);
    EXPECT_NEAR(b.y(), 10.3f, 1e-5f);
}

} // namespace
} // namespace vhtest::physicstest
