#pragma once
// What the server remembers of the sources of connect requests that have not
// become connections: turned away once (and about when), or more than that
// (turned away again, or answered and not acknowledged). A real peer turned
// away asks again once its wait for the answer runs out; a forged source
// never asks twice (a new source each datagram), asks again at once (a burst
// that sends each source twice), or asks again and again and is never heard
// acknowledging, so only a source's first asking again after a wait stands
// out.
//
// One fixed table of fingerprints in sets of four. A source new to its set
// takes the set's first place and the oldest there gives way, so a flood of
// new sources pushes a peer's entry out only after four others came to its
// set, and a list of sources that keeps asking does not push it out at all.
#include <array>
#include <cstdint>
#include <vector>

#include "net/ISocket.h"
#include "net/PeerHash.h"

namespace kelv::sarn::io {

class RequestHistory {
public:
    enum Seen : std::uint32_t { Never = 0, TurnedAwayOnce = 1, Often = 2 };
    static constexpr std::uint32_t c_sets = 1u << 18;
    static constexpr int c_ways = 4;

    // Where a source's entry is, or would be.
    struct Place {
        std::uint32_t set;
        std::uint32_t print;
    };

    RequestHistory() : m_sets(c_sets) {}

    // The time a source was turned away is kept in ticks of the transport
    // clock, counted round every 256 ticks (about 4 s).
    static constexpr std::uint32_t c_tickMs = 16;

    struct Record {
        Seen seen = Never;
        std::uint32_t tick = 0; // when it was turned away once
    };

    Place placeOf(const kelv::network::ISocket::Address& peer) const
    {
        const std::uint64_t h = m_hash(peerKeyOf(peer));
        return Place{static_cast<std::uint32_t>(h) & (c_sets - 1), static_cast<std::uint32_t>(h >> 32) & ~c_lowBits};
    }
    Record recall(Place at) const
    {
        const Set& set = m_sets[at.set];
        const int way = find(set, at.print);
        if (way < 0)
            return Record{};
        const std::uint32_t stored = set[static_cast<std::size_t>(way)];
        return Record{static_cast<Seen>(stored & c_seenBits), (stored >> c_tickShift) & c_tickMask};
    }
    // How long ago the source was turned away, to within a tick; a time
    // older than the count's round reads as a more recent one.
    static std::uint32_t msSince(const Record& record, std::uint32_t nowMs)
    {
        return ((nowMs / c_tickMs - record.tick) & c_tickMask) * c_tickMs;
    }
    // Never forgets the source; nowMs is when it is seen so.
    void set(Place at, Seen seen, std::uint32_t nowMs = 0)
    {
        Set& set = m_sets[at.set];
        int way = find(set, at.print);
        if (seen == Never) {
            if (way >= 0) {
                for (int i = way; i + 1 < c_ways; ++i)
                    set[static_cast<std::size_t>(i)] = set[static_cast<std::size_t>(i + 1)];
                set[c_ways - 1] = 0;
            }
            return;
        }
        if (way < 0) {
            for (int i = c_ways - 1; i > 0; --i)
                set[static_cast<std::size_t>(i)] = set[static_cast<std::size_t>(i - 1)];
            way = 0;
        }
        set[static_cast<std::size_t>(way)] = at.print | (((nowMs / c_tickMs) & c_tickMask) << c_tickShift) | seen;
    }
    void clear() { m_sets.assign(c_sets, Set{}); }
    void prefetch(const kelv::network::ISocket::Address& peer) const { __builtin_prefetch(&m_sets[placeOf(peer).set]); }

private:
    // The low bits of a stored print say how the source was seen and the
    // tick it was seen so; 0 marks a free place.
    using Set = std::array<std::uint32_t, c_ways>;
    static constexpr std::uint32_t c_seenBits = 3u;
    static constexpr std::uint32_t c_tickShift = 2;
    static constexpr std::uint32_t c_tickMask = 0xFFu;
    static constexpr std::uint32_t c_lowBits = (c_tickMask << c_tickShift) | c_seenBits;
    static int find(const Set& set, std::uint32_t print)
    {
        for (int i = 0; i < c_ways; ++i)
            if (set[static_cast<std::size_t>(i)] != 0 && (set[static_cast<std::size_t>(i)] & ~c_lowBits) == print)
                return i;
        return -1;
    }

    PeerHash m_hash;
    std::vector<Set> m_sets;
};

} // namespace kelv::sarn::io
