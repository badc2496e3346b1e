#include "ai/core/UrgeCurve.h"

namespace kelv::vh::ai {

namespace {
// A comparison with NaN is false, so NaN passes through.
float notBelowZero(float value) { return value < 0.0f ? 0.0f : value; }
} // namespace

float UCLinear::calculate(float x) const { return notBelowZero(m_a * x + m_b); }

float UCXInverse::calculate(float x) const { return notBelowZero(m_p1 / (m_p3 * x + m_p2) + m_p4); }

} // namespace kelv::vh::ai
