#pragma once
// Bounds what the transport sends to peers it holds no connection for
// (server information, refusals): a forged source address
// must not turn the server into an amplifier aimed at somebody else. In each
// whole second of the transport clock at most c_perAddress answers go to one
// address and c_total in all; the rest are dropped. Allocates nothing.
#include <array>
#include <cstdint>

namespace kelv::sarn::io {

class AnswerLimit {
public:
    static constexpr int c_perAddress = 10;
    static constexpr int c_total = 200;

    // Whether one more answer may go to the address now; counts it if so.
    bool allow(const unsigned char ip[4], std::uint32_t nowMs);

private:
    struct Entry {
        std::uint32_t ip = 0;
        std::uint32_t second = 0; // the second the entry counts, plus one; 0 unused
        int count = 0;
    };
    // More slots than answers in a second, so a probe always ends.
    static constexpr std::uint32_t c_slots = 256;
    static_assert(c_slots > std::uint32_t(c_total));

    std::array<Entry, c_slots> m_entries{};
    std::uint32_t m_second = 0;
    int m_total = 0;
};

} // namespace kelv::sarn::io
