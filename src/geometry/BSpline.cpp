/*
 * Builds piecewise polynomial curves and lets callers move along them by length. Both construct
 * functions store three polynomials per segment, for x, y and z, in a local parameter from 0 to 1,
 * and then computeLengths() fills a table of running lengths. A uniform parameter u counts
 * segments, while t is a length along the curve; getUniform() turns t into u through the table and
 * getNonUniform() goes back. evaluate() and tangent() take t and pass through that conversion, and
 * a coherence object remembers the last table interval to shorten the search.
 */
#include "geometry/BSpline.h"

#include <algorithm>
#include <cmath>

namespace kelv::sarn::geom {

namespace {

// Null or another kind of coherence gives null; getUniform() then searches the whole table, and
// the coherence methods do nothing or return 0.
BSplineCoherenceInfo* cursor(SplineCoherence* coherence)
{
    return dynamic_cast<BSplineCoherenceInfo*>(coherence);
}

// The length of the curve's piece over [a, b] of the local parameter, by
// the trapezoidal rule in ten steps.
float computeLength(const Polynom (&derivative)[3], float a, float b)
{
    const auto speed = [&](float u) {
        return Vec3(derivative[0].evaluate(u), derivative[1].evaluate(u), derivative[2].evaluate(u)).length();
    };
    const int steps = 10;
    const float h = (b - a) / steps;
    // The two ends count half. At a constant speed of 2 over [0, 0.5], h is 0.05 and the sum 2 + 9
    // * 2 = 20, giving a length of 1.
    float sum = 0.5f * (speed(a) + speed(b));
    for (int i = 1; i < steps; ++i)
        sum += speed(a + h * static_cast<float>(i));
    return sum * h;
}

} // namespace

// Knots repeat at both ends, which makes the curve start at the first control point and stop at
// the last. With degree 3 and 2 segments, indices 0 to 3 give 0, index 4 gives 1, and 5 upward
// give 2.
float BSpline::getKnot(int index) const
{
    const int segments = getSegmentCount();
    if (index <= m_degree)
        return 0.0f;
    if (index >= segments + m_degree)
        return static_cast<float>(segments);
    return static_cast<float>(index - m_degree);
}

// Cox-de Boor recursion on whole polynomials, so the result is the blend function's coefficients
// in u. For degree 1 and a single segment, index 0 comes to 1 - u and index 1 to u.
Polynom BSpline::computeBlendFunction(int index, int degree, int segment) const
{
    // The knot span of the segment is [segment, segment + 1], the local
    // parameter u = x - segment.
    if (degree == 0)
        return Polynom({index == segment + m_degree ? 1.0f : 0.0f});
    const float s = static_cast<float>(segment);
    Polynom result({0.0f});
    const float t0 = getKnot(index), t1 = getKnot(index + degree);
    // Repeated knots give a span of no width; its term counts as zero, which also avoids dividing
    // by zero.
    if (t1 - t0 >= 0.00001f) {
        // The rising ramp (x - t0) / (t1 - t0) with x = s + u, split into its constant and its
        // factor of u; the falling ramp below is split likewise.
        Polynom term({(s - t0) / (t1 - t0), 1.0f / (t1 - t0)});
        term *= computeBlendFunction(index, degree - 1, segment);
        result += term;
    }
    const float t2 = getKnot(index + 1), t3 = getKnot(index + degree + 1);
    if (t3 - t2 >= 0.00001f) {
        Polynom term({(t3 - s) / (t3 - t2), -1.0f / (t3 - t2)});
        term *= computeBlendFunction(index + 1, degree - 1, segment);
        result += term;
    }
    return result;
}

bool BSpline::constructFromCV(int degree, const std::vector<Vec3>& points, int samplesPerSegment, bool flag)
{
    const int segments = static_cast<int>(points.size()) - degree;
    // At least degree + 1 points are needed: 6 points of degree 3 make 3 segments. A refusal
    // leaves the curve as it was.
    if (degree < 0 || segments < 1 || samplesPerSegment < 1)
        return false;
    m_degree = degree;
    m_flag = flag;
    // The degree and this table are set before the loop because getKnot() works from the degree
    // and the segment count.
    m_polynoms.assign(static_cast<std::size_t>(segments) * 3, Polynom({0.0f}));
    for (int s = 0; s < segments; ++s)
        for (int i = s; i <= s + degree; ++i) {
            const Polynom blend = computeBlendFunction(i, degree, s);
            const Vec3& p = points[static_cast<std::size_t>(i)];
            for (int axis = 0; axis < 3; ++axis)
                m_polynoms[static_cast<std::size_t>(3 * s + axis)] += blend * p[axis];
        }
    computeLengths(samplesPerSegment);
    return true;
}

bool BSpline::constructFromEP(int degree, const std::vector<Vec3>& points, int samplesPerSegment, bool flag)
{
    if (points.size() < 2 || (degree != 1 && degree != 3) || samplesPerSegment < 1)
        return false;
    const std::size_t n = points.size();
    m_degree = degree;
    m_flag = flag;
    m_polynoms.clear();
    std::vector<Vec3> tangents(n);
    // End tangents use their one neighbour, inner ones half the step between both neighbours.
    tangents[0] = points[1] - points[0];
    for (std::size_t i = 1; i + 1 < n; ++i)
        tangents[i] = (points[i + 1] - points[i - 1]) * 0.5f;
    tangents[n - 1] = points[n - 1] - points[n - 2];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 &p = points[i], &q = points[i + 1], &t = tangents[i], &tn = tangents[i + 1];
        for (int axis = 0; axis < 3; ++axis) {
            if (degree == 1) {
                m_polynoms.push_back(Polynom({p[axis], q[axis] - p[axis]}));
                continue;
            }
            // Chosen so the cubic meets q with slope tn at u = 1. For points 0, 1, 4 on an axis
            // the tangents are 1, 2, 3, and the first segment gets c = -1 and d = 1: at u = 1 the
            // value is 1 and the slope 2.
            const float c = 3 * (q[axis] - p[axis]) - 2 * t[axis] - tn[axis];
            const float d = 2 * (p[axis] - q[axis]) + t[axis] + tn[axis];
            m_polynoms.push_back(Polynom({p[axis], t[axis], c, d}));
        }
    }
    computeLengths(samplesPerSegment);
    return true;
}

