// The demo level's base spawn groups as the level makes them: a group hands
// out its points at random, whoever stands on one, so soldiers spawning
// together stand apart only where the group has room for a side and its
// points stand apart; and no point a human may draw lies on one a bot may.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rules/IVHSpawnPointManager.h"
#include "rules/VHSpawnGroup.h"
#include "rules/VHSpawnPoint.h"
#include "support/DemoLevel.h"

namespace {

using kelv::vh::rules::VHSpawnGroup;
using kelv::vh::rules::VHSpawnPoint;

// Two soldiers put on one spot are pushed apart until they stand a metre
// apart: a point has to leave room for two.
constexpr float c_apart = 2.0f;
// A side's eight players.
constexpr std::size_t c_sideSize = 8;

struct Point {
    float x = 0.0f;
    float z = 0.0f;
};

float distance(const Point& a, const Point& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

TEST(DemoSpawnPoints, EachBaseGroupHasRoomForASideAndHumansAndBotsDrawApartPoints)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    kelv::vh::rules::IVHSpawnPointManager* manager = kelv::vh::rules::getVHSpawnPointManager();
    ASSERT_NE(manager, nullptr);
    for (const int team : {1, 2}) {
        std::vector<Point> forHumans;
        std::vector<Point> forBots;
        const std::vector<int> groups = manager->getGroupListForTeam(team);
        ASSERT_GE(groups.size(), 2u) << "team " << team;
        for (const int number : groups) {
            SCOPED_TRACE("team " + std::to_string(team) + " group " + std::to_string(number));
            auto* group = dynamic_cast<VHSpawnGroup*>(manager->getSpawnGroup(number));
            ASSERT_NE(group, nullptr);
            std::vector<Point> points;
            for (kelv::sarn::world::ISpawnPoint* p : group->getPoints()) {
                const VHSpawnPoint* point = kelv::vh::rules::getVHSpawnPoint(p);
                ASSERT_NE(point, nullptr);
                const kelv::sarn::Pos3& at = point->getAbsolutePosition();
                points.push_back({at.x, at.z});
                if (!group->m_onlyForAI) {
                    EXPECT_TRUE(point->getActive(false, team)) << at.x << "/" << at.z;
                    forHumans.push_back(points.back());
                }
                if (!group->m_onlyForHuman) {
                    EXPECT_TRUE(point->getActive(true, team)) << at.x << "/" << at.z;
                    forBots.push_back(points.back());
                }
            }
            EXPECT_GE(points.size(), c_sideSize);
            for (std::size_t i = 0; i < points.size(); ++i)
                for (std::size_t j = i + 1; j < points.size(); ++j)
                    EXPECT_GE(distance(points[i], points[j]), c_apart)
                        << points[i].x << "/" << points[i].z << " and " << points[j].x << "/" << points[j].z;
        }
        for (const Point& human : forHumans)
            for (const Point& bot : forBots)
                EXPECT_GE(distance(human, bot), c_apart)
                    << "team " << team << ": " << human.x << "/" << human.z << " for humans and bots";
    }
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}
