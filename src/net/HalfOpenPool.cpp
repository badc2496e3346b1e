/*
 * Keeps pending connect requests in a fixed array and finds them through two open-addressed hash
 * tables: one leads from a peer to its entry index, the other counts entries per address. add
 * takes an index from a free chain, links it into the arrival and hearing chains and enters it in
 * both tables. remove undoes all of that; expire and an add to a full pool go through it. A
 * further array counts how many entries hold each offered id, which offer uses to spread ids.
 * Chains, tables and counts must change together, and no lock is taken here.
 */
#include "net/HalfOpenPool.h"

#include <array>
#include <vector>

#include "net/PeerHash.h"

namespace kelv::sarn::io {

using kelv::network::ISocket;

namespace {

// Must equal HalfOpen::c_none, because links and chain ends that start with that value are
// compared with this one.
constexpr std::uint32_t c_none = 0xFFFFFFFFu;
// Twice the entries, so that probes stay short.
constexpr std::uint32_t c_tableSize = 2u * HalfOpenPool::c_capacity;
// Masking replaces the modulo when a probe wraps, which works only for a power of two: 131071 + 1
// gives 0.
constexpr std::uint32_t c_tableMask = c_tableSize - 1;
static_assert((c_tableSize & c_tableMask) == 0, "a power of two");

std::uint64_t peerKey(const ISocket::Address& peer) { return peerKeyOf(peer); }

// Entries that differ only in port share one count as long as these low 32 bits carry no port.
std::uint32_t addressKey(const ISocket::Address& peer) { return static_cast<std::uint32_t>(peerKeyOf(peer)); }

// The second case is a run that wraps past the table's end. With hole 5 and slot 7, home 6 stays
// but home 5 moves; with hole 131070 and slot 1, home 131071 stays but home 131069 moves.
bool movesBack(std::uint32_t hole, std::uint32_t slot, std::uint32_t home)
{
    // The entry at slot may fill the hole unless its home lies in (hole, slot].
    return hole <= slot ? (home <= hole || home > slot) : (home <= hole && home > slot);
}

} // namespace

struct HalfOpenPool::Tables {
    struct PeerSlot {
        std::uint64_t key = 0;
        std::uint32_t entry = c_none;
    };
    struct AddressSlot {
        std::uint32_t address = 0;
        std::uint32_t count = 0; // 0: free
    };

    // Never resized after construction, so indices and references to entries stay valid.
    std::vector<HalfOpen> entries = std::vector<HalfOpen>(HalfOpenPool::c_capacity);
    std::vector<PeerSlot> peers = std::vector<PeerSlot>(c_tableSize);
    std::vector<AddressSlot> addresses = std::vector<AddressSlot>(c_tableSize);
    std::array<std::uint32_t, 256> offers{};
    PeerHash hash;

    std::uint32_t home(std::uint64_t key) const { return static_cast<std::uint32_t>(hash(key)) & c_tableMask; }

    // The slot holding the key, or the free slot where it would go.
    std::uint32_t peerSlot(std::uint64_t key) const
    {
        // Linear probing ends because at most 65536 of the 131072 slots are taken, so a free one
        // always turns up.
        std::uint32_t i = home(key);
        while (peers[i].entry != c_none && peers[i].key != key)
            i = (i + 1) & c_tableMask;
        return i;
    }
    std::uint32_t addressSlot(std::uint32_t address) const
    {
        std::uint32_t i = home(address);
        while (addresses[i].count != 0 && addresses[i].address != address)
            i = (i + 1) & c_tableMask;
        return i;
    }

