#pragma once
// Connect requests whose accept has not been acknowledged yet. They live here,
// apart from the connection table, so that peers that never answer (forged
// sources above all) hold no connection, id or slot: the acknowledgement
// echoes only the 8-bit connection id, too little to prove the source, so the
// server keeps the request but bounds what it keeps. The pool has a fixed
// size and its oldest entry gives way to a new one.
#include <array>
#include <cstdint>
#include <deque>

#include "net/ISocket.h"
#include "net/PacketHeader.h"

namespace kelv::sarn::io {

struct HalfOpen {
    kelv::network::ISocket::Address peer;
    // Checked again when the acknowledgement comes.
    ConnectRequestPacket request;
    // The id the accept gives; another entry may have been offered it too,
    // and the first acknowledgement takes it.
    int offeredId = -1;
    std::uint32_t since = 0;     // the first request (transport clock)
    std::uint32_t lastHeard = 0; // the latest datagram from the peer
    std::uint32_t lastAccept = 0;
};

class HalfOpenPool {
public:
    static constexpr int c_capacity = 256;

    HalfOpenPool();

    int size() const { return m_count; }
    // The entry of the address and port, or null.
    HalfOpen* find(const kelv::network::ISocket::Address& peer);
    // Entries of the address, any port, the given one left out.
    int countFromAddress(const kelv::network::ISocket::Address& peer, const HalfOpen* except) const;
    // A new entry for the peer; when the pool is full the oldest gives way.
    HalfOpen& add(const kelv::network::ISocket::Address& peer, std::uint32_t now);
    void remove(HalfOpen& entry);
    // Drops entries that have waited `wait` ms or not been heard from for
    // more than `silence` ms.
    void expire(std::uint32_t now, std::uint32_t wait, std::uint32_t silence);
    void clear();

    // Gives the entry the free id nearest the back that no other entry has
    // been offered, or the back one when every free id is on offer; -1 when
    // none is free.
    int offer(HalfOpen& entry, const std::deque<int>& freeIds);
    // Entries that have been offered the id.
    int offersOf(int id) const;

private:
    static std::uint64_t keyOf(const kelv::network::ISocket::Address& peer);
    void setOffer(HalfOpen& entry, int id);
    int indexOf(const HalfOpen& entry) const;

    std::array<HalfOpen, c_capacity> m_entries;
    // Address and port of each used entry with a used bit above them, 0 for
    // a free one.
    std::array<std::uint64_t, c_capacity> m_keys{};
    std::array<std::uint16_t, 256> m_offers{};
    int m_count = 0;
};

} // namespace kelv::sarn::io
