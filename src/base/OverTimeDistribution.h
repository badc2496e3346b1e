#pragma once
// A curve over a normalised lifetime 0..1: 101 samples, some of them marked
// as keys. After every change the other samples are rebuilt from the keys, so
// the table can always be read directly.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"

namespace kelv::sarn {

class OverTimeDistribution {
public:
    static constexpr int c_lastSample = 100;
    static constexpr int c_sampleCount = c_lastSample + 1;

    // A command's holder starts as the curve scripts get by default.
    OverTimeDistribution() : OverTimeDistribution(1.0f) {}
    explicit OverTimeDistribution(float defaultValue);

    // Every sample back to the default, no keys.
    void clear();
    // Linear between keys; sample 0 starts the first segment whether or not it
    // is a key, and the curve stays flat after its last key.
    void generateDistribution();
    // Index outside 0..100 or a value that is not finite: nothing changes.
    void setKey(int index, float value);
    // Nothing unless 0 <= first <= last <= 100.
    void clearKeys(int first, int last);
    // t is clamped to 0..1.
    float sample(float t) const;

    float getDefaultValue() const { return m_defaultValue; }
    float getSample(int index) const { return m_samples[index]; }
    bool isKey(int index) const { return (m_keyMask[index / 32] >> (index % 32)) & 1u; }

    friend bool operator==(const OverTimeDistribution&, const OverTimeDistribution&) = default;

private:
    float m_defaultValue;
    float m_samples[c_sampleCount];
    std::uint32_t m_keyMask[4] = {};
};

// The keys as "index/value" joined by "|"; a curve without keys writes nothing.
std::ostream& operator<<(std::ostream& os, const OverTimeDistribution& curve);

// The console reader: a fresh curve of default 1, then "index/value" entries
// while each is followed by "|". Entries with an index outside 0..100 are
// skipped. An entry that does not read (junk, a missing value, a value that is
// not finite) fails the whole text: false, and the target is left as it was.
bool readOverTimeDistribution(std::istream& is, OverTimeDistribution& curve);

namespace detail {

// The entry list of both curve readers: readEntry(is) reads one entry and
// answers whether it read; entries go on while each is followed by "|". A
// blank text has no entries; a failed entry fails the list.
template <class ReadEntry>
bool readCurveEntries(std::istream& is, ReadEntry readEntry)
{
    if (!(is >> std::ws) || is.peek() == std::char_traits<char>::eof())
        return true;
    do {
        if (!readEntry(is))
            return false;
    } while (is.get() == '|');
    return true;
}

} // namespace detail

template <>
struct ConsoleCodec<OverTimeDistribution> {
    static constexpr std::string_view texts[] = {"OverTimeDistribution"};
    static void read(const std::string& text, OverTimeDistribution& slot);
    static std::string write(const OverTimeDistribution& value);
};

} // namespace kelv::sarn