    // Backward-shift deletion keeps every probe run unbroken.
    template <class Slot, class Used, class Key>
    void erase(std::vector<Slot>& table, std::uint32_t hole, Used used, Key key)
    {
        // Stops at the first free slot, as no probe run reaches past it. Each entry moved leaves a
        // new hole behind, which later entries of the run may fill in turn.
        for (std::uint32_t i = (hole + 1) & c_tableMask; used(table[i]); i = (i + 1) & c_tableMask) {
            if (movesBack(hole, i, home(key(table[i])))) {
                table[hole] = table[i];
                hole = i;
            }
        }
        table[hole] = Slot();
    }
    void erasePeer(std::uint32_t hole)
    {
        erase(peers, hole, [](const PeerSlot& p) { return p.entry != c_none; }, [](const PeerSlot& p) { return p.key; });
    }
    void eraseAddress(std::uint32_t hole)
    {
        erase(addresses, hole, [](const AddressSlot& a) { return a.count != 0; },
              [](const AddressSlot& a) { return std::uint64_t{a.address}; });
    }
};

HalfOpenPool::HalfOpenPool() : m_tables(std::make_unique<Tables>()) { clear(); }

HalfOpenPool::~HalfOpenPool() = default;

std::uint32_t HalfOpenPool::indexOf(const HalfOpen& entry) const
{
    // Only valid for a reference into the entries array; a copy of an entry would give a
    // meaningless index.
    return static_cast<std::uint32_t>(&entry - m_tables->entries.data());
}

HalfOpen* HalfOpenPool::find(const ISocket::Address& peer)
{
    // With no entries both tables are empty, so the hash and the memory access can be skipped.
    if (m_count == 0)
        return nullptr;
    const Tables::PeerSlot& slot = m_tables->peers[m_tables->peerSlot(peerKey(peer))];
    return slot.entry == c_none ? nullptr : &m_tables->entries[slot.entry];
}

void HalfOpenPool::prefetch(const ISocket::Address& peer) const
{
    if (m_count == 0)
        return;
    // Loads just the home slots, where a probe starts; a collision may still read further on.
    __builtin_prefetch(&m_tables->peers[m_tables->home(peerKey(peer))]);
    __builtin_prefetch(&m_tables->addresses[m_tables->home(addressKey(peer))]);
}

int HalfOpenPool::countFromAddress(const ISocket::Address& peer) const
{
    if (m_count == 0)
        return 0;
    return static_cast<int>(m_tables->addresses[m_tables->addressSlot(addressKey(peer))].count);
}

// The returned reference, like a pointer from find, stands for this peer only until the entry is
// removed; after that the same slot may serve another peer.
HalfOpen& HalfOpenPool::add(const ISocket::Address& peer, std::uint32_t now)
{
    Tables& t = *m_tables;
    // Evicting puts the oldest entry's index on the free chain, so m_freeSlot is valid below. It
    // must also precede the slot look-ups, since erasing shifts table slots.
    if (m_freeSlot == c_none)
        remove(t.entries[m_byArrival.first]);
    const std::uint32_t index = m_freeSlot;
    HalfOpen& e = t.entries[index];
    // The free chain runs through newer, so the next link must be read before the reset wipes it.
    m_freeSlot = e.newer;
    e = HalfOpen();
    e.used = true;
    e.peer = peer;
    e.since = e.lastHeard = now;
    append(m_byArrival, index, &HalfOpen::older, &HalfOpen::newer);
    append(m_byHearing, index, &HalfOpen::heardBefore, &HalfOpen::heardAfter);

    const std::uint64_t key = peerKey(peer);
    // If the peer already had an entry, its slot would be overwritten here and the older entry
    // could no longer be found.
    Tables::PeerSlot& slot = t.peers[t.peerSlot(key)];
    slot.key = key;
    slot.entry = index;
    Tables::AddressSlot& address = t.addresses[t.addressSlot(addressKey(peer))];
    address.address = addressKey(peer);
    ++address.count;
    ++m_count;
    return e;
}

void HalfOpenPool::append(Chain& chain, std::uint32_t index, Link before, Link after)
{
    auto& entries = m_tables->entries;
    // Reads the old tail before it is replaced; the entry must not be in this chain already.
    entries[index].*before = chain.last;
    entries[index].*after = c_none;
    (chain.last != c_none ? entries[chain.last].*after : chain.first) = index;
    chain.last = index;
}

void HalfOpenPool::detach(Chain& chain, std::uint32_t index, Link before, Link after)
{
    auto& entries = m_tables->entries;
    // The entry's own links stay as they were, so the caller must relink it or put it on the free
    // chain.
    const HalfOpen& e = entries[index];
    (e.*before != c_none ? entries[e.*before].*after : chain.first) = e.*after;
    (e.*after != c_none ? entries[e.*after].*before : chain.last) = e.*before;
}

void HalfOpenPool::remove(HalfOpen& entry)
{
    if (!entry.used)
        return;
    Tables& t = *m_tables;
    const std::uint32_t index = indexOf(entry);
    // Gives back the offer first, so the per-id count doesn't keep counting a removed entry.
    setOffer(entry, -1);
    detach(m_byArrival, index, &HalfOpen::older, &HalfOpen::newer);
    detach(m_byHearing, index, &HalfOpen::heardBefore, &HalfOpen::heardAfter);
    t.erasePeer(t.peerSlot(peerKey(entry.peer)));
    const std::uint32_t a = t.addressSlot(addressKey(entry.peer));
    // The address slot goes only with its last entry; until then other ports of that address still
    // count on it.
    if (--t.addresses[a].count == 0)
        t.eraseAddress(a);
    entry.used = false;
    // Safe to reuse newer only now, because detach needed it to join the neighbours.
    entry.newer = m_freeSlot;
    m_freeSlot = index;
    --m_count;
}

void HalfOpenPool::heard(HalfOpen& entry, std::uint32_t now)
{
    entry.lastHeard = now;
    const std::uint32_t index = indexOf(entry);
    // Already the newest, so the chain order holds without relinking.
    if (m_byHearing.last == index)
        return;
    detach(m_byHearing, index, &HalfOpen::heardBefore, &HalfOpen::heardAfter);
    append(m_byHearing, index, &HalfOpen::heardBefore, &HalfOpen::heardAfter);
}

void HalfOpenPool::expire(std::uint32_t now, std::uint32_t wait, std::uint32_t silence)
{
    // Both chains are in time order, so only what expires is looked at.
    Tables& t = *m_tables;
    // Unsigned subtraction survives a clock wrap: since 0xFFFFFFF0 and now 0x10 give 32. The early
    // stop relies on callers passing times that don't run backwards.
    while (m_byArrival.first != c_none && now - t.entries[m_byArrival.first].since >= wait)
        remove(t.entries[m_byArrival.first]);
    while (m_byHearing.first != c_none && now - t.entries[m_byHearing.first].lastHeard > silence)
        remove(t.entries[m_byHearing.first]);
}

void HalfOpenPool::clear()
{
    Tables& t = *m_tables;
    // remove resets the slots it frees, so an empty pool already has clean tables.
    if (m_count > 0) {
        std::fill(t.peers.begin(), t.peers.end(), Tables::PeerSlot());
        std::fill(t.addresses.begin(), t.addresses.end(), Tables::AddressSlot());
    }
    // Every entry on the free chain, the first slot first.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(c_capacity); ++i) {
        t.entries[i].used = false;
        t.entries[i].newer = i + 1 < static_cast<std::uint32_t>(c_capacity) ? i + 1 : c_none;
    }
    m_freeSlot = 0;
    m_byArrival = Chain();
    m_byHearing = Chain();
    t.offers.fill(0);
    m_count = 0;
}

