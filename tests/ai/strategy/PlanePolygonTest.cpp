// Cover footprints: the lowest face of a box in the frame of a transform's
// inverse, moved polygons, the line-crossing test, and the opening's wedge.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <vector>

#include "ai/core/Opening.h"
#include "ai/core/PlanePolygon.h"
#include "base/math/BoundingBox.h"
#include "base/math/LocalBoundingBox.h"

namespace vhtest::ai {
namespace {

using namespace kelv::sarn;

BoundingBox boxOf(Vec3 min, Vec3 max)
{
    LocalBoundingBox local;
    local.m_min = min;
    local.m_max = max;
    BoundingBox box;
    box.initWithLocalBoundingBox(local);
    return box;
}

std::vector<Vec2> verticesOf(const PlanePolygon& polygon)
{
    return {polygon.getVertices().begin(), polygon.getVertices().end()};
}

Mat4 rows(Vec3 r0, Vec3 r1, Vec3 r2, Vec3 t = {})
{
    Mat4 m;
    m.set(r0, r1, r2);
    m.setTranslation(t);
    return m;
}

TEST(PlanePolygon, TheFootprintIsTheLowestFaceOfTheBox)
{
    const BoundingBox box = boxOf({0, 0, 0}, {2, 1, 3});
    Mat4 identity;
    identity.identity();
    EXPECT_EQ(verticesOf(PlanePolygon(box, identity)), (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 3}, {0, 3}}));

    // Laid on its side: the inverse takes x up, so the minimum-x face is lowest.
    const Mat4 onSide = rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(verticesOf(PlanePolygon(box, onSide)), (std::vector<Vec2>{{-1, 0}, {-1, 3}, {0, 3}, {0, 0}}));

    // Tilted on two axes: one corner lowest, so no face.
    const float a = 0.5f;
    const float b = 0.4f;
    const Mat4 tilted = rows({std::cos(a), std::sin(a) * std::cos(b), std::sin(a) * std::sin(b)},
                             {-std::sin(a), std::cos(a) * std::cos(b), std::cos(a) * std::sin(b)},
                             {0, -std::sin(b), std::cos(b)});
    EXPECT_EQ(verticesOf(PlanePolygon(boxOf({0, 0, 0}, {1, 1, 1}), tilted)), std::vector<Vec2>(4, Vec2(0, 0)));

    // All corners at one height: corners 0 to 3, the minimum-x face.
    EXPECT_EQ(verticesOf(PlanePolygon(boxOf({0, 0, 0}, {2, 0, 3}), identity)),
              (std::vector<Vec2>{{0, 0}, {0, 3}, {0, 3}, {0, 0}}));
}

TEST(PlanePolygon, FromTransformMovesEveryVertexAndKeepsTheOriginal)
{
    const PlanePolygon square(std::list<Vec2>{{0, 0}, {2, 0}, {2, 3}, {0, 3}});
    Mat4 identity;
    identity.identity();
    const std::unique_ptr<PlanePolygon> same(square.fromTransform(identity));
    EXPECT_EQ(verticesOf(*same), verticesOf(square));
    const std::unique_ptr<PlanePolygon> moved(square.fromTransform(rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 99, -5})));
    EXPECT_EQ(verticesOf(*moved), (std::vector<Vec2>{{10, -5}, {12, -5}, {12, -2}, {10, -2}}));
    EXPECT_EQ(verticesOf(square).front(), Vec2(0, 0));
}

TEST(PlanePolygon, ALineMeetsItThroughAVertexOrBetweenNeighbours)
{
    const PlanePolygon square(std::list<Vec2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    struct Case {
        Vec2 direction;
        Pos2 point;
        bool meets;
    };
    const Case cases[] = {
        {{1, 0}, {-5, 1}, true},  // vertices on both sides
        {{1, 1}, {5, 5}, true},   // through the first vertex
        {{1, 0}, {-5, 2}, true},  // through the last two
        {{1, 0}, {-5, 3}, false}, // all on one side
        {{1, 0}, {-5, -1}, false}, // all on the other, the first vertex negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.intersects(c.direction, c.point), c.meets) << c.point.x << "," << c.point.y;
    EXPECT_FALSE(PlanePolygon().intersects(Vec2(1, 0), Pos2(0, 0)));
}

TEST(Opening, APointInsideTheWedgeOrTheNearerEdge)
{
    const kelv::vh::ai::Opening opening(Vec2(1, 1), Vec2(-1, 1), Pos3(0, 0, 0));
    Vec2 out;
    EXPECT_TRUE(opening.isInside(Vec2(0, 0), Vec2(0, 5), out));
    EXPECT_EQ(out, Vec2(0, 5));
    EXPECT_FALSE(opening.isInside(Vec2(0, 0), Vec2(5, 2), out));
    EXPECT_EQ(out, Vec2(1, 1));
    EXPECT_FALSE(opening.isInside(Vec2(0, 0), Vec2(2, -1), out));
    EXPECT_EQ(out, Vec2(-1, 1));
    // At the origin itself there is no direction: the first edge.
    EXPECT_FALSE(opening.isInside(Vec2(3, 3), Vec2(3, 3), out));
    EXPECT_EQ(out, Vec2(1, 1));
}

} // namespace
} // namespace vhtest::ai
