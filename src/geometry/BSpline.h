/*
 * Gives a curve two parameters: a distance t, from 0 to the last entry of the arc length table,
 * and a uniform u, from 0 to the number of segments, with getUniform and getNonUniform converting
 * between them. A caller walking the curve owns the object returned by createCoherence and passes
 * it to the other methods as a plain pointer. Those methods are const, so the state of a walk
 * lives outside the curve.
 */
#pragma once
// A B-spline or Hermite curve kept as three polynomials per segment, with a
// table of arc lengths so that it can be walked at constant speed.
#include "geometry/IBSpline.h"

namespace kelv::sarn::geom {

class BSpline : public IBSpline {
public:
    BSpline() = default;
    virtual ~BSpline() = default;
    BSpline(const BSpline&) = default;
    BSpline& operator=(const BSpline&) = default;

    float getMinParameter() const override { return 0.0f; }
    // An empty length table gives 0, so a default-constructed curve has the range 0 to 0 in both
    // parameters.
    float getMaxParameter() const override { return m_lengths.empty() ? 0.0f : m_lengths.back(); }
    Vec3 evaluate(float t, SplineCoherence* coherence) const override;
    Vec3 tangent(float t, SplineCoherence* coherence) const override;
    float getMinUniformParameter() const override { return 0.0f; }
    float getMaxUniformParameter() const override { return static_cast<float>(getSegmentCount()); }
    int getDegree() const override { return m_degree; }
    int getSegmentCount() const override { return static_cast<int>(m_polynoms.size() / 3); }
    int getSegment(float u) const override;
    Polynom getSegmentPolynom(int segment, int axis) const override;
    Vec3 evaluateUniform(float u) const override;
    Vec3 tangentUniform(float u) const override;
    std::unique_ptr<SplineCoherence> createCoherence() const override;
    void resetCoherence(SplineCoherence* coherence, bool toEnd) const override;
    void moveCoherence(SplineCoherence* coherence, float step) const override;
    void moveCoherenceUniform(SplineCoherence* coherence, float step) const override;
    float getCoherence(SplineCoherence* coherence) const override;
    float getCoherenceUniform(SplineCoherence* coherence) const override;
    float getUniform(float t, SplineCoherence* coherence) const override;
    float getNonUniform(float u) const override;
    bool constructFromCV(int degree, const std::vector<Vec3>& points, int samplesPerSegment, bool flag) override;
    bool constructFromEP(int degree, const std::vector<Vec3>& points, int samplesPerSegment, bool flag) override;

private:
    float getKnot(int index) const;
    Polynom computeBlendFunction(int index, int degree, int segment) const;
    void computeLengths(int samplesPerSegment);
    float getValidParameter(float t) const;
    float getValidUniformParameter(float u) const;
    std::size_t getUniformFullBinarySearch(float t) const;
    float uniformInInterval(std::size_t interval, float t) const;

    int m_degree = 0;
    // Axis a of segment s sits at index 3 * s + a, so y of segment 2 is entry 7. The size must
    // stay a multiple of three.
    std::vector<Polynom> m_polynoms; // x, y, z of each segment in turn
    int m_samplesPerSegment = 0;
    // Running totals: intervals of length 2, 3 and 1 are held as 2, 5 and 6, and the last is the
    // largest distance parameter.
    std::vector<float> m_lengths; // from the start to the end of each sample interval
    bool m_flag = false;
};

} // namespace kelv::sarn::geom
