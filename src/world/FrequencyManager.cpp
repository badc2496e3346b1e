/*
 * Works out how often each level is due in a cycle, then walks the slots backwards handing out
 * elapsed times.
 */
#include "world/FrequencyManager.h"

#include <cmath>
#include <cstddef>

#include "base/Debug.h"

namespace kelv::sarn::world {

namespace {

// Beyond this many slots per level the plan is no use to anyone.
constexpr long long c_maxCount = 1LL << 20;

} // namespace

bool FrequencyManager::getUpdateList(float timeSpan, Slots& slots) const
{
    // The negated comparison also refuses NaN, which is not greater than anything.
    if (!(timeSpan > 0.0f) || !std::isfinite(timeSpan)) {
        Debug(c_DTWarning) << "time span must be positive and finite";
        return false;
    }
    const float perSecond = 1.0f / timeSpan;
    long long counts[c_levels];
    counts[0] = 1;
    for (int i = 1; i < c_levels; ++i) {
        const float f = m_baseFrequency * static_cast<float>(1 << i);
        long long c = 1LL << (i - 1);
        // Doubles the count until its rate reaches a third of the level's frequency: at base 60
        // and a span of 0.25, level 1 goes from 1 to 16, as 40 exceeds 32 but not 64.
        while (f / 3.0f > static_cast<float>(c) * perSecond) {
            c *= 2;
            if (c > c_maxCount) {
                Debug(c_DTWarning)
                    << "base frequency " << m_baseFrequency << " needs too many slots";
                return false;
            }
        }
        counts[i] = c;
    }
    const long long n = counts[c_levels - 1];
    slots.resize(static_cast<std::size_t>(n));
    const float step = timeSpan / static_cast<float>(n);
    float elapsed[c_levels] = {};
    for (long long j = n - 1; j >= 0; --j) {
        auto& slot = slots[static_cast<std::size_t>(j)];
        for (int k = c_levels - 1; k >= 0; --k) {
            // Counts are powers of two and the last is the largest, so this is exact, and slot 0
            // is due for every level.
            const long long every = n / counts[k];
            elapsed[k] += step;
            if (j % every == 0) {
                slot.push_back(elapsed[k]);
                elapsed[k] = 0.0f;
            }
        }
    }
    return true;
}

} // namespace kelv::sarn::world
