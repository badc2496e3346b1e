#pragma once
// Peers whose connect request went unanswered because the accept budget was
// spent. A real peer asks again; a forged source, a new one every datagram,
// never does, so a request from a peer remembered here is the one to answer.
// One fixed table of fingerprints; a newer peer may take an older one's slot.
#include <cstdint>
#include <vector>

#include "net/ISocket.h"
#include "net/PeerHash.h"

namespace kelv::sarn::io {

class UnansweredRequests {
public:
    static constexpr std::uint32_t c_slots = 1u << 20;

    UnansweredRequests() : m_prints(c_slots, 0) {}

    void remember(const kelv::network::ISocket::Address& peer)
    {
        const std::uint64_t h = m_hash(peerKeyOf(peer));
        m_prints[slotOf(h)] = printOf(h);
    }
    bool contains(const kelv::network::ISocket::Address& peer) const
    {
        const std::uint64_t h = m_hash(peerKeyOf(peer));
        return m_prints[slotOf(h)] == printOf(h);
    }
    void forget(const kelv::network::ISocket::Address& peer)
    {
        const std::uint64_t h = m_hash(peerKeyOf(peer));
        if (m_prints[slotOf(h)] == printOf(h))
            m_prints[slotOf(h)] = 0;
    }
    void clear() { m_prints.assign(c_slots, 0); }
    void prefetch(const kelv::network::ISocket::Address& peer) const
    {
        __builtin_prefetch(&m_prints[slotOf(m_hash(peerKeyOf(peer)))]);
    }

private:
    static std::uint32_t slotOf(std::uint64_t h) { return static_cast<std::uint32_t>(h) & (c_slots - 1); }
    // Never 0, which marks a free slot.
    static std::uint32_t printOf(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32) | 1u; }

    PeerHash m_hash;
    std::vector<std::uint32_t> m_prints;
};

} // namespace kelv::sarn::io
