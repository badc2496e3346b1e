#pragma once
// A curve of 101 samples over 0 to 100, filled from key samples by linear
// interpolation; sample 0 counts as the first key and the samples after the
// last key take its value.
#include <array>
#include <bitset>

namespace kelv::sarn::physics {

class PartCurve {
public:
    static constexpr int c_samples = 101;

    explicit PartCurve(float value);

    // Sets a key sample and fills the samples between the keys again.
    void setKey(int index, float value);
    float sample(int index) const { return m_samples[static_cast<std::size_t>(index)]; }
    // The value at x, limited to 0 .. 100.
    float at(float x) const;

private:
    void generate();

    std::array<float, c_samples> m_samples;
    std::bitset<c_samples> m_keys;
};

} // namespace kelv::sarn::physics