void HalfOpenPool::setOffer(HalfOpen& entry, int id)
{
    auto& offers = m_tables->offers;
    // Ids index the array directly, so they must be below 256; a negative id means no offer and is
    // not counted.
    if (entry.offeredId >= 0)
        --offers[static_cast<std::size_t>(entry.offeredId)];
    entry.offeredId = id;
    if (id >= 0)
        ++offers[static_cast<std::size_t>(id)];
}

int HalfOpenPool::offersOf(int id) const
{
    const auto& offers = m_tables->offers;
    return id >= 0 && id < static_cast<int>(offers.size()) ? static_cast<int>(offers[static_cast<std::size_t>(id)])
                                                             : 0;
}

int HalfOpenPool::offer(HalfOpen& entry, const std::deque<int>& freeIds)
{
    // Keeps what it has while that id is still free.
    if (entry.offeredId >= 0)
        for (int id : freeIds)
            if (id == entry.offeredId)
                return id;
    // Drops its own stale offer before counting, so that only other entries' offers weigh in the
    // choice.
    setOffer(entry, -1);
    if (freeIds.empty())
        return -1;
    // Fallback when every free id is on offer. With free ids 3, 7, 9 and only 9 offered elsewhere,
    // the loop picks 7; with all three offered, 9 stays.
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
