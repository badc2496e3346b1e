// The information grid: which cells a footprint covers, the strict and
// inclusive borders of the queries, and every query against a brute-force
// scan of all records while records move, leave and vanish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "ai/knowledge/AIInformationGrid.h"
#include "base/math/Frustum.h"
#include "support/FakeAIKnowledge.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using kelv::vh::ai::AIInformationGrid;
using kelv::vh::ai::Information;

// The physical plug-in as the grid reads it: a radius.
struct Record {
    Record(Pos3 at, float radius) : information(nullptr, at)
    {
        physical.radius = radius;
        // The plug-in slot points into this same record, so a Record must stay at one address for
        // its whole life and must not be copied or moved.
        information.plugIns[kelv::vh::ai::IPKPhysical] = &physical;
    }
    FakeInformation information;
    FakePIPhysical physical;
};

class Only final : public kelv::vh::ai::IAIInformationGridPredicate {
public:
    explicit Only(int s) : side(s) {}
    // The side is read when a query asks, not when the record is filed, so tests may set it after
    // adding the record to the grid.
    bool includeInformation(Information* r) const override { return r->getSide() == side; }
    int side;
};

// Takes a copy, so the caller's list keeps its order. Duplicates survive the sort, so a record
// reported twice still makes a comparison fail.
std::vector<unsigned> sorted(std::vector<unsigned> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class InformationGridTest : public ::testing::Test {
protected:
    // The radius is set before the handle is filed because the grid takes the footprint when
    // adding. The reference returned stays good while the vector grows, since each record has its
    // own allocation, and ends when that record is erased.
    Record& add(Pos3 at, float radius = 0.0f)
    {
        records.push_back(std::make_unique<Record>(at, radius));
        grid.addInfo(records.back()->information.handle);
        return *records.back();
    }

    // Declared first, so it is built before the grid and the records and destroyed after both.
    ScopedInformationPool pool;
    // 1024 units over 32 cells make each cell 32 units wide, the number behind the cell indices
    // expected below.
    AIInformationGrid grid{1, 32, 32, Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f)};
    std::vector<std::unique_ptr<Record>> records;
};

TEST_F(InformationGridTest, FootprintsAreFiledInTheCellsTheyCover)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Pos3 at;
        float radius;
        // The ranges read x0, x1, z0, z1. With radius 20, x runs from 80 to 120, cells 2 to 3, and
        // z from 180 to 220, cells 5 to 6. Places outside the grid clamp to its border cells, and
        // NaN lands in cell 0.
        AIInformationGrid::CellRange cells;
    } cases[] = {
        {{100.0f, 0.0f, 200.0f}, 0.0f, {3, 3, 6, 6}},
        {{100.0f, 0.0f, 200.0f}, 20.0f, {2, 3, 5, 6}},
        {{-50.0f, 0.0f, 2000.0f}, 0.0f, {0, 0, 31, 31}},
        {{nan, 0.0f, 1e30f}, 0.0f, {0, 0, 31, 31}},
        {{-1e38f, 0.0f, 500.0f}, 1e38f, {0, 0, 0, 31}},
    };
    for (const auto& c : cases) {
        const unsigned h = add(c.at, c.radius).information.handle;
        // Every cell is checked, so a footprint filed too widely fails just like one with a cell
        // missing, and a count of 2 shows a handle filed twice in one cell.
        for (int z = 0; z < 32; ++z)
            for (int x = 0; x < 32; ++x) {
                const bool inside = x >= c.cells.x0 && x <= c.cells.x1 && z >= c.cells.z0 && z <= c.cells.z1;
                ASSERT_EQ(grid.countInCell(h, x, z), inside ? 1 : 0) << c.at.x << "," << c.at.z << " r " << c.radius
                                                                     << " cell " << x << "," << z;
            }
    }
}

