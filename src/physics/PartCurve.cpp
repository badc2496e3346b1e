/*
 * Keeps a curve as evenly spaced samples that setKey refills and at() reads with linear
 * interpolation. An index outside 0 to 100 is ignored.
 */
#include "physics/PartCurve.h"

#include <algorithm>
#include <cmath>

namespace kelv::sarn::physics {

PartCurve::PartCurve(float value)
{
    m_samples.fill(value);
}

void PartCurve::setKey(int index, float value)
{
    if (index < 0 || index >= c_samples)
        return;
    m_samples[static_cast<std::size_t>(index)] = value;
    m_keys.set(static_cast<std::size_t>(index));
    generate();
}

void PartCurve::generate()
{
    // Starting at 0 makes sample 0 a key even when its bit is unset. With 0 there and key 10 set
    // to 5, sample 4 becomes 0 + 5 * 4 / 10 = 2.
    int last = 0;
    for (int i = 1; i < c_samples; ++i) {
        if (!m_keys.test(static_cast<std::size_t>(i)))
            continue;
        const float from = m_samples[static_cast<std::size_t>(last)];
        const float to = m_samples[static_cast<std::size_t>(i)];
        for (int j = last + 1; j < i; ++j)
            m_samples[static_cast<std::size_t>(j)] =
                from + (to - from) * static_cast<float>(j - last) / static_cast<float>(i - last);
        last = i;
    }
    for (int j = last + 1; j < c_samples; ++j)
        m_samples[static_cast<std::size_t>(j)] = m_samples[static_cast<std::size_t>(last)];
}

float PartCurve::at(float x) const
{
    // Written as a negation so that NaN also ends here and never reaches the integer cast.
    if (!(x > 0.0f))
        return m_samples[0];
    // Keeps i + 1 within the last sample below.
    if (x >= 100.0f)
        return m_samples[100];
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return (1.0f - f) * sample(i) + f * sample(i + 1);
}

} // namespace kelv::sarn::physics
