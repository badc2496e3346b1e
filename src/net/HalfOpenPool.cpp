#include "net/HalfOpenPool.h"

namespace kelv::sarn::io {

using kelv::network::ISocket;

HalfOpenPool::HalfOpenPool() = default;

std::uint64_t HalfOpenPool::keyOf(const ISocket::Address& peer)
{
    // The used bit, the port, then the IPv4 address in the low 32 bits.
    std::uint64_t key = 1u << 16 | peer.port();
    for (int i = 0; i < 4; ++i)
        key = key << 8 | peer.ip()[i];
    return key;
}

int HalfOpenPool::indexOf(const HalfOpen& entry) const { return static_cast<int>(&entry - m_entries.data()); }

HalfOpen* HalfOpenPool::find(const ISocket::Address& peer)
{
    if (m_count == 0)
        return nullptr;
    const std::uint64_t key = keyOf(peer);
    for (int i = 0; i < c_capacity; ++i)
        if (m_keys[static_cast<std::size_t>(i)] == key)
            return &m_entries[static_cast<std::size_t>(i)];
    return nullptr;
}

int HalfOpenPool::countFromAddress(const ISocket::Address& peer, const HalfOpen* except) const
{
    const std::uint64_t address = keyOf(peer) & 0xFFFFFFFFu;
    int n = 0;
    for (int i = 0; i < c_capacity && m_count > 0; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (m_keys[k] != 0 && (m_keys[k] & 0xFFFFFFFFu) == address && &m_entries[k] != except)
            ++n;
    }
    return n;
}

HalfOpen& HalfOpenPool::add(const ISocket::Address& peer, std::uint32_t now)
{
    int slot = -1;
    int oldest = 0;
    for (int i = 0; i < c_capacity; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (m_keys[k] == 0) {
            slot = i;
            break;
        }
        // Ages on the wrapping clock.
        if (now - m_entries[k].since > now - m_entries[static_cast<std::size_t>(oldest)].since)
            oldest = i;
    }
    if (slot < 0) {
        remove(m_entries[static_cast<std::size_t>(oldest)]);
        slot = oldest;
    }
    const std::size_t k = static_cast<std::size_t>(slot);
    m_keys[k] = keyOf(peer);
    HalfOpen& e = m_entries[k];
    e = HalfOpen();
    e.peer = peer;
    e.since = e.lastHeard = now;
    ++m_count;
    return e;
}

void HalfOpenPool::remove(HalfOpen& entry)
{
    const std::size_t k = static_cast<std::size_t>(indexOf(entry));
    if (m_keys[k] == 0)
        return;
    setOffer(entry, -1);
    m_keys[k] = 0;
    --m_count;
}

void HalfOpenPool::expire(std::uint32_t now, std::uint32_t wait, std::uint32_t silence)
{
    for (int i = 0; i < c_capacity && m_count > 0; ++i) {
        HalfOpen& e = m_entries[static_cast<std::size_t>(i)];
        if (m_keys[static_cast<std::size_t>(i)] != 0 && (now - e.since >= wait || now - e.lastHeard > silence))
            remove(e);
    }
}

void HalfOpenPool::clear()
{
    m_keys.fill(0);
    m_offers.fill(0);
    m_count = 0;
}

void HalfOpenPool::setOffer(HalfOpen& entry, int id)
{
    if (entry.offeredId >= 0)
        --m_offers[static_cast<std::size_t>(entry.offeredId)];
    entry.offeredId = id;
    if (id >= 0)
        ++m_offers[static_cast<std::size_t>(id)];
}

int HalfOpenPool::offersOf(int id) const
{
    return id >= 0 && id < static_cast<int>(m_offers.size()) ? m_offers[static_cast<std::size_t>(id)] : 0;
}

int HalfOpenPool::offer(HalfOpen& entry, const std::deque<int>& freeIds)
{
    // Keeps what it has while that id is still free.
    for (int id : freeIds)
        if (id == entry.offeredId)
            return id;
    setOffer(entry, -1);
    if (freeIds.empty())
        return -1;
    int chosen = freeIds.back();
    for (auto it = freeIds.rbegin(); it != freeIds.rend(); ++it) {
        if (offersOf(*it) == 0) {
            chosen = *it;
            break;
        }
    }
    setOffer(entry, chosen);
    return chosen;
}

} // namespace kelv::sarn::io
