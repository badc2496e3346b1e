#pragma once
// A gap between two edge directions in the ground plane, seen from a
// position, with the test whether a point lies inside the wedge.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Opening {
public:
    Opening(const sarn::Vec2& firstEdge, const sarn::Vec2& secondEdge, const sarn::Pos3& position)
        : m_firstEdge(firstEdge), m_secondEdge(secondEdge), m_position(position)
    {
    }

    // Whether the direction from origin to point lies between the edges:
    // then out is the point; else out is the nearer edge direction.
    bool isInside(const sarn::Vec2& origin, const sarn::Vec2& point, sarn::Vec2& out) const;

    const sarn::Vec2& getFirstEdge() const { return m_firstEdge; }
    const sarn::Vec2& getSecondEdge() const { return m_secondEdge; }
    const sarn::Pos3& getPosition() const { return m_position; }

private:
    sarn::Vec2 m_firstEdge;
    sarn::Vec2 m_secondEdge;
    sarn::Pos3 m_position;
};

} // namespace kelv::vh::ai
