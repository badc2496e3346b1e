#pragma once
// A cursor on a curve, handed back to later evaluations so that a walk along
// the curve goes on searching from where it last was.
#include <cstddef>

namespace kelv::sarn::geom {

class SplineCoherence {
public:
    virtual ~SplineCoherence() = default;
};

class BSplineCoherenceInfo : public SplineCoherence {
public:
    float uniform = 0.0f;   // the curve's own parameter
    float parameter = 0.0f; // the arc-length parameter
    std::size_t interval = 0; // the arc-length table entry last found
};

} // namespace kelv::sarn::geom
