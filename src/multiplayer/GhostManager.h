#pragma once
// The ghost stream of one client connection. It keeps a ghost per replicated
// object in the client's scope (the state bits the client still lacks and the
// priority it competes with), writes one ghost block into each datagram (the
// client's control-object state, lost removals, then ghosts by accumulated
// priority while they fit), and puts the state of lost datagrams back. The
// same class reads ghost blocks on a receiving peer.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/MemoryPool.h"
#include "multiplayer/IConnectionGhosts.h"
#include "multiplayer/ControlObjectState.h"
#include "multiplayer/IGhostConnection.h"
#include "multiplayer/StreamManagerBase.h"
#include "net/NetworkableStateMask.h"

namespace kelv::sarn::io {
class BitStream;
class NetworkableDescriptor;
class NetworkManager;
} // namespace kelv::sarn::io

namespace kelv::vh {

using sarn::u32;

enum GhostAction : std::uint32_t { GANone = 0, GAUpdate = 1, GAInvalid = 2, GARemove = 3 };

struct GhostObject {
    std::uint16_t ghostId = 0;
    std::uint16_t networkId = 0;
    // On the manager's list of ghosts that may have something to send.
    // Next to the mask: every connection's merge of a frame's masks touches
    // only these, so they share a cache line.
    bool listed = false;
    GhostAction state = GAUpdate;
    sarn::io::NetworkableStateMask pendingMask;
    sarn::io::NetworkableDescriptor* descriptor = nullptr; // not owned
    bool isStatic = false;
    float priority = 0.0f;
    float accumulatedPriority = 0.0f;
    bool sendable = false;
    // A record too large for its size field is logged once.
    bool oversizeLogged = false;
    // Its place among the manager's live ghosts.
    std::uint32_t liveIndex = 0;

    static inline sarn::IMemoryPool* mMemoryPool = nullptr;
};

// A ghost in the priority heap with its accumulated priority, which does
// not change while it is there: the heap's comparisons read no ghost.
struct GhostHeapEntry {
    float accumulatedPriority = 0.0f;
    GhostObject* ghost = nullptr;
};

struct GhostLessComp {
    bool operator()(const GhostHeapEntry& a, const GhostHeapEntry& b) const
    {
        return a.accumulatedPriority < b.accumulatedPriority;
    }
};

struct PrioInfo {
    std::string name;
    float priority = 0.0f;
};

struct GhostPrioLessComp {
    bool operator()(const PrioInfo& a, const PrioInfo& b) const { return a.priority < b.priority; }
};

// Stream 2 of a client connection, and what the game server's scoping
// speaks to.
class GhostManager : public StreamManagerBase, public IConnectionGhosts {
public:
    using u16 = std::uint16_t;
    using StateMaskList = std::vector<StateMaskRecord>;

    static constexpr u32 c_streamId = 2;
    static constexpr std::uint32_t c_ghostIdCount = 1023;
    static constexpr float c_topPriority = 10000.0f;
    static constexpr float c_staticPriority = 255.0f;
    static constexpr unsigned c_headerBits = 41;
    static constexpr unsigned c_maxRecordsPerBlock = 255;
    static constexpr unsigned c_maxHeapRecordsPerBlock = 40;
    static constexpr unsigned c_maxDataBits = 2047;
    static constexpr unsigned c_maxControlObjectBits = 4095;

    struct GhostSaveBufferEntry {
        GhostAction action = GANone;
        u16 ghostId = 0;
        u16 networkId = 0;
        sarn::io::NetworkableStateMask mask;
    };
    struct SaveListEntry {
        // Side by side, so that a block's records are written in one sweep
        // rather than a cache miss each.
        std::vector<GhostSaveBufferEntry> entries;
        u16 controlObjectId = 0;
        std::int32_t actionIndex = -1;
        std::int32_t baseLineSlot = -1;
        static inline sarn::IMemoryPool* mMemoryPool = nullptr;
    };
    struct ResendQueueEntry {
        GhostAction action = GARemove;
        u16 networkId = 0;
    };

    // Deltas that follow each full control-object state.
    static inline u32 m_numDeltasPerBaseLine = 5;

    // The pools every connection shares; made once.
    static void initMemoryPools();

    // Null uses the process's replication registry.
    explicit GhostManager(sarn::io::NetworkManager* network = nullptr);
    GhostManager(const GhostManager&) = delete;
    GhostManager& operator=(const GhostManager&) = delete;

    int getConnectionId() const { return m_connectionId; }

