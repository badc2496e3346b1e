#pragma once
// The engine's random generator: a Lehmer generator modulo 2^31 - 1 whose
// multiplier is applied as two steps, 24112 then 26143. The whole state is one
// 32-bit value in 1 .. 2^31 - 2; copying a generator copies its state.
#include <cstdint>

namespace kelv::sarn {

enum ContRandDist : std::int32_t {
    CRD_NONE = 0,
    CRD_UNIFORM = 1,
    CRD_EXPONENTIAL = 2,
    CRD_NORMAL = 3
};

class Random {
public:
    static constexpr std::int32_t c_defaultSeed = 1973272912;
    static constexpr std::int32_t c_modulus = 0x7FFFFFFF;

    Random() = default;
    explicit Random(std::int32_t seed) { setSeed(seed); }

    // The seed is taken modulo 2^31 - 1; a seed that gives 0 (a fixed point
    // of the generator) takes the default seed instead.
    void setSeed(std::int32_t seed);
    std::int32_t getSeed() const { return m_state; }

    // Advances the state once and answers it.
    std::int32_t getRaw();
    // One step mapped to (0, 1]: (((raw >> 7) | 1) + 1) * 2^-24.
    float getUniform();
    static float toUniform(std::int32_t raw);
    // A standard normal draw by the polar method. Each accepted pair yields two
    // values; the second is cached for the whole process (not per generator)
    // and handed out by the next call, from whichever generator, with no step.
    float getNormal();
    // a; a + (b - a) * u; -a * ln(u); a + b * normal; 0 for any other kind.
    float getContinuousRandom(ContRandDist kind, float a, float b);

private:
    std::int32_t m_state = c_defaultSeed;
};

extern Random Rand;

} // namespace kelv::sarn
