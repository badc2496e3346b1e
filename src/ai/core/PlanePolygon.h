#pragma once
// A polygon in the ground plane: an ordered outline of (x, z) points. Cover
// objects keep their footprint as one, and the cover tests ask whether a line
// in the plane passes through it.
#include <list>

#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::sarn {

class BoundingBox;

class PlanePolygon {
public:
    PlanePolygon() = default;
    explicit PlanePolygon(const std::list<Vec2>& vertices) : m_vertices(vertices) {}
    // The outline of whichever face of the box lies lowest once the box is
    // brought into the frame of the matrix's inverse; four (0, 0) vertices
    // when the four lowest corners are no face.
    PlanePolygon(const BoundingBox& box, const Mat4& matrix);

    // A new polygon, the caller's: every vertex (x, z) taken as the point
    // (x, 0, z) and moved by the matrix.
    PlanePolygon* fromTransform(const Mat4& matrix) const;

    void setVertices(const std::list<Vec2>& vertices) { m_vertices = vertices; }
    const std::list<Vec2>& getVertices() const { return m_vertices; }

    // Whether the line through the point along the direction meets a vertex
    // or passes between two neighbours of the outline.
    bool intersects(const Vec2& direction, const Pos2& point) const;

private:
    std::list<Vec2> m_vertices;
};

} // namespace kelv::sarn
