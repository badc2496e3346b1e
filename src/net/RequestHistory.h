#pragma once
// What the server remembers of the sources of connect requests that have not
// become connections: turned away once, or more than that (turned away again,
// or answered and not acknowledged). A real peer turned away asks again;
// a forged source either never asks twice (a new source each datagram) or
// asks again and again and is never heard acknowledging, so only a source's
// first asking again stands out. One fixed table of fingerprints; a newer
// source may take an older one's slot, and is then taken for one never seen.
#include <cstdint>
#include <vector>

#include "net/ISocket.h"
#include "net/PeerHash.h"

namespace kelv::sarn::io {

class RequestHistory {
public:
    enum Seen : std::uint32_t { Never = 0, TurnedAwayOnce = 1, Often = 2 };
    static constexpr std::uint32_t c_slots = 1u << 20;

    RequestHistory() : m_prints(c_slots, 0) {}

    Seen seen(const kelv::network::ISocket::Address& peer) const
    {
        const std::uint64_t h = m_hash(peerKeyOf(peer));
        const std::uint32_t stored = m_prints[slotOf(h)];
        return stored != 0 && (stored & ~c_seenBits) == printOf(h) ? static_cast<Seen>(stored & c_seenBits) : Never;
    }
    // Never forgets the source.
    void set(const kelv::network::ISocket::Address& peer, Seen seen)
    {
        const std::uint64_t h = m_hash(peerKeyOf(peer));
        std::uint32_t& stored = m_prints[slotOf(h)];
        if (seen != Never)
            stored = printOf(h) | seen;
        else if ((stored & ~c_seenBits) == printOf(h))
            stored = 0;
    }
    void clear() { m_prints.assign(c_slots, 0); }
    void prefetch(const kelv::network::ISocket::Address& peer) const
    {
        __builtin_prefetch(&m_prints[slotOf(m_hash(peerKeyOf(peer)))]);
    }

private:
    // The low bits of a stored print say how the source was seen; 0 marks a
    // free slot.
    static constexpr std::uint32_t c_seenBits = 3u;
    static std::uint32_t slotOf(std::uint64_t h) { return static_cast<std::uint32_t>(h) & (c_slots - 1); }
    static std::uint32_t printOf(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32) & ~c_seenBits; }

    PeerHash m_hash;
    std::vector<std::uint32_t> m_prints;
};

} // namespace kelv::sarn::io
