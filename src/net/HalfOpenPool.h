#pragma once
// Connect requests whose accept has not been acknowledged yet. They live here,
// apart from the connection table, so that peers that never answer (forged
// sources above all) hold no connection, id or slot. The acknowledgement
// echoes only the 8-bit connection id, which the server hands out in order
// and a forger can guess, so nothing on the wire can prove the source: the
// server keeps the request but bounds what it keeps.
//
// The pool has a fixed size, made once; every operation is a few look-ups in
// tables keyed by a random hash (a forger cannot pick sources that collide),
// so a forged request costs the same however full the pool is. When it is
// full the oldest entry gives way; the server takes new entries at a bounded
// rate, so even the oldest has waited long enough for a real peer's answer.
#include <cstdint>
#include <deque>
#include <memory>

#include "net/ISocket.h"
#include "net/NetServerAdmission.h"

namespace kelv::sarn::io {

struct HalfOpen {
    kelv::network::ISocket::Address peer;
    // What the request says, checked again when the acknowledgement comes.
    RequestFacts facts;
    // The id the accept gives; another entry may have been offered it too,
    // and the first acknowledgement takes it.
    int offeredId = -1;
    std::uint32_t since = 0;     // the first request (transport clock)
    std::uint32_t lastHeard = 0; // the latest datagram from the peer
    std::uint32_t lastAccept = 0;

private:
    friend class HalfOpenPool;
    static constexpr std::uint32_t c_none = 0xFFFFFFFFu;
    // Neighbours in the order of arrival and in the order last heard.
    std::uint32_t older = c_none, newer = c_none;
    std::uint32_t heardBefore = c_none, heardAfter = c_none;
    bool used = false;
};

class HalfOpenPool {
public:
    static constexpr int c_capacity = 65536;

    HalfOpenPool();
    ~HalfOpenPool();
    HalfOpenPool(const HalfOpenPool&) = delete;
    HalfOpenPool& operator=(const HalfOpenPool&) = delete;

    int size() const { return m_count; }
    // The entry of the address and port, or null.
    HalfOpen* find(const kelv::network::ISocket::Address& peer);
    // Entries of the address, any port.
    int countFromAddress(const kelv::network::ISocket::Address& peer) const;
    // Starts loading the slots find and countFromAddress will read for the
    // peer, so that a batch of requests from many sources waits on memory
    // once, not once per request.
    void prefetch(const kelv::network::ISocket::Address& peer) const;
    // A new entry for the peer, which must have none; when the pool is full
    // the oldest gives way.
    HalfOpen& add(const kelv::network::ISocket::Address& peer, std::uint32_t now);
    void remove(HalfOpen& entry);
    // The peer was heard from now.
    void heard(HalfOpen& entry, std::uint32_t now);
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
    struct Tables;
    // A list of entries threaded through them by index.
    struct Chain {
        std::uint32_t first = HalfOpen::c_none, last = HalfOpen::c_none;
    };

    using Link = std::uint32_t HalfOpen::*;

    void setOffer(HalfOpen& entry, int id);
    std::uint32_t indexOf(const HalfOpen& entry) const;
    // Makes the entry the newest of the chain, or takes it out.
    void append(Chain& chain, std::uint32_t index, Link before, Link after);
    void detach(Chain& chain, std::uint32_t index, Link before, Link after);

    std::unique_ptr<Tables> m_tables;
    Chain m_byArrival;
    Chain m_byHearing;
    std::uint32_t m_freeSlot = HalfOpen::c_none;
    int m_count = 0;
};

} // namespace kelv::sarn::io
