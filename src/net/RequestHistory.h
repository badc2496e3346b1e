#pragma once
// What the server remembers of the sources of connect requests that have not
// become connections: turned away once, or more than that (turned away again,
// or answered and not acknowledged). A real peer turned away asks again;
// a forged source either never asks twice (a new source each datagram) or
// asks again and again and is never heard acknowledging, so only a source's
// first asking again stands out.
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

    Place placeOf(const kelv::network::ISocket::Address& peer) const
    {
        const std::uint64_t h = m_hash(peerKeyOf(peer));
        return Place{static_cast<std::uint32_t>(h) & (c_sets - 1), static_cast<std::uint32_t>(h >> 32) & ~c_seenBits};
    }
    Seen seen(Place at) const
    {
        const Set& set = m_sets[at.set];
        const int way = find(set, at.print);
        return way < 0 ? Never : static_cast<Seen>(set[static_cast<std::size_t>(way)] & c_seenBits);
    }
    // Never forgets the source.
    void set(Place at, Seen seen)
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
        set[static_cast<std::size_t>(way)] = at.print | seen;
    }
    void clear() { m_sets.assign(c_sets, Set{}); }
    void prefetch(const kelv::network::ISocket::Address& peer) const { __builtin_prefetch(&m_sets[placeOf(peer).set]); }

private:
    // The low bits of a stored print say how the source was seen; 0 marks a
    // free place.
    using Set = std::array<std::uint32_t, c_ways>;
    static constexpr std::uint32_t c_seenBits = 3u;
    static int find(const Set& set, std::uint32_t print)
    {
        for (int i = 0; i < c_ways; ++i)
            if (set[static_cast<std::size_t>(i)] != 0 && (set[static_cast<std::size_t>(i)] & ~c_seenBits) == print)
                return i;
        return -1;
    }

    PeerHash m_hash;
    std::vector<Set> m_sets;
};

} // namespace kelv::sarn::io
