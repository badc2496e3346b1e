#pragma once
// The reference state a delta update is coded against. Each networkable of a
// descriptor appends its block at the fill position, so the replication core
// resets the position before it walks the properties.
#include <cstdint>

namespace kelv::sarn::io {

struct BaseLineData {
    static constexpr std::uint32_t c_size = 1024;

    std::uint8_t m_data[c_size] = {};
    // Counted in 2-byte units by the networkables.
    std::uint16_t m_position = 0;
};

} // namespace kelv::sarn::io
