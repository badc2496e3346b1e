#pragma once
// The expansion archives' kind identifiers, kept in one place.
#include <cstdint>

namespace kelv::vh {

class XpackUtils {
public:
    static constexpr std::uint32_t c_xpack1ArchiveId = 0x5A3C9F01u;
    static constexpr std::uint32_t c_xpack2ArchiveId = 0x5A3C9F02u;

    // True when the identifier of a .sar archive is one of the expansions'.
    static bool checkXpackArchive(std::uint32_t identifier);
};

} // namespace kelv::vh
