#pragma once
// Bounds what the listing ports send, so that a forged source address cannot
// aim the server at somebody else: within any one second (a sliding window,
// not whole seconds of the clock, so no turn of a second doubles a share) at
// most c_perAddress answers and c_bytesPerAddress bytes go to one address,
// and c_total answers and c_bytesTotal bytes in all. The per-address records
// are a fixed table, so a flood from many addresses grows nothing.
#include <array>
#include <cstddef>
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
    // The last N answers, each with its time and size; those of the second
    // before now count. An answer is counted only while fewer than N count,
    // so the oldest, which it overwrites, is always out of the window.
    template <std::size_t N>
    struct Window {
        struct Sent {
            double at = -1e300;
            std::uint32_t bytes = 0;
        };
        std::array<Sent, N> sent{};
        double newest = -1e300;

        void live(double now, int& count, std::uint32_t& bytes) const;
        bool fits(double now, std::uint32_t size, std::uint32_t byteLimit) const;
        void add(double now, std::uint32_t size);
        bool empty(double now) const;
    };

    struct Entry {
        std::uint32_t ip = 0;
        Window<std::size_t(c_perAddress)> window;
    };
    // More slots than answers in a window, so a free one is always there;
    // an entry whose answers have all left the window is free.
    static constexpr int c_slots = 256;
    static_assert(c_slots > c_total);

    static double clampedTime(double nowSeconds);
    // The live entry of the address, or null; `free` gets a free slot.
    const Entry* find(std::uint32_t ip, double now, const Entry** free) const;

    std::array<Entry, c_slots> m_entries{};
    Window<std::size_t(c_total)> m_total;
};

} // namespace kelv::matchmaking::kits
