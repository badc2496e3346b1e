/*
 * Keeps a table of 101 samples filled in from its keys, and converts the keys to and from text.
 * Setting or clearing keys edits samples and mask bits, then rebuilds the table, so sampling only
 * blends two neighbours. Text is read into a scratch curve that replaces the target once the whole
 * list has been read.
 */
#include "base/OverTimeDistribution.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace kelv::sarn {

OverTimeDistribution::OverTimeDistribution(float defaultValue)
    : m_defaultValue(defaultValue)
{
    clear();
}

void OverTimeDistribution::clear()
{
    for (float& s : m_samples)
        s = m_defaultValue;
    for (std::uint32_t& word : m_keyMask)
        word = 0;
}

void OverTimeDistribution::generateDistribution()
{
    int s = 0;
    // Each pass fills one segment, from s to the next key. With default 1 and a single key 3 at
    // 50, samples 0..50 climb from 1 to 3 (sample 25 is 2) and 50..100 stay 3.
    while (s < c_lastSample) {
        int e = s + 1;
        while (e <= c_lastSample && !isKey(e))
            ++e;
        // No key is left: the end takes the start's value, so the blend below comes out flat.
        if (e > c_lastSample) {
            e = c_lastSample;
            m_samples[c_lastSample] = m_samples[s];
        }
        // Extended precision keeps both ends exactly at their values.
        const long double start = m_samples[s];
        const long double end = m_samples[e];
        for (int i = s; i <= e; ++i)
            m_samples[i] = static_cast<float>(((e - i) * start + (i - s) * end) / (e - s));
        s = e;
    }
}

void OverTimeDistribution::setKey(int index, float value)
{
    // The unsigned cast turns a negative index into a huge one, so one comparison rejects both
    // ends.
    if (static_cast<unsigned>(index) > static_cast<unsigned>(c_lastSample) || !std::isfinite(value))
        return;
    m_samples[index] = value;
    m_keyMask[index / 32] |= 1u << (index % 32);
    generateDistribution();
}

void OverTimeDistribution::clearKeys(int first, int last)
{
    if (first < 0 || first > last || last > c_lastSample)
        return;
    for (int i = first; i <= last; ++i) {
        // This matters most for sample 0, which the rebuild reads as a starting value even when it
        // is not a key.
        m_samples[i] = m_defaultValue;
        m_keyMask[i / 32] &= ~(1u << (i % 32));
    }
    generateDistribution();
}

float OverTimeDistribution::sample(float t) const
{
    if (!(t > 0.0f))
        return m_samples[0]; // also NaN
    if (t >= 1.0f)
        return m_samples[c_lastSample];
    const float p = t * 100.0f;
    const int i = static_cast<int>(p);
    // Keeps i at 99 or less, since i + 1 is read below. For example, t = 0.125 gives p = 12.5,
    // halfway between samples 12 and 13.
    if (i >= c_lastSample)
        return m_samples[c_lastSample];
    const float f = p - static_cast<float>(i);
    return (1.0f - f) * m_samples[i] + f * m_samples[i + 1];
}

std::ostream& operator<<(std::ostream& os, const OverTimeDistribution& curve)
{
    bool first = true;
    for (int i = 0; i < OverTimeDistribution::c_sampleCount; ++i) {
        if (!curve.isKey(i))
            continue;
        if (!first)
            os << '|';
        os << i << '/' << curve.getSample(i);
        first = false;
    }
    return os;
}

bool readOverTimeDistribution(std::istream& is, OverTimeDistribution& curve)
{
    OverTimeDistribution read(1.0f);
    const bool ok = detail::readCurveEntries(is, [&read](std::istream& in) {
        int index = 0;
        char separator = 0;
        float value = 0.0f;
        if (!(in >> index >> separator >> value) || !std::isfinite(value))
            return false;
        read.setKey(index, value);
        return true;
    });
    // Blank text also succeeds and leaves a flat curve of 1. The assignment replaces the target's
    // default value too.
    if (ok)
        curve = read;
    return ok;
}

void ConsoleCodec<OverTimeDistribution>::read(const std::string& text, OverTimeDistribution& slot)
{
    std::istringstream in(text);
    readOverTimeDistribution(in, slot);
}

std::string ConsoleCodec<OverTimeDistribution>::write(const OverTimeDistribution& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace kelv::sarn
