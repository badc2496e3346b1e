#pragma once
// Test data that never repeats in a short span, so LZO blocks stay large and
// a misplaced byte shows.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vhtest {

// The same seed gives the same bytes.
std::string patternedBytes(std::size_t size, std::uint32_t seed);

} // namespace vhtest
