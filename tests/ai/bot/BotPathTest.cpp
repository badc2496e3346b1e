// A bot's path buffer: where positions go, when the first one counts as
// reached or passed, and which positions a step consumes.
#include <gtest/gtest.h>

#include "ai/bot/BotPath.h"

using namespace kelv::vh::ai;
using kelv::sarn::Vec3;

namespace {

BotPath localPath(std::initializer_list<MapPos> positions)
{
    BotPath path;
    // Must come before the loop: push_back picks its list from m_state, and a path still in its
    // initial state stores nothing.
    path.m_state = PSLocal;
    for (const MapPos& p : positions)
        path.push_back(p);
    return path;
}

} // namespace

TEST(BotPath, PositionsGoToTheListOfTheRunningSearchAndARestoredSegmentIsSearchedAgain)
{
    BotPath path;
    path.push_back(MapPos(1, 0, 1));
    EXPECT_TRUE(path.m_localPath.empty() && path.m_strategicPath.empty());
    path.m_state = PSStrategic;
    path.push_back(MapPos(64, 0, 64));
    path.m_state = PSLocal;
    path.push_back(MapPos(2, 0, 2));
    EXPECT_EQ(path.m_strategicPath.size(), 1u);
    EXPECT_EQ(path.m_localPath.size(), 1u);

    // The saved position already heads the strategic list, so restoring adds no duplicate; once
    // the list is cleared, the same call puts it back.
    path.m_savedStrategicPos = MapPos(64, 0, 64);
    path.m_flags = PFSavedStrategicPos;
    path.restoreLastState();
    EXPECT_EQ(path.m_strategicPath.size(), 1u) << "already first";
    path.m_strategicPath.clear();
    path.restoreLastState();
    ASSERT_EQ(path.m_strategicPath.size(), 1u);
    EXPECT_EQ(path.m_strategicPath.front(), MapPos(64, 0, 64));
    // Restoring takes PSDone back to PSLocal and keeps the flag set.
    path.m_state = PSDone;
    path.restoreLastState();
    EXPECT_EQ(path.m_state, PSLocal);
    EXPECT_EQ(path.m_flags, unsigned(PFSavedStrategicPos));
}

TEST(BotPath, TheFirstPositionIsReachedStrictlyInsideTheRadiusAndPassedOnTheWayToTheTarget)
{
    BotPath path = localPath({MapPos(10, 0, 0), MapPos(20, 0, 0)});
    EXPECT_EQ(path.checkAgainst(Vec3(8.1f, 0, 0), 2.0f), 1);
    EXPECT_EQ(path.checkAgainst(Vec3(8, 0, 0), 2.0f), 0) << "exactly at the radius is not reached";
    // About 5.4 away is well outside the radius, but x = 12 lies beyond 10 on the leg towards 20,
    // so the result is 2 (passed), not 1 (reached).
    EXPECT_EQ(path.checkAgainst(Vec3(12, 5, 0), 2.0f), 2);
    EXPECT_EQ(path.checkAgainst(Vec3(10, 0, 5), 2.0f), 2) << "beside it counts as passed";
    // Passing is judged along the leg to the next position, so a lone position can't be passed,
    // even from 5 beyond it.
    BotPath single = localPath({MapPos(10, 0, 0)});
    EXPECT_EQ(single.checkAgainst(Vec3(15, 0, 0), 2.0f), 0);
    BotPath none;
    EXPECT_EQ(none.checkAgainst(Vec3(), 100.0f), 0);
}

TEST(BotPath, AStepConsumesTheFirstPositionButNeverTheLastNorAPassedTargetOfTheCurrentPath)
{
    BotPath path = localPath({MapPos(10, 0, 0), MapPos(20, 0, 0), MapPos(30, 0, 0)});
    // Index 0 is the target here: with true the passed target stays but the request is still
    // cleared, while with false the same request consumes it.
    path.m_stepRequest = 2;
    path.step(true);
    EXPECT_EQ(path.m_localPath.size(), 3u);
    EXPECT_EQ(path.m_stepRequest, 0);

    path.m_stepRequest = 2;
    path.step(false);
    EXPECT_EQ(path.m_localPath.size(), 2u);

    // The first position now lies before the target, so it may go, and the index drops from 1 to 0
    // to keep naming the same position.
    path.m_targetIndex = 1;
    path.m_stepRequest = 2;
    path.step(true);
    EXPECT_EQ(path.m_localPath.size(), 1u);
    EXPECT_EQ(path.m_targetIndex, 0u);

    path.m_stepRequest = 1;
    path.step(false);
    EXPECT_EQ(path.m_localPath.size(), 1u) << "the last position stays";
    EXPECT_EQ(path.m_stepRequest, 1) << "and so does its request";
}