// Entry i holds the length from the curve's start to the end of interval i, so 3 segments of 4
// samples give 12 entries. The values do not fall, which the binary search relies on.
void BSpline::computeLengths(int samplesPerSegment)
{
    m_samplesPerSegment = samplesPerSegment;
    m_lengths.clear();
    float total = 0.0f;
    const float width = 1.0f / static_cast<float>(samplesPerSegment);
    for (int s = 0; s < getSegmentCount(); ++s) {
        const std::size_t at = static_cast<std::size_t>(3 * s);
        const Polynom derivative[3] = {m_polynoms[at].differentiate(), m_polynoms[at + 1].differentiate(),
                                       m_polynoms[at + 2].differentiate()};
        for (int k = 0; k < samplesPerSegment; ++k) {
            total += computeLength(derivative, width * static_cast<float>(k), width * static_cast<float>(k + 1));
            m_lengths.push_back(total);
        }
    }
}

int BSpline::getSegment(float u) const
{
    const int segments = getSegmentCount();
    const int segment = static_cast<int>(getValidUniformParameter(u));
    // The curve's end belongs to the last segment: with 3 segments, u = 3 gives segment 2 and a
    // local parameter of 1.
    return std::min(segment, segments - 1);
}

Polynom BSpline::getSegmentPolynom(int segment, int axis) const
{
    if (segment < 0 || segment >= getSegmentCount() || axis < 0 || axis > 2)
        return Polynom();
    return m_polynoms[static_cast<std::size_t>(3 * segment + axis)];
}

Vec3 BSpline::evaluateUniform(float u) const
{
    if (m_polynoms.empty())
        return Vec3();
    const int s = getSegment(u);
    const float local = getValidUniformParameter(u) - static_cast<float>(s);
    const std::size_t at = static_cast<std::size_t>(3 * s);
    return Vec3(m_polynoms[at].evaluate(local), m_polynoms[at + 1].evaluate(local), m_polynoms[at + 2].evaluate(local));
}

// The derivative is taken by u, not by length, so the result is not a unit vector.
Vec3 BSpline::tangentUniform(float u) const
{
    if (m_polynoms.empty())
        return Vec3();
    const int s = getSegment(u);
    const float local = getValidUniformParameter(u) - static_cast<float>(s);
    const std::size_t at = static_cast<std::size_t>(3 * s);
    return Vec3(m_polynoms[at].differentiate().evaluate(local), m_polynoms[at + 1].differentiate().evaluate(local),
                m_polynoms[at + 2].differentiate().evaluate(local));
}

float BSpline::getValidParameter(float t) const
{
    // clamp() would let NaN through, so it is caught first; infinity also becomes 0, not the
    // maximum.
    return std::isfinite(t) ? std::clamp(t, getMinParameter(), getMaxParameter()) : 0.0f;
}

