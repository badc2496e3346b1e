#pragma once
// A piecewise polynomial curve in space, walked either by its own (uniform)
// parameter, one unit per segment, or by arc length.
#include <memory>
#include <vector>

#include "base/math/Vector.h"
#include "geometry/Polynom.h"
#include "geometry/SplineCoherence.h"

namespace kelv::sarn::geom {

class IBSpline {
public:
    virtual float getMinParameter() const = 0;
    virtual float getMaxParameter() const = 0;
    virtual Vec3 evaluate(float t, SplineCoherence* coherence) const = 0;
    virtual Vec3 tangent(float t, SplineCoherence* coherence) const = 0;
    virtual float getMinUniformParameter() const = 0;
    virtual float getMaxUniformParameter() const = 0;
    virtual int getDegree() const = 0;
    virtual int getSegmentCount() const = 0;
    virtual int getSegment(float u) const = 0;
    virtual Polynom getSegmentPolynom(int segment, int axis) const = 0;
    virtual Vec3 evaluateUniform(float u) const = 0;
    virtual Vec3 tangentUniform(float u) const = 0;
    virtual std::unique_ptr<SplineCoherence> createCoherence() const = 0;
    // To the curve's start, or with toEnd to its end.
    virtual void resetCoherence(SplineCoherence* coherence, bool toEnd) const = 0;
    virtual void moveCoherence(SplineCoherence* coherence, float step) const = 0;
    virtual void moveCoherenceUniform(SplineCoherence* coherence, float step) const = 0;
    virtual float getCoherence(SplineCoherence* coherence) const = 0;
    virtual float getCoherenceUniform(SplineCoherence* coherence) const = 0;
    virtual float getUniform(float t, SplineCoherence* coherence) const = 0;
    virtual float getNonUniform(float u) const = 0;
    // From control points: points - degree segments. False for fewer than one.
    virtual bool constructFromCV(int degree, const std::vector<Vec3>& points, int samplesPerSegment, bool flag) = 0;
    // Through the points, degree 1 or 3. False for fewer than two points.
    virtual bool constructFromEP(int degree, const std::vector<Vec3>& points, int samplesPerSegment, bool flag) = 0;

protected:
    ~IBSpline() = default;
};

} // namespace kelv::sarn::geom
