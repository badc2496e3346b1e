// AI objects: each side's record behind a handle that survives changes of
// side, and the own side's presence in its grid.
#include "ai/knowledge/KnowledgeFixture.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::vh::ai::c_noHandle;
using kelv::vh::ai::ISKnown;
using kelv::vh::ai::ISReal;

using AIObjectTest = KnowledgeFixture;

int sortOf(unsigned handle)
{
    kelv::vh::ai::Information* r = kelv::vh::ai::resolveInformation(handle);
    return r ? r->getInformationSort() : -1;
}

TEST_F(AIObjectTest, HandlesSurviveChangesOfSide)
{
    auto& o = dynamic_cast<kelv::vh::ai::AIObjectPrimaryReal&>(make(Pos3(50.0f, 0.0f, 60.0f)));
    for (int side = 0; side < 3; ++side)
        EXPECT_EQ(o.handleOf(side), c_noHandle) << "side 0 makes no record at start";

    const unsigned one = o.getInformation(1);
    EXPECT_EQ(sortOf(one), ISKnown);
    EXPECT_EQ(o.getInformation(1), one);
    EXPECT_TRUE(world.grids[1][0]->contains(one));

    o.setSide(1);
    EXPECT_EQ(o.handleOf(1), one);
    EXPECT_EQ(sortOf(one), ISReal);
    EXPECT_TRUE(o.inGrid());
    kelv::vh::ai::Information* live = record(one);

    timer.gameTime = 5.0f;
    o.setSide(2);
    const unsigned two = o.handleOf(2);
    EXPECT_EQ(record(two), live) << "the new side takes the very live record";
    EXPECT_EQ(o.handleOf(1), one);
    EXPECT_EQ(sortOf(one), ISKnown);
    EXPECT_EQ(dynamic_cast<kelv::vh::ai::InformationKnown*>(record(one))->getSeenTime(), 5.0f);
    EXPECT_TRUE(world.grids[1][0]->contains(one));
    EXPECT_TRUE(world.grids[2][0]->contains(two));

    o.setSide(1);
    EXPECT_EQ(o.handleOf(1), one);
    EXPECT_EQ(o.handleOf(2), two);
    EXPECT_EQ(record(one), live);
    EXPECT_EQ(sortOf(two), ISKnown);
    EXPECT_EQ(o.getHandle(live), one);

    for (const int ignored : {1, 3, -1}) {
        o.setSide(ignored);
        EXPECT_EQ(o.getSide(), 1);
        EXPECT_EQ(record(one), live);
    }
    EXPECT_EQ(o.getInformation(3), 0u);

    // Gone with the object: every handle resolves to null and leaves its grid.
    objects.clear();
    o.release();
    EXPECT_EQ(record(one), nullptr);
    EXPECT_EQ(record(two), nullptr);
    EXPECT_FALSE(world.grids[1][0]->contains(one));
    EXPECT_FALSE(world.grids[2][0]->contains(two));
}

TEST_F(AIObjectTest, TheOwnSideLeavesAndReentersItsGrid)
{
    auto& o = dynamic_cast<kelv::vh::ai::AIObjectPrimaryReal&>(make(Pos3(50.0f, 0.0f, 60.0f), 1));
    const unsigned own = o.handleOf(1);
    ASSERT_NE(own, c_noHandle);
    auto& grid = *world.grids[1][0];
    o.removeFromGrid();
    o.removeFromGrid();
    EXPECT_FALSE(grid.contains(own));
    o.reInsertInGrid();
    o.reInsertInGrid();
    EXPECT_TRUE(grid.contains(own));

    worlds.back()->m_position = Pos3(900.0f, 0.0f, 900.0f);
    o.positionChanged();
    EXPECT_EQ(grid.countInCell(own, 28, 28), 1);

    o.deleteInformation(2); // no handle there
    o.deleteInformation(1);
    EXPECT_FALSE(grid.contains(own));
    EXPECT_EQ(record(own), nullptr);
    const unsigned again = o.getInformation(1);
    EXPECT_NE(again, own);
    EXPECT_EQ(sortOf(again), ISReal);
}

TEST_F(AIObjectTest, ACommonKnowledgeObjectSharesOneLiveRecord)
{
    aiTemplate->m_commonKnowledge = true;
    kelv::vh::ai::AIObject& o = make(Pos3(10.0f, 0.0f, 10.0f));
    const unsigned shared = o.getInformation(0);
    EXPECT_EQ(sortOf(shared), ISReal);
    EXPECT_EQ(o.getInformation(1), shared);
    EXPECT_EQ(o.getInformation(2), shared);
    EXPECT_TRUE(world.grids[0][0]->contains(shared));
    o.setSide(2);
    EXPECT_EQ(o.getSide(), 2);
    EXPECT_EQ(o.getInformation(1), shared);
    EXPECT_EQ(o.queryInterface(kelv::sarn::world::IID_IObjectComponent), nullptr);
}

} // namespace
} // namespace vhtest::ai
