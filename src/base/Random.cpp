#include "base/Random.h"

#include <cmath>

namespace kelv::sarn {

Random Rand;

namespace {

// state * factor modulo 2^31 - 1 on 16-bit halves of the state: the product
// is split at bit 31 and the high part folded back (2^31 = 1 modulo 2^31 - 1).
std::uint32_t multiplyMod(std::uint32_t state, std::uint32_t factor)
{
    const std::uint32_t lo = factor * (state & 0xFFFF);          // < 2^31
    const std::uint32_t hi = factor * (state >> 16);             // < 2^31
    std::uint32_t x = lo + ((hi & 0x7FFF) << 16);                // < 2^32
    x = (x & 0x7FFFFFFF) + (x >> 31) + (hi >> 15);               // < 2^31 + 2^16
    if (x >= 0x7FFFFFFFu)
        x -= 0x7FFFFFFFu;
    return x;
}

} // namespace

void Random::setSeed(std::int32_t seed)
{
    std::uint32_t s = static_cast<std::uint32_t>(seed) % static_cast<std::uint32_t>(c_modulus);
    m_state = s == 0 ? c_defaultSeed : static_cast<std::int32_t>(s);
}

std::int32_t Random::getRaw()
{
    std::uint32_t x = multiplyMod(static_cast<std::uint32_t>(m_state), 24112);
    x = multiplyMod(x, 26143);
    m_state = static_cast<std::int32_t>(x);
    return m_state;
}

float Random::toUniform(std::int32_t raw)
{
    const std::uint32_t r = static_cast<std::uint32_t>(raw);
    return static_cast<float>(((r >> 7) | 1u) + 1u) * (1.0f / 16777216.0f);
}

float Random::getUniform()
{
    return toUniform(getRaw());
}

namespace {

// The second value of the last polar pair, shared by every generator.
float s_cachedNormal = 0.0f;
float s_cachedNormalValid = 0.0f;

} // namespace

float Random::getNormal()
{
    if (s_cachedNormalValid != 0.0f) {
        s_cachedNormalValid = 0.0f;
        return s_cachedNormal;
    }
    float x = 0.0f;
    float y = 0.0f;
    float s = 0.0f;
    // s = 1 is accepted. u = 0.5 exactly can be drawn, so s = 0 is possible
    // (twice in a row): it is drawn again, since ln(s) / s would not be finite.
    do {
        x = 2.0f * getUniform() - 1.0f;
        y = 2.0f * getUniform() - 1.0f;
        s = x * x + y * y;
    } while (s > 1.0f || s == 0.0f);
    const float f = std::sqrt(-2.0f * std::log(s) / s);
    s_cachedNormal = y * f;
    s_cachedNormalValid = 1.0f;
    return x * f;
}

float Random::getContinuousRandom(ContRandDist kind, float a, float b)
{
    switch (kind) {
    case CRD_NONE:
        return a;
    case CRD_UNIFORM:
        return a + (b - a) * getUniform();
    case CRD_EXPONENTIAL:
        return -a * std::log(getUniform());
    case CRD_NORMAL:
        return a + b * getNormal();
    }
    return 0.0f;
}

} // namespace kelv::sarn