TEST_F(InformationGridTest, CirclesAreStrictAndRectanglesIncludeTheirBorder)
{
    // At exactly 10 from the centre the strict test 100 > 100 fails, while 9.9 gives 100 > 98.01
    // and is found.
    const unsigned atTen = add({10.0f, 0.0f, 0.0f}).information.handle;
    const unsigned justInside = add({9.9f, 0.0f, 0.0f}).information.handle;
    const unsigned wide = add({100.0f, 0.0f, 200.0f}, 20.0f).information.handle;

    std::vector<unsigned> out;
    grid.getInformationWithinCircle(Vec2(0.0f, 0.0f), 10.0f, out, nullptr);
    EXPECT_EQ(out, std::vector<unsigned>{justInside});
    out.clear();
    // The radii add up: reach 21 against a distance of about 14.1. Results are appended to the
    // list, so the second identical query must report the record again, and whatever keeps it to
    // one report must not carry over between queries.
    grid.getInformationWithinCircle(Vec2(110.0f, 210.0f), 1.0f, out, nullptr);
    grid.getInformationWithinCircle(Vec2(110.0f, 210.0f), 1.0f, out, nullptr);
    EXPECT_EQ(out, (std::vector<unsigned>{wide, wide})) << "once per query across its four cells";
    out.clear();
    // A rectangle is tested against the square around the footprint. The corner of that square,
    // (120, 220), just touches the rectangle, although it lies about 28.3 from the centre and so
    // outside the circle of radius 20.
    grid.getInformationWithinRectangle(Vec2(120.0f, 220.0f), Vec2(300.0f, 300.0f), out, nullptr);
    // A rectangle of no width still finds the record lying on its line, but not the one at 9.9.
    grid.getInformationWithinRectangle(Vec2(10.0f, -5.0f), Vec2(10.0f, 5.0f), out, nullptr);
    EXPECT_EQ(out, (std::vector<unsigned>{wide, atTen}));
}