float BSpline::getValidUniformParameter(float u) const
{
    return std::isfinite(u) ? std::clamp(u, getMinUniformParameter(), getMaxUniformParameter()) : 0.0f;
}

std::size_t BSpline::getUniformFullBinarySearch(float t) const
{
    // The first interval whose end reaches t.
    const auto it = std::lower_bound(m_lengths.begin(), m_lengths.end(), t);
    // Rounding may leave t past the last entry, which then counts as the last interval. The table
    // must not be empty, or size() - 1 wraps; getUniform() checks this first.
    return it == m_lengths.end() ? m_lengths.size() - 1 : static_cast<std::size_t>(it - m_lengths.begin());
}

// Interpolates within the interval. With lengths {2, 4, 8} and one sample per segment, t = 6 lies
// halfway through interval 2 and gives 2.5. An interval of no length takes its start.
float BSpline::uniformInInterval(std::size_t interval, float t) const
{
    const float from = interval == 0 ? 0.0f : m_lengths[interval - 1], to = m_lengths[interval];
    const float fraction = to > from ? (t - from) / (to - from) : 0.0f;
    return (static_cast<float>(interval) + fraction) / static_cast<float>(m_samplesPerSegment);
}

float BSpline::getUniform(float t, SplineCoherence* coherence) const
{
    if (m_lengths.empty())
        return 0.0f;
    t = getValidParameter(t);
    std::size_t interval = 0;
    if (BSplineCoherenceInfo* info = cursor(coherence); info && info->interval < m_lengths.size()) {
        // Step from the last interval; a walk moves by little at a time.
        interval = info->interval;
        // The two loops stop at the first interval whose end reaches t, the same one the binary
        // search would find.
        while (interval + 1 < m_lengths.size() && m_lengths[interval] < t)
            ++interval;
        while (interval > 0 && m_lengths[interval - 1] >= t)
            --interval;
        info->interval = interval;
    } else {
        interval = getUniformFullBinarySearch(t);
    }
    return uniformInInterval(interval, t);
}

// Inverse of getUniform(): with lengths {2, 4, 8} and one sample per segment, 2.5 gives 4 + 4 *
// 0.5 = 6. At the curve's end the index is held to the last interval.
float BSpline::getNonUniform(float u) const
{
    if (m_lengths.empty())
        return 0.0f;
    const float scaled = getValidUniformParameter(u) * static_cast<float>(m_samplesPerSegment);
    const std::size_t interval = std::min(static_cast<std::size_t>(scaled), m_lengths.size() - 1);
    const float from = interval == 0 ? 0.0f : m_lengths[interval - 1];
    return from + (m_lengths[interval] - from) * (scaled - static_cast<float>(interval));
}

Vec3 BSpline::evaluate(float t, SplineCoherence* coherence) const
{
    return evaluateUniform(getUniform(t, coherence));
}

Vec3 BSpline::tangent(float t, SplineCoherence* coherence) const
{
    return tangentUniform(getUniform(t, coherence));
}

std::unique_ptr<SplineCoherence> BSpline::createCoherence() const
{
    return std::make_unique<BSplineCoherenceInfo>();
}

void BSpline::resetCoherence(SplineCoherence* coherence, bool toEnd) const
{
    if (BSplineCoherenceInfo* info = cursor(coherence)) {
        info->parameter = toEnd ? getMaxParameter() : 0.0f;
        info->uniform = toEnd ? getMaxUniformParameter() : 0.0f;
        info->interval = toEnd && !m_lengths.empty() ? m_lengths.size() - 1 : 0;
    }
}

void BSpline::moveCoherence(SplineCoherence* coherence, float step) const
{
    if (BSplineCoherenceInfo* info = cursor(coherence)) {
        // Clamped, so a step past either end stops there and does not wrap.
        info->parameter = getValidParameter(info->parameter + step);
        info->uniform = getUniform(info->parameter, info);
    }
}

void BSpline::moveCoherenceUniform(SplineCoherence* coherence, float step) const
{
    if (BSplineCoherenceInfo* info = cursor(coherence)) {
        // The stored interval stays as it was; the next getUniform() steps from it to the right
        // one.
        info->uniform = getValidUniformParameter(info->uniform + step);
        info->parameter = getNonUniform(info->uniform);
    }
}

float BSpline::getCoherence(SplineCoherence* coherence) const
{
    const BSplineCoherenceInfo* info = cursor(coherence);
    return info ? info->parameter : 0.0f;
}

float BSpline::getCoherenceUniform(SplineCoherence* coherence) const
{
    const BSplineCoherenceInfo* info = cursor(coherence);
    return info ? info->uniform : 0.0f;
}

} // namespace kelv::sarn::geom
