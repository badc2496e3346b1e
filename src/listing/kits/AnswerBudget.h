#pragma once
// Bounds what the listing ports send, so that a forged source address cannot
// aim the server at somebody else: in each whole second at most
// c_perAddress answers and c_bytesPerAddress bytes go to one address, and
// c_total answers and c_bytesTotal bytes in all. The per-address records are
// a fixed table, so a flood from many addresses grows nothing.
#include <array>
#include <cstdint>

namespace kelv::matchmaking::kits {

class AnswerBudget {
public:
    static constexpr int c_perAddress = 10;
    static constexpr int c_total = 200;
    static constexpr std::uint32_t c_bytesPerAddress = 32 * 1024;
    static constexpr std::uint32_t c_bytesTotal = 256 * 1024;

    // Whether an answer of that many bytes may go to the address now; counts it if so.
    bool allow(std::uint32_t ip, std::uint32_t bytes, double nowSeconds);
    // The largest answer a listing port sends: four datagrams of 1,400 bytes.
    static constexpr std::uint32_t c_largestAnswer = 4 * 1400;

    // Whether an answer as large as the largest may go to the address now,
    // so that a flood past the budget costs no answer's making.
    bool mayAnswer(std::uint32_t ip, double nowSeconds) const;

private:
    struct Entry {
        std::uint32_t ip = 0;
        std::uint64_t second = 0; // the second the entry counts, plus one; 0 unused
        int count = 0;
        std::uint32_t bytes = 0;
    };
    // More slots than answers in a second, so a probe always ends; entries of
    // an earlier second count as free, the oldest giving way first.
    static constexpr std::uint32_t c_slots = 256;
    static_assert(c_slots > std::uint32_t(c_total));

    static std::uint64_t secondOf(double nowSeconds);
    // The entry of the address in the current second, or null.
    const Entry* find(std::uint32_t ip, std::uint64_t second) const;

    std::array<Entry, c_slots> m_entries{};
    std::uint64_t m_second = 0;
    int m_total = 0;
    std::uint32_t m_totalBytes = 0;
};

} // namespace kelv::matchmaking::kits
