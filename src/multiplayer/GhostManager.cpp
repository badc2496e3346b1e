/*
 * Keeps, for one connection, what the other side still has to be told about each replicated
 * object, packs it into bit-level blocks, and applies such blocks when they arrive. ghostObject
 * brings objects into scope and updateStateMasks merges changed bits; ghosts that may have
 * something to send sit on m_listed. update turns that list into a heap by accumulated priority,
 * so it has to run before transmit, which takes records from the heap. A sent block stays in
 * m_inFlight with the masks it carried until handlePacketStatus pops the oldest one, which is why
 * reports must come in sending order. On the receiving side processReceivedPacket reads the same
 * layout back through readData.
 */
#include "multiplayer/GhostManager.h"

#include <algorithm>
#include <new>

#include "base/Debug.h"
#include "base/WorldPref.h"
#include "net/BitStream.h"
#include "net/INetworkable.h"
#include "net/INetworkableInfo.h"
#include "net/IReplicatedObject.h"
#include "net/NetworkManager.h"
#include "net/NetworkableDescriptor.h"
#include "replication/NetworkableBase.h"

namespace kelv::vh {

using namespace sarn;
using io::BitStream;
using io::BSPosition;
using io::NetworkableDescriptor;
using io::NetworkableStateMask;

namespace {

// The pool is shared by all connections: 64 of them with all 1023 ghost ids in use need 65472
// ghosts, which fits.
constexpr int c_ghostPoolCount = 65536;
constexpr int c_blockPoolCount = 2048;

template <class T>
IMemoryPool* makePool(int count)
{
    return createMemoryPool(static_cast<int>(sizeof(T)), static_cast<int>(sizeof(T)) * count, false, 0);
}

// Returns null both when the pool was never made and when it has no memory left, so callers have
// to handle null. initMemoryPools must run before the first ghost or block is wanted.
template <class T>
T* take()
{
    if (!T::mMemoryPool) {
        Debug(c_DTError) << "mem err";
        return nullptr;
    }
    void* p = T::mMemoryPool->alloc(sizeof(T));
    return p ? new (p) T() : nullptr;
}

// Runs the destructor by hand, because the object was built with placement new in pool memory; a
// SaveListEntry would otherwise leak the storage of its entries vector. Null is ignored, which
// lets the destructor sweep the whole id table, free slots included.
template <class T>
void giveBack(T* p)
{
    if (!p)
        return;
    p->~T();
    T::mMemoryPool->free(p);
}

bool anyBit(const NetworkableStateMask& mask)
{
    for (std::uint32_t word : mask.masks)
        if (word)
            return true;
    return false;
}

// A new ghost starts with every bit pending, so its first update carries the full state. All words
// are filled, also those past the object's own; clearBits wipes them all again once a record is
// written.
void setAllBits(NetworkableStateMask& mask, std::size_t properties)
{
    for (std::uint32_t& word : mask.masks)
        word = 0xFFFFFFFFu;
    mask.count = static_cast<std::uint32_t>(properties);
}

void clearBits(NetworkableStateMask& mask)
{
    for (std::uint32_t& word : mask.masks)
        word = 0;
}

} // namespace

void GhostManager::initMemoryPools()
{
    if (!GhostObject::mMemoryPool)
        GhostObject::mMemoryPool = makePool<GhostObject>(c_ghostPoolCount);
    if (!SaveListEntry::mMemoryPool)
        SaveListEntry::mMemoryPool = makePool<SaveListEntry>(c_blockPoolCount);
}

// m_ghostIds has a slot for each of the 65536 possible network ids, so a 16-bit id can index it
// without a range check.
GhostManager::GhostManager(io::NetworkManager* network)
    : m_network(network), m_ghostIds(0x10000, c_noGhost), m_byGhostId(c_ghostIdCount, nullptr),
      m_ticksPerSecond(g_simulationFps)
{
    m_control.baseLines = new (std::nothrow) io::BaseLineData[ControlObjectState::c_baseLineSlots];
    if (!m_control.baseLines)
        Debug(c_DTError) << "Failed to allocate baseLine date";
}

GhostManager::~GhostManager()
{
    // reset deletes only ghosts marked for removal, which leaves static ones alive; the sweep over
    // the id table then returns those to the pool.
    reset();
    for (GhostObject*& ghost : m_byGhostId) {
        giveBack(ghost);
        ghost = nullptr;
    }
    m_live.clear();
    m_listed.clear();
    m_ghostCount = 0;
    for (SaveListEntry* block : m_inFlight)
        giveBack(block);
    m_inFlight.clear();
    for (SaveListEntry* block : m_spareBlocks)
        giveBack(block);
    m_spareBlocks.clear();
    delete[] m_control.baseLines;
}

io::NetworkManager* GhostManager::network() const { return m_network ? m_network : io::networkManager; }

// Two lookups, network id to ghost id to ghost. c_noGhost is 0xFFFF and real ghost ids stop at
// 1022, so the two cannot be confused.
GhostObject* GhostManager::ghostOf(u16 networkId) const
{
    const u16 ghostId = m_ghostIds[networkId];
    return ghostId == c_noGhost ? nullptr : m_byGhostId[ghostId];
}

const GhostObject* GhostManager::findGhost(u16 networkId) const { return ghostOf(networkId); }

// The flag keeps a ghost from being listed twice, which would put it in the heap twice in one
// update. Whoever takes a ghost off m_listed and keeps it alive must clear the flag, or it can
// never be listed again.
void GhostManager::list(GhostObject* ghost)
{
    if (ghost->listed)
        return;
    ghost->listed = true;
    m_listed.push_back(ghost);
}

// Ids are taken from the front while deleteGhost returns them at the back, so a freed id waits
// behind those already free. The queue is filled on first use, and running out is logged once in
// the manager's life.
bool GhostManager::assignGhostId(u16& id)
{
    if (!m_freeIdsFilled) {
        for (std::uint32_t i = 0; i < c_ghostIdCount; ++i)
            m_freeIds.push_back(static_cast<u16>(i));
        m_freeIdsFilled = true;
    }
    if (m_freeIds.empty()) {
        // The client simply gets no further ghosts until ids come back.
        if (!m_outOfIdsLogged)
            Debug(c_DTLog) << "Out of ghost ids on connection " << m_connectionId;
        m_outOfIdsLogged = true;
        return false;
    }
    id = m_freeIds.front();
    m_freeIds.pop_front();
    return true;
}

// Scopes an object in, or refreshes its priority if it already has a ghost. Nothing is sent from
// here; a new ghost is only listed for the next update. If no id or no memory is available the
// call does nothing, and a later call may succeed.
void GhostManager::ghostObject(NetworkableDescriptor* descriptor, float priority, bool keepHigher)
{
    io::INetworkable* first = descriptor ? descriptor->getFirstNetworkable() : nullptr;
    if (!first)
        return;
    const u16 networkId = first->getNetworkableId();
    GhostObject* found = ghostOf(networkId);
    if (found && found->descriptor != descriptor) {
        // A ghost of an object that is gone (or of another descriptor): the
        // new object starts afresh, so nothing of the old one is written.
        forgetGhost(found);
        found = nullptr;
    }
    if (found) {
        GhostObject* ghost = found;
        // This also cancels a removal that has not been sent yet, so the ghost carries on with the
        // bits it had pending.
        ghost->state = GAUpdate;
        // Top priority is a one-time boost that the next scoping call replaces, even with
        // keepHigher. With keepHigher and a new value of 3, a ghost at 10000 drops to 3, while one
        // at 5 stays at 5.
        if (!keepHigher || ghost->priority >= c_topPriority)
            ghost->priority = priority;
        else
            ghost->priority = std::max(ghost->priority, priority);
        return;
    }
    if (descriptor->getPropertyCount() > NetworkableStateMask::c_maskCount) {
        Debug(c_DTError) << "To many statemasks";
        return;
    }
    u16 ghostId = 0;
    if (!assignGhostId(ghostId))
        return;
    GhostObject* ghost = take<GhostObject>();
    if (!ghost) {
        // The id goes back to the front, so a failed allocation leaves the queue as it was.
        m_freeIds.push_front(ghostId);
        return;
    }
    ghost->ghostId = ghostId;
    ghost->state = GAUpdate;
    ghost->networkId = networkId;
    ghost->descriptor = descriptor;
    // A negative priority marks the object as static. Such a ghost survives resetGhostStates and
    // is left out of getGhostPrioVec.
    ghost->isStatic = priority < 0.0f;
    ghost->priority = c_topPriority;
    ghost->accumulatedPriority = 0.0f;
    setAllBits(ghost->pendingMask, descriptor->getPropertyCount());
    const io::INetworkableInfo* info = first->getNetworkableInfo();
    const bool replicatesObject = first->queryInterface(io::IID_INetworkableObject) != nullptr;
    // An object that offers INetworkableObject is held back until addGhostable names its network
    // id, unless its info forces the id. Its ghost exists and gathers bits meanwhile, but update
    // does not queue it.
    const bool needsConfirmation = replicatesObject && !m_ghostable[networkId] &&
                                   (!info || !info->getForceNetworkableId());
    ghost->sendable = !needsConfirmation;
    m_ghostIds[networkId] = ghostId;
    ++m_ghostCount;
    m_byGhostId[ghostId] = ghost;
    // The index lets deleteGhost take the ghost out of m_live without a search.
    ghost->liveIndex = static_cast<std::uint32_t>(m_live.size());
    m_live.push_back(ghost);
    list(ghost);
}

void GhostManager::removeGhostObject(NetworkableDescriptor* descriptor)
{
    io::INetworkable* first = descriptor ? descriptor->getFirstNetworkable() : nullptr;
    if (!first)
        return;
    GhostObject* found = ghostOf(first->getNetworkableId());
    if (!found || found->descriptor != descriptor)
        return;
    // The descriptor is freed after this call; a removal record needs none.
    removeGhostObject(found);
    // With the pointer cleared, a new object under the same network id no longer matches in
    // ghostObject, which then drops this ghost and makes a fresh one.
    found->descriptor = nullptr;
}

void GhostManager::removeGhostObject(GhostObject* ghost)
{
    if (!ghost)
        return;
    ghost->state = GARemove;
    ghost->priority = c_topPriority;
    list(ghost);
}

void GhostManager::resetGhostStates()
{
    for (GhostObject* ghost : m_live) {
        if (ghost->isStatic) {
            ghost->priority = c_staticPriority;
        } else {
            ghost->state = GARemove;
            ghost->priority = c_topPriority;
            list(ghost);
        }
    }
}

// Drops the non-static ghosts at once, without writing removal records. Blocks in flight are kept,
// because handlePacketStatus still pops one for each datagram already sent.
void GhostManager::reset()
{
    m_heap.clear();
    resetGhostStates();
    removeOldGhosts(true);
}

// The ghost must already be out of m_heap and m_listed, since its memory returns to the pool here;
// forgetGhost and removeOldGhosts see to that first.
void GhostManager::deleteGhost(GhostObject* ghost)
{
    m_freeIds.push_back(ghost->ghostId);
    if (m_ghostIds[ghost->networkId] == ghost->ghostId)
        m_ghostIds[ghost->networkId] = c_noGhost;
    --m_ghostCount;
    m_byGhostId[ghost->ghostId] = nullptr;
    // The last live ghost moves into the gap, so removal takes constant time but does not keep the
    // order. If the ghost is itself the last one, the assignments change nothing.
    GhostObject* last = m_live.back();
    m_live[ghost->liveIndex] = last;
    last->liveIndex = ghost->liveIndex;
    m_live.pop_back();
    giveBack(ghost);
}

void GhostManager::forgetGhost(GhostObject* ghost)
{
    if (auto queued = std::find_if(m_heap.begin(), m_heap.end(),
                                   [ghost](const GhostHeapEntry& e) { return e.ghost == ghost; });
        queued != m_heap.end()) {
        m_heap.erase(queued);
        // Erasing from the middle breaks the heap order that pop_heap in transmit relies on, so
        // the heap is rebuilt.
        std::make_heap(m_heap.begin(), m_heap.end(), GhostLessComp());
    }
    if (ghost->listed)
        std::erase(m_listed, ghost);
    deleteGhost(ghost);
}

// Without all, only removals whose accumulated priority is zero go: either the record was just
// written, as transmit resets the value on success, or the ghost never competed. A removal that
// did not fit keeps its positive value and waits for another block.
void GhostManager::removeOldGhosts(bool all)
{
    // Every ghost marked for removal is on the list.
    std::vector<GhostObject*> dead;
    for (GhostObject* ghost : m_listed)
        if (ghost->state == GARemove && (all || ghost->accumulatedPriority <= 0.0f))
            dead.push_back(ghost);
    if (dead.empty())
        return;
    // Neither the heap nor the list may keep pointers to ghosts that are gone.
    const auto gone = [&](GhostObject* g) { return std::find(dead.begin(), dead.end(), g) != dead.end(); };
    std::erase_if(m_heap, [&](const GhostHeapEntry& e) { return gone(e.ghost); });
    std::make_heap(m_heap.begin(), m_heap.end(), GhostLessComp());
    std::erase_if(m_listed, gone);
    for (GhostObject* ghost : dead)
        deleteGhost(ghost);
}

void GhostManager::addGhostable(u16 networkId)
{
    m_ghostable[networkId] = true;
    if (GhostObject* ghost = ghostOf(networkId)) {
        ghost->sendable = true;
        // update takes unsendable ghosts off the list, so the ghost has to be listed again for the
        // bits it gathered to go out.
        list(ghost);
    }
}

// This affects only ghosts made later; an existing ghost keeps its sendable flag.
void GhostManager::removeGhostable(u16 networkId) { m_ghostable[networkId] = false; }

void GhostManager::updateStateMasks(const StateMaskList& masks)
{
    // This runs for every connection and changed object, and each ghost is
    // a miss in the cache: all of them are asked for first, then merged.
    // The two tables of ghostOf are misses too: each step is a sweep of its
    // own, so that the misses of one sweep overlap.
    m_merging.clear();
    for (std::size_t i = 0; i < masks.size(); ++i)
        if (masks[i].descriptor)
            if (const u16 ghostId = m_ghostIds[masks[i].descriptor->getId()]; ghostId != c_noGhost) {
                __builtin_prefetch(&m_byGhostId[ghostId]);
                m_merging.push_back({nullptr, static_cast<std::uint32_t>(i), ghostId});
            }
    std::size_t kept = 0;
    // Compacts m_merging in place. kept never passes the entry being read, so no unread entry is
    // overwritten.
    for (const Merge& m : m_merging)
        if (GhostObject* ghost = m_byGhostId[m.ghostId]) {
            __builtin_prefetch(ghost, 1);
            m_merging[kept++] = {ghost, m.record, m.ghostId};
        }
    m_merging.resize(kept);
    for (const auto& [ghost, at, ghostId] : m_merging) {
        const auto& [descriptor, mask] = masks[at];
        // Inline, and only the words the object has.
        const std::size_t words =
            std::min<std::size_t>(descriptor->getPropertyCount(), NetworkableStateMask::c_maskCount);
        for (std::size_t i = 0; i < words; ++i)
            ghost->pendingMask.masks[i] |= mask.masks[i];
        list(ghost);
    }
}

void GhostManager::update(u32 tick, float ticksPerSecond)
{
    m_heap.clear();
    m_tick = tick;
    m_ticksPerSecond = ticksPerSecond;
    m_blockTime = static_cast<float>(tick) / m_ticksPerSecond;
    // A ghost with nothing to send leaves the list until something comes.
    // A removal stays listed, so that removeOldGhosts finds it.
    std::erase_if(m_listed, [this](GhostObject* ghost) {
        const bool removal = ghost->state != GAUpdate;
        if (!removal && !anyBit(ghost->pendingMask)) {
            ghost->listed = false;
            return true;
        }
        // An unsendable ghost leaves the list, yet keeps its bits for addGhostable. An unsendable
        // removal stays listed but out of the heap, so it is deleted with no record written.
        if (!ghost->sendable) {
            ghost->listed = removal;
            return !removal;
        }
        ghost->accumulatedPriority += ghost->priority;
        m_heap.push_back({ghost->accumulatedPriority, ghost});
        return false;
    });
    // One heap build instead of a push per ghost: only the top few are taken.
    std::make_heap(m_heap.begin(), m_heap.end(), GhostLessComp());
}

// Every record starts with a 2-bit action and a 16-bit network id, and a removal ends there. An
// update adds the reset flag, an 11-bit size and the state bits. On false, part of a record may
// already be in the stream; sendData undoes that.
bool GhostManager::writeData(BitStream* stream, GhostAction action, u16 networkId, GhostObject* ghost)
{
    stream->writeUnsigned(action, 2);
    stream->writeUnsigned(networkId, 16);
    if (action != GAUpdate)
        return !stream->hasError();
    if (!ghost || !ghost->descriptor)
        return false;
    // readData takes this bit as its resetRead flag.
    stream->writeBool(false);
    BSPosition sizeField;
    stream->getPosition(sizeField);
    // The length is known only once the state is written, so room is left here and patched below.
    // The receiver uses it to step over the state of an object it does not have.
    if (!stream->skipBits(11))
        return false;
    const unsigned start = stream->getBitPosition();
    if (!network() || !network()->getNetUpdate(*stream, ghost->descriptor, &ghost->pendingMask, io::StatePrecisionGhost, true))
        return false;
    if (stream->hasError())
        return false;
    const unsigned bits = stream->getBitPosition() - start;
    if (bits > c_maxDataBits) {
        // The size field cannot say it; the ghost waits, and says so once.
        if (!ghost->oversizeLogged)
            Debug(c_DTLog) << "Ghost record of network id " << networkId << " needs " << bits
                           << " bits, more than a record holds";
        ghost->oversizeLogged = true;
        return false;
    }
    stream->patchUnsigned(sizeField, bits, 11);
    return !stream->hasError();
}

// The pending bits are moved into the block's entry only after the record is complete, so a record
// that fails leaves the ghost's mask untouched. That saved mask is what handlePacketStatus puts
// back if the datagram is lost.
bool GhostManager::sendData(BitStream* stream, SaveListEntry* block, GhostAction action, u16 networkId,
                            GhostObject* ghost)
{
    stream->beginWrite();
    if (!writeData(stream, action, networkId, ghost)) {
        stream->clearError();
        stream->cancelWrite();
        return false;
    }
    stream->endWrite();
    GhostSaveBufferEntry& entry = block->entries.emplace_back();
    entry.action = action;
    // A resent removal has no ghost, so its id stays 0; loss handling reads the ghost id only for
    // updates.
    entry.ghostId = ghost ? ghost->ghostId : 0;
    entry.networkId = networkId;
    if (ghost) {
        entry.mask = ghost->pendingMask;
        clearBits(ghost->pendingMask);
    }
    ++m_recordCount;
    return true;
}

// Writes the header last, over space reserved first, since the record count is not known earlier.
// Content goes in as control state, then lost removals, then ghosts from the heap. Returning 0
// means the stream is back at its starting size and no status report is expected.
unsigned GhostManager::transmit(BitStream* stream, GhostPacketStatus& status, unsigned budget)
{
    const unsigned s0 = stream->getByteSize();
    const unsigned oldLimit = stream->getByteSizeLimit();
    const auto restoreLimit = [&] {
        if (budget > 0)
            stream->setByteSizeLimit(oldLimit);
    };
    // The budget may only tighten the limit. An old limit of 0 means none is set; with 100 bytes
    // written, a budget of 200 and a limit of 250, the limit stays 250.
    if (budget > 0 && (oldLimit == 0 || s0 + budget < oldLimit))
        stream->setByteSizeLimit(s0 + budget);

    BSPosition start;
    stream->getPosition(start);
    if (!stream->skipBits(c_headerBits)) {
        stream->clearError();
        stream->setPosition(start);
        stream->setByteSize(s0);
        restoreLimit();
        return 0;
    }
    m_recordCount = 0;
    SaveListEntry* block = newBlock();
    if (!block) {
        stream->setPosition(start);
        stream->setByteSize(s0);
        restoreLimit();
        return 0;
    }

    bool controlWritten = false;
    if (m_control.known && m_control.pendingActionIndex != -1) {
        stream->resetCompressionVector();
        m_control.blockBaseLineSlot = -1;
        controlWritten = writeControlObjectState(stream);
        if (controlWritten) {
            // Remembered so that a delivery report can tell which baseline the other side now
            // holds, and for which object.
            block->controlObjectId = m_control.networkId;
            block->actionIndex = m_control.pendingActionIndex;
            block->baseLineSlot = m_control.blockBaseLineSlot;
        }
        m_control.lastReportedActionIndex = m_control.pendingActionIndex;
        m_control.pendingActionIndex = -1;
    }

    while (!m_resendQueue.empty() && m_recordCount < c_maxRecordsPerBlock) {
        const ResendQueueEntry removal = m_resendQueue.front();
        m_resendQueue.pop_front();
        // The object came back into scope since: its new ghost's updates
        // tell the client it is there, and the old removal would hide it.
        if (ghostOf(removal.networkId))
            continue;
        if (!sendData(stream, block, removal.action, removal.networkId, nullptr)) {
            // It goes first again in the next block.
            m_resendQueue.push_front(removal);
            break;
        }
    }

    // Failed attempts count as tries too, which bounds the work for a block when many ghosts do
    // not fit. Ghosts left in the heap are there for another transmit before the next update.
    for (unsigned tries = 0; tries < c_maxHeapRecordsPerBlock && !m_heap.empty() && m_recordCount < c_maxRecordsPerBlock;
         ++tries) {
        std::pop_heap(m_heap.begin(), m_heap.end(), GhostLessComp());
        GhostObject* ghost = m_heap.back().ghost;
        m_heap.pop_back();
        if (sendData(stream, block, ghost->state, ghost->networkId, ghost)) {
            ghost->accumulatedPriority = 0.0f;
            continue;
        }
        // One record that does not fit does not end the block, since a smaller one may still go
        // in; the loop stops once two bytes or fewer remain. The ghost that failed keeps its bits
        // and accumulated priority for the next update.
        const unsigned limit = stream->getByteSizeLimit() ? stream->getByteSizeLimit() : stream->getCapacity();
        if (limit <= stream->getByteSize() + 2)
            break;
    }

    if (controlWritten || m_recordCount > 0) {
        m_inFlight.push_back(block);
        stream->setWritePosition(start);
        // These three fields are 32, 8 and 1 bits, exactly the 41 of c_headerBits. The limit of
        // 255 records keeps the count within its 8 bits.
        stream->writeUnsigned(m_tick, 32);
        stream->writeUnsigned(m_recordCount, 8);
        stream->writeBool(controlWritten);
        stream->resetWritePosition();
    } else {
        stream->setPosition(start);
        stream->setByteSize(s0);
        freeBlock(block);
    }
    status.ghostRecords = m_recordCount;
    // Runs after the heap loop, so removals written in this block are deleted now. If the datagram
    // is lost, the block's entry still holds the network id needed to resend them.
    removeOldGhosts(false);
    stream->resetCompressionVector();
    restoreLimit();
    return stream->getByteSize() - s0;
}

int GhostManager::transmit(BitStream* stream, PacketStatus& status, unsigned int budget)
{
    GhostPacketStatus ghosts;
    const unsigned bytes = transmit(stream, ghosts, budget);
    status.ghostRecordCount = static_cast<std::uint8_t>(ghosts.ghostRecords);
    return static_cast<int>(bytes);
}

void GhostManager::handlePacketStatus(PacketStatus& status, bool& delivered)
{
    handlePacketStatus(GhostPacketStatus{status.ghostRecordCount}, delivered);
}

GhostManager::SaveListEntry* GhostManager::newBlock()
{
    if (m_spareBlocks.empty())
        return take<SaveListEntry>();
    SaveListEntry* block = m_spareBlocks.back();
    m_spareBlocks.pop_back();
    return block;
}

// Clearing the vector keeps its capacity, so a reused block seldom has to allocate. The fields are
// reset by hand because newBlock hands out a spare without constructing it again.
void GhostManager::freeBlock(SaveListEntry* block)
{
    if (m_spareBlocks.size() >= c_maxSpareBlocks) {
        giveBack(block);
        return;
    }
    block->entries.clear();
    block->controlObjectId = 0;
    block->actionIndex = -1;
    block->baseLineSlot = -1;
    m_spareBlocks.push_back(block);
}

// The status argument is not looked at: a report is matched to its block purely by order, so one
// skipped or doubled call would shift all later ones.
void GhostManager::handlePacketStatus(const GhostPacketStatus&, const bool& delivered)
{
    if (m_inFlight.empty())
        return;
    SaveListEntry* block = m_inFlight.front();
    m_inFlight.pop_front();
    if (delivered) {
        // A baseline counts as acknowledged only while the same object is controlled; one from an
        // earlier control object must not serve the new one.
        if (block->baseLineSlot != -1 && block->controlObjectId == m_control.networkId)
            m_control.acknowledgedBaseLineSlot = block->baseLineSlot;
    } else {
        std::map<u16, NetworkableStateMask> lost;
        for (const GhostSaveBufferEntry& e : block->entries) {
            if (e.action == GAUpdate)
                lost.emplace(e.ghostId, e.mask);
            else if (e.action == GARemove)
                m_resendQueue.push_back({GARemove, e.networkId});
        }
        // Bits a later datagram carries again are on their way.
        for (SaveListEntry* later : m_inFlight)
            for (const GhostSaveBufferEntry& e : later->entries)
                if (e.action == GAUpdate)
                    if (auto found = lost.find(e.ghostId); found != lost.end())
                        found->second.doOperation(e.mask, io::SMOClear);
        for (auto& [ghostId, mask] : lost) {
            // The ghost may have been deleted since the block was sent, in which case there is
            // nothing to restore.
            GhostObject* ghost = ghostId < m_byGhostId.size() ? m_byGhostId[ghostId] : nullptr;
            if (!ghost)
                continue;
            ghost->pendingMask.doOperation(mask, io::SMOOr);
            ghost->priority = c_topPriority;
            list(ghost);
        }
    }
    freeBlock(block);
}

// Reads the fields in the order transmit lays them out. The first bad record ends the packet,
// because the start of the next one is then unknown; records before it have already been applied.
bool GhostManager::processReceivedPacket(BitStream* stream)
{
    m_tick = stream->readUnsigned(32);
    const unsigned records = stream->readUnsigned(8);
    const bool control = stream->readBool();
    if (stream->hasError()) {
        stream->clearError();
        m_error = 2;
        return false;
    }
    // Tick 90 at 30 ticks per second gives 3.0 here, and readData passes it on as 3000.
    m_blockTime = static_cast<float>(m_tick) / m_ticksPerSecond;
    stream->resetCompressionVector();
    if (control && (!readControlObjectState(stream) || stream->hasError())) {
        stream->clearError();
        m_error = 2;
        return false;
    }
    for (unsigned i = 0; i < records; ++i) {
        if (!readData(stream)) {
            stream->clearError();
            m_error = 2;
            return false;
        }
    }
    stream->resetCompressionVector();
    return true;
}

bool GhostManager::readData(BitStream* stream)
{
    const auto action = static_cast<GhostAction>(stream->readUnsigned(2));
    const u16 networkId = static_cast<u16>(stream->readUnsigned(16));
    if (stream->hasError() || action == GAInvalid)
        return false;
    // An empty record is accepted and changes nothing.
    if (action == GANone)
        return true;
    io::NetworkManager* manager = network();
    NetworkableDescriptor* descriptor = manager ? manager->getDescriptor(networkId) : nullptr;
    io::INetworkable* first = descriptor ? descriptor->getFirstNetworkable() : nullptr;
    auto* base = first ? dynamic_cast<sarn::world::NetworkableBase*>(first) : nullptr;
    if (action == GAUpdate) {
        bool resetRead = stream->readBool();
        const unsigned size = stream->readUnsigned(11);
        if (stream->hasError())
            return false;
        // An update for an unknown object is skipped by its size, so the records after it can
        // still be read.
        if (!first)
            return size == 0 || stream->skipBits(size);
        // An update for an inactive object brings it back, and the read is forced to be a reset
        // whatever the sender's flag says.
        if (base && !base->getIsActive()) {
            if (io::IReplicatedObject* object = manager->getObject(networkId); object && m_receiver)
                m_receiver->enableObject(object);
            base->setIsActive(true);
            resetRead = true;
        }
        const unsigned start = stream->getBitPosition();
        if (!manager->setNetUpdate(*stream, descriptor, m_blockTime * 1000.0f, resetRead, false))
            return false;
        // The state must use up exactly the announced number of bits; otherwise the reader is out
        // of step with the sender and the packet is given up.
        return !stream->hasError() && stream->getBitPosition() - start == size;
    }
    // A removal.
    if (!first)
        return true;
    io::IReplicatedObject* object = manager->getObject(networkId);
    // The receiver is told only about objects without a replicated parent, while the networkable
    // itself is made inactive in either case.
    if (object && !object->getReplicatedParent() && m_receiver)
        m_receiver->disableObject(object);
    if (base)
        base->setIsActive(false);
    return true;
}

// Returns a copy in heap order, not sorted: only the first element is certain to have the highest
// priority. Ghosts being removed are left out, and an object without a template gets an empty
// name.
std::vector<PrioInfo> GhostManager::getGhostPrioVec()
{
    m_prioVec.clear();
    for (GhostObject* ghost : m_live) {
        if (ghost->isStatic || ghost->state != GAUpdate || !ghost->descriptor)
            continue;
        PrioInfo info;
        io::INetworkable* first = ghost->descriptor->getFirstNetworkable();
        IBase* face = first ? first->queryInterface(io::IID_INetworkableObject) : nullptr;
        io::IReplicatedObject* owner = face ? static_cast<io::INetworkableObject*>(face)->getOwner() : nullptr;
        if (const io::IReplicatedTemplate* t = owner ? owner->getReplicatedTemplate() : nullptr)
            info.name = t->getName();
        info.priority = ghost->priority;
        m_prioVec.push_back(info);
        std::push_heap(m_prioVec.begin(), m_prioVec.end(), GhostPrioLessComp());
    }
    return m_prioVec;
}

} // namespace kelv::vh
