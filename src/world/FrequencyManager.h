#pragma once
// Plans how the updates of ten frequency levels spread over a cycle of
// frames: level k is due c[k] times per cycle, each time with the time
// accumulated since it was last due.
#include <vector>

namespace kelv::sarn::world {

class FrequencyManager {
public:
    static constexpr int c_levels = 10;
    using Slots = std::vector<std::vector<float>>;

    void setBaseFrequency(float frequency) { m_baseFrequency = frequency; }
    float getBaseFrequency() const { return m_baseFrequency; }
    // Resizes slots to the cycle's length and appends each slot's elapsed
    // times, levels 9 down to 0. False, changing nothing, for a time span
    // that is not positive and finite or a base frequency that would make
    // the cycle unbounded.
    bool getUpdateList(float timeSpan, Slots& slots) const;

private:
    float m_baseFrequency = 60.0f;
};

} // namespace kelv::sarn::world