TEST_F(InformationGridTest, QueriesAgreeWithAScanOfEveryRecord)
{
    std::mt19937 random(28120);
    // Reaches 100 units past the grid on both sides, so that clamping to the border cells is
    // exercised too.
    std::uniform_real_distribution<float> coordinate(-100.0f, 1124.0f);
    std::uniform_real_distribution<float> radius(0.0f, 60.0f);
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f,
                         1e30f};
    auto position = [&] {
        Pos3 p(coordinate(random), coordinate(random) * 0.1f, coordinate(random));
        // About one position in 40 gets an x that is not a number, infinite or far out of range; z
        // stays ordinary.
        if (random() % 40 == 0)
            p.x = odd[random() % 4];
        return p;
    };
    // Plain pointers to records owned by the fixture, so a record has to leave this list before it
    // is destroyed.
    std::vector<Record*> live;
    for (int i = 0; i < 600; ++i) {
        live.push_back(&add(position(), random() % 3 == 0 ? 0.0f : radius(random)));
        live.back()->information.side = static_cast<int>(random() % 3);
    }
    Only sideOne(1);

    for (int round = 0; round < 60; ++round) {
        // Records move, leave the grid, and lose their record behind a
        // handle that stays filed.
        for (int i = 0; i < 20; ++i) {
            Record& r = *live[random() % live.size()];
            r.information.position = position();
            if (grid.contains(r.information.handle))
                grid.updatePosition(r.information.handle);
        }
        // Rounds 5, 15 and so on up to 55 each lose one record.
        if (round % 10 == 5) {
            Record* gone = live[random() % live.size()];
            std::erase(live, gone);
            // When this is skipped, the handle stays filed with no record behind it, and the
            // queries must pass over it. The handle is read from the record, so this has to come
            // before the record is erased.
            if (random() % 2 == 0)
                grid.removeInfo(gone->information.handle);
            std::erase_if(records, [&](const auto& r) { return r.get() == gone; });
        }

        const Vec2 centre(coordinate(random), coordinate(random));
        const float r = radius(random) * 4.0f;
        const Vec2 low(coordinate(random), coordinate(random));
        // Adding sizes that are not negative keeps high at or above low on both axes.
        const Vec2 high(low.x + radius(random) * 5.0f, low.y + radius(random) * 5.0f);
        kelv::sarn::Frustum frustum;
        frustum.setupFrustum(1.2f, 1.0f, 0.01f, 300.0f);
        kelv::sarn::Mat4 place;
        const float yaw = coordinate(random) * 0.01f;
        // Rows 0 and 2 are unit vectors at right angles, a turn about the y axis. The yaw runs
        // from -1 to 11.24 radians, more than a full turn.
        place.setRow(0, kelv::sarn::Vec3(std::cos(yaw), 0.0f, -std::sin(yaw)));
        place.setRow(2, kelv::sarn::Vec3(std::sin(yaw), 0.0f, std::cos(yaw)));
        place.setTranslation(Pos3(coordinate(random), 20.0f, coordinate(random)));
        frustum.transform(place);
        // The frustum's query looks in the cells under its corners' x-z box.
        kelv::sarn::Frustum corners = frustum;
        // The corners are worked out on a copy, so the frustum given to the query stays as the
        // transform left it.
        corners.calculatePoints();
        // The y of a Vec2 holds the world's z here. The box starts at corner 0 and the loop widens
        // it with the other seven.
        Vec2 viewLow(corners.getPoint(0).x, corners.getPoint(0).z);
        Vec2 viewHigh = viewLow;
        for (int k = 1; k < 8; ++k) {
            viewLow = Vec2(std::min(viewLow.x, corners.getPoint(k).x), std::min(viewLow.y, corners.getPoint(k).z));
            viewHigh = Vec2(std::max(viewHigh.x, corners.getPoint(k).x), std::max(viewHigh.y, corners.getPoint(k).z));
        }
        const AIInformationGrid::CellRange viewCells = grid.getMinMax(viewLow, viewHigh);

        // Both passes see the same records and shapes, so they differ only in the predicate; null
        // lets every record through.
        for (const bool filtered : {false, true}) {
            const Only* predicate = filtered ? &sideOne : nullptr;
            std::vector<unsigned> circle, rectangle, view;
            std::vector<unsigned> circleScan, rectangleScan, viewScan;
            grid.getInformationWithinCircle(centre, r, circle, predicate);
            grid.getInformationWithinRectangle(low, high, rectangle, predicate);
            grid.getInformationWithinFrustum(frustum, view, predicate);
            const AIInformationGrid::CellRange rectangleCells = grid.getMinMax(low, high);
            for (Record* record : live) {
                FakeInformation& info = record->information;
                if (!grid.contains(info.handle) || (filtered && info.side != 1))
                    continue;
                // The grid knows the place of the last add or update.
                const Pos3 p = info.position;
                const float rr = record->physical.radius;
                // Only cells under a query are looked at: a record with no
                // number for a place sits in cell 0 and is found only there.
                const AIInformationGrid::CellRange cells =
                    grid.getMinMax(Vec2(p.x - rr, p.z - rr), Vec2(p.x + rr, p.z + rr));
                // Two inclusive cell ranges overlap when each starts no later than the other ends:
                // 2 to 3 and 3 to 5 share cell 3.
                auto under = [&](const AIInformationGrid::CellRange& q) {
                    return cells.x0 <= q.x1 && q.x0 <= cells.x1 && cells.z0 <= q.z1 && q.z0 <= cells.z1;
                };
                const float reach = r + rr;
                const float dx = centre.x - p.x;
                const float dz = centre.y - p.z;
                // No cell test is needed here. A record strictly within reach has a box that
                // overlaps the query's, and a NaN distance makes the comparison false.
                if (reach * reach > dx * dx + dz * dz)
                    circleScan.push_back(info.handle);
                // The negated comparisons matter: with a NaN x both x tests are false and so pass,
                // and only the cell test limits such a record to rectangles that reach column 0.
                // Writing them as <= would drop it.
                if (under(rectangleCells) && !(p.x - rr > high.x) && !(low.x > p.x + rr) && !(p.z - rr > high.y) && !(low.y > p.z + rr))
                    rectangleScan.push_back(info.handle);
                // The cell test comes first because the query never sees a record outside the
                // cells under the frustum's box, whatever the frustum itself would say about it.
                if (under(viewCells) && frustum.inside(p, rr))
                    viewScan.push_back(info.handle);
            }
            // Compared sorted, because the queries go by cells and the scan by the list of live
            // records.
            ASSERT_EQ(sorted(circle), sorted(circleScan)) << "round " << round;
            ASSERT_EQ(sorted(rectangle), sorted(rectangleScan)) << "round " << round;
            ASSERT_EQ(sorted(view), sorted(viewScan)) << "round " << round;
        }
    }
}

