#include "support/PatternedBytes.h"

namespace vhtest {

std::string patternedBytes(std::size_t size, std::uint32_t seed)
{
    std::string out(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Half the bytes follow the position, so the data also compresses.
        out[i] = static_cast<char>((i & 1) ? (x & 0xFF) : (i / 2) & 0xFF);
    }
    return out;
}

} // namespace vhtest
