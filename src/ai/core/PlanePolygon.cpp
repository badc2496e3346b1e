/*
 * Reduces a box to the outline of one face in the (x, z) plane, moves such outlines by a matrix
 * and tests them against a line. The box constructor fills the vertex list in outline order, and
 * the line test depends on that order because it compares neighbours. Heights only serve to pick
 * the face and are then dropped.
 */
#include "ai/core/PlanePolygon.h"

#include <algorithm>
#include <array>

#include "base/math/BoundingBox.h"

namespace kelv::sarn {

namespace {

struct Face {
    // Bit k stands for box corner k, so corners 0, 1, 4 and 5 give 1 + 2 + 16 + 32 = 0x33,
    // whatever order the sort left them in.
    unsigned mask;
    std::array<std::size_t, 4> corners; // in outline order
};

constexpr std::array<Face, 6> c_faces{{
    {0x0F, {2, 3, 1, 0}},
    {0x33, {0, 4, 5, 1}},
    {0x55, {0, 4, 6, 2}},
    {0xAA, {7, 3, 1, 5}},
    {0xCC, {7, 3, 2, 6}},
    {0xF0, {4, 5, 7, 6}},
}};

} // namespace

PlanePolygon::PlanePolygon(const BoundingBox& box, const Mat4& matrix)
{
    Mat4 inverse;
    inverse.setInverse(matrix);
    std::array<Vec3, 8> moved;
    std::array<std::size_t, 8> order{};
    for (std::size_t k = 0; k < 8; ++k) {
        moved[k] = inverse.transformPoint(box.getCorner(static_cast<int>(k)));
        order[k] = k;
    }
    // The lowest four; among equal heights the lower corner number first.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return moved[a].y < moved[b].y; });
    unsigned mask = 0;
    for (std::size_t i = 0; i < 4; ++i)
        mask |= 1u << order[i];
    for (const Face& face : c_faces)
        if (face.mask == mask) {
            for (std::size_t corner : face.corners)
                m_vertices.emplace_back(moved[corner].x, moved[corner].z);
            return;
        }
    m_vertices.assign(4, Vec2(0.0f, 0.0f));
}

PlanePolygon* PlanePolygon::fromTransform(const Mat4& matrix) const
{
    auto* made = new PlanePolygon;
    for (const Vec2& v : m_vertices) {
        const Vec3 p = matrix.transformPoint(Vec3(v.x, 0.0f, v.y));
        made->m_vertices.emplace_back(p.x, p.z);
    }
    return made;
}

bool PlanePolygon::intersects(const Vec2& direction, const Pos2& point) const
{
    const Vec2 n(direction.y, -direction.x);
    auto side = [&](const Vec2& v) { return n.x * (v.x - point.x) + n.y * (v.y - point.y); };
    auto it = m_vertices.begin();
    if (it == m_vertices.end())
        return false;
    float previous = side(*it);
    if (previous == 0.0f)
        return true;
    // The edge from the last vertex back to the first needs no test: a line that crosses it has
    // those two on opposite sides, so the sign also changes somewhere along this walk.
    for (++it; it != m_vertices.end(); ++it) {
        const float s = side(*it);
        if ((previous < 0.0f && s >= 0.0f) || (previous > 0.0f && s <= 0.0f))
            return true;
        previous = s;
    }
    return false;
}

} // namespace kelv::sarn