TEST_F(InformationGridTest, RemovalOnConditionAndPurges)
{
    Record& mine = add({10.0f, 0.0f, 10.0f});
    mine.information.side = 1;
    Record& theirs = add({20.0f, 0.0f, 10.0f});
    theirs.information.side = 2;
    // The handle is saved as a number before its record is destroyed, which leaves it filed in the
    // grid with nothing behind it.
    const unsigned gone = add({30.0f, 0.0f, 10.0f}).information.handle;
    records.pop_back();
    Only sideOne(1);

    // True tells that the handle is not in the grid, even if it never was. A record the predicate
    // refuses gives false and stays filed.
    EXPECT_TRUE(grid.safeRemoveInfo(0x12345u, &sideOne)) << "a handle that is not there";
    EXPECT_FALSE(grid.safeRemoveInfo(theirs.information.handle, &sideOne));
    EXPECT_TRUE(grid.contains(theirs.information.handle));

    std::vector<unsigned> out;
    // Without predicates the handles are listed as filed, including the one whose record is gone.
    grid.getAllInformation(out, nullptr, nullptr);
    EXPECT_EQ(out, (std::vector<unsigned>{mine.information.handle, theirs.information.handle, gone}));
    out.clear();
    // The second argument chooses what is listed; a live record it refuses stays in the grid.
    grid.getAllInformation(out, &sideOne, nullptr);
    EXPECT_EQ(out, std::vector<unsigned>{mine.information.handle});
    EXPECT_FALSE(grid.contains(gone)) << "a purge drops handles whose record is gone";
    EXPECT_TRUE(grid.contains(theirs.information.handle));
    out.clear();
    // The third argument chooses what is purged: matching records leave the grid and are not
    // listed.
    grid.getAllInformation(out, nullptr, &sideOne);
    EXPECT_EQ(out, std::vector<unsigned>{theirs.information.handle});
    EXPECT_FALSE(grid.contains(mine.information.handle));

    // Adding again moves the entry and keeps the radius it came with.
    theirs.physical.radius = 500.0f;
    theirs.information.position = Pos3(1000.0f, 0.0f, 1000.0f);
    grid.addInfo(theirs.information.handle);
    // 1000 / 32 is 31.25, cell 31. Had the new radius of 500 been taken up, the footprint would
    // start at 500 / 32, cell 15, and cover cell 30 as well.
    EXPECT_EQ(grid.countInCell(theirs.information.handle, 31, 31), 1);
    EXPECT_EQ(grid.countInCell(theirs.information.handle, 30, 31), 0);
    EXPECT_EQ(grid.size(), 1u);
}

TEST(InformationGridSizeTest, AnEmptyOrBrokenExtentCountsAs4096)
{
    for (const float size : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const AIInformationGrid grid(0, 32, 32, Vec2(0.0f, 0.0f), Vec2(size, size));
        // 4096 over 32 cells gives 128 per cell: 127 falls in cell 0, 129 in cell 1, 4095 in cell
        // 31, and 5000 would be cell 39 but clamps to 31.
        EXPECT_EQ(grid.getMinMax(Vec2(127.0f, 129.0f), Vec2(4095.0f, 5000.0f)),
                  (AIInformationGrid::CellRange{0, 31, 1, 31}));
    }
}

} // namespace
} // namespace vhtest::ai