    void ghostObject(sarn::io::NetworkableDescriptor* descriptor, float priority, bool keepHigher) override;
    // The object is gone: its ghost forgets the descriptor and is never
    // scoped in again; an object that comes later under the same network id
    // gets a ghost of its own.
    void removeGhostObject(sarn::io::NetworkableDescriptor* descriptor) override;
    void removeGhostObject(GhostObject* ghost);
    void resetGhostStates() override;
    void reset() override;
    void removeOldGhosts(bool all);
    void addGhostable(u16 networkId) override;
    void removeGhostable(u16 networkId) override;
    void updateStateMasks(const StateMaskList& masks) override;
    bool updatePlayerControlObject(const IGhostPlayer* player, int simulationFrame);
    // The game server names the connection's own player, whose facts come
    // through the face bound with setPlayer.
    bool updatePlayerControlObject(VHPlayer*, int simulationFrame) override
    {
        return updatePlayerControlObject(m_player, simulationFrame);
    }
    void setPlayer(const IGhostPlayer* player) { m_player = player; }
    void setReceiver(IGhostReceiver* receiver) { m_receiver = receiver; }
    // The game server's hit indication for the connection's player.
    void setHitIndication() override { m_control.oneShot = true; }

    void update(u32 tick, float ticksPerSecond) override;
    // Bytes the block added to the stream; 0 when there was nothing to send.
    unsigned transmit(sarn::io::BitStream* stream, GhostPacketStatus& status, unsigned budget);
    // Once for every datagram that carries a ghost block (transmit answered
    // more than 0), in the order they were sent.
    void handlePacketStatus(const GhostPacketStatus& status, const bool& delivered);
    bool processReceivedPacket(sarn::io::BitStream* stream) override;

    // The same as the connection's stream 2.
    int transmit(sarn::io::BitStream* stream, PacketStatus& status, unsigned int budget) override;
    void handlePacketStatus(PacketStatus& status, bool& delivered) override;

    std::vector<PrioInfo> getGhostPrioVec();

    // Inspection.
    const GhostObject* findGhost(u16 networkId) const;
    std::size_t getGhostCount() const { return m_ghostCount; }
    std::size_t getInFlightCount() const { return m_inFlight.size(); }
    std::size_t getResendQueueSize() const { return m_resendQueue.size(); }
    const ControlObjectState& getControlObjectState() const { return m_control; }
    u32 getBlockTick() const { return m_tick; }

protected:
    ~GhostManager() override;

private:
    sarn::io::NetworkManager* network() const;
    GhostObject* ghostOf(u16 networkId) const;
    // Puts the ghost on the list the next update looks at.
    void list(GhostObject* ghost);
    bool assignGhostId(u16& id);
    void deleteGhost(GhostObject* ghost);
    // Deletes one ghost that may still be in the priority heap.
    void forgetGhost(GhostObject* ghost);
    // One record inside its own write transaction; false leaves no bits.
    bool sendData(sarn::io::BitStream* stream, SaveListEntry* block, GhostAction action, u16 networkId,
                  GhostObject* ghost);
    bool writeData(sarn::io::BitStream* stream, GhostAction action, u16 networkId, GhostObject* ghost);
    bool readData(sarn::io::BitStream* stream);
    // Finished blocks are kept, with their entries' room, for the next
    // datagrams, up to a bound; the rest go back to the pool.
    SaveListEntry* newBlock();
    void freeBlock(SaveListEntry* block);

    // The control-object record at the head of a block.
    bool writeControlObjectState(sarn::io::BitStream* stream);
    bool writeControlObjectBody(sarn::io::BitStream* stream, sarn::io::NetworkableDescriptor* descriptor);
    bool readControlObjectState(sarn::io::BitStream* stream);

    sarn::io::NetworkManager* m_network;
    // The ghost id of each network id, c_noGhost where it has none.
    static constexpr u16 c_noGhost = 0xFFFF;
    std::vector<u16> m_ghostIds;
    std::size_t m_ghostCount = 0;
    // Indexed by ghost id; null where the id is free.
    std::vector<GhostObject*> m_byGhostId;
    // Every ghost, in no order, for the walks over all of them.
    std::vector<GhostObject*> m_live;
    // Ghosts with bits or a removal pending, or that may have them; the
    // rest have nothing to send, so an update never looks at them.
    std::vector<GhostObject*> m_listed;
    // The ghosts of one merge of state masks, with their record's place.
    struct Merge {
        GhostObject* ghost = nullptr;
        std::uint32_t record = 0;
        u16 ghostId = 0;
    };
    std::vector<Merge> m_merging;
    std::deque<u16> m_freeIds;
    bool m_freeIdsFilled = false;
    bool m_outOfIdsLogged = false;
    std::vector<GhostHeapEntry> m_heap;
    std::deque<SaveListEntry*> m_inFlight;
    static constexpr std::size_t c_maxSpareBlocks = 16;
    std::vector<SaveListEntry*> m_spareBlocks;
    unsigned m_recordCount = 0;
    std::deque<ResendQueueEntry> m_resendQueue;
    // Indexed by network id, like m_ghostIds: it is asked for each ghost made
    // and each block that carries the control object.
    std::vector<bool> m_ghostable = std::vector<bool>(0x10000, false);
    u32 m_tick = 0;
    // The sender's rate: a received block's tick is read at the last one given.
    float m_ticksPerSecond;
    float m_blockTime = 0.0f;
    ControlObjectState m_control;
    const IGhostPlayer* m_player = nullptr;
    IGhostReceiver* m_receiver = nullptr;
    std::vector<PrioInfo> m_prioVec;
};

} // namespace kelv::vh
