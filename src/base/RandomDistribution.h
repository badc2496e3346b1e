#pragma once
// A script-configured random value: fixed, uniform, exponential or normal,
// optionally with a random sign. Text form "kind/a/b/flag", for example
// "CRD_UNIFORM/0.5/2/0".
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "base/Random.h"

namespace kelv::sarn {

struct RandomDistribution {
    ContRandDist type = CRD_NONE;
    float a = 1.0f;
    float b = 0.0f;
    bool randomSign = false;
    // Copied with the value; every draw takes the caller's generator instead.
    Random generator;

    // One draw from g; with randomSign one more uniform decides the sign
    // (negative when it is 0.5 or less), for every kind.
    float getValue(Random& g) const;
};

// Unknown kind values are written "CRD_NONE"; reading one word that is not
// exactly one of the four names (case counts) gives CRD_NONE.
std::ostream& operator<<(std::ostream& os, ContRandDist kind);
std::istream& operator>>(std::istream& is, ContRandDist& kind);

std::ostream& operator<<(std::ostream& os, const RandomDistribution& d);
// The kind is always set. a, b and the flag are read in turn, each followed
// by one separator character; the first field that does not read (missing,
// junk, out of range, not finite, a flag other than 0 or 1) keeps its value
// and so do the fields after it, and the stream is left failed.
std::istream& operator>>(std::istream& is, RandomDistribution& d);

template <>
struct ConsoleCodec<RandomDistribution> {
    static constexpr std::string_view texts[] = {"RandomDistribution"};
    static void read(const std::string& text, RandomDistribution& slot);
    static std::string write(const RandomDistribution& value);
};

} // namespace kelv::sarn
