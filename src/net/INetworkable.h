#pragma once
// A replicated unit of state: it keeps a mask of changed fields, writes the
// masked fields into a bit stream and reads them back on the other peer. The
// replication core calls it; the game's networkables implement it.
#include <cstdint>

#include "base/IBase.h"
#include "net/NetIds.h"

namespace kelv::sarn::io {

class BitStream;
class IReplicatedObject;
class INetworkableInfo;
struct BaseLineData;

// The precision handed to the writers.
constexpr int StatePrecisionLowest = 0;
constexpr int StatePrecisionLow = 1;
constexpr int StatePrecisionGhost = 2;
constexpr int StatePrecisionFull = 3;

class INetworkable : public IBase {
public:
    // Binds the networkable to its owner (a world object).
    virtual bool init(void* owner) = 0;
    // The state bits a ghost update may carry.
    virtual unsigned int getGhostStateMask() const = 0;
    // ORs the bits of every changed part into *mask; never clears bits.
    virtual void updateStateMask(unsigned int* mask) = 0;
    // Starts fetching what the next updateStateMask reads; the frame's walk
    // calls it a few networkables ahead, so their cache misses overlap.
    virtual void prefetchStateMask() const = 0;
    virtual bool getNetUpdate(BitStream& stream, BaseLineData* baseline, unsigned int mask, int precision,
                              bool fullPrecision) = 0;
    virtual bool setNetUpdate(BitStream& stream, float time, bool reset, BaseLineData* baseline,
                              bool fullPrecision) = 0;
    // Appends the newest state at the baseline's fill position.
    virtual bool getBaseLine(BaseLineData& baseline) = 0;
    // The fewest bits one update takes.
    virtual unsigned int getMinimumBitSize() const = 0;

    // The id the replication core knows this networkable by.
    virtual std::uint16_t getNetworkableId() const = 0;
    virtual void setNetworkableId(std::uint16_t id) = 0;
    // The settings of the owner's template; null for a plain networkable.
    virtual const INetworkableInfo* getNetworkableInfo() const = 0;
    // Copied from the info when the networkable is attached; a negative one
    // makes the descriptor static, 0 scopable without a ghost.
    virtual float getBasePriority() const = 0;
    // Set when the networkable is attached to its object; null clears it.
    virtual void setNetworkableInfo(INetworkableInfo* info) = 0;
    virtual void setBasePriority(float priority) = 0;
    // True for a networkable that hears of every change to what it records
    // (through ownerChanged); the others are asked for their mask every frame.
    virtual bool getTellsChanges() const = 0;
    // Called by the owner when what the networkable records may have changed.
    virtual void ownerChanged() = 0;
};

// The face of a networkable that belongs to a world object.
class INetworkableObject : public IBase {
public:
    // The object this networkable replicates.
    virtual IReplicatedObject* getOwner() const = 0;
    // Sets the owner to the state predicted for the time from the history.
    virtual void predict(float time) = 0;
};

} // namespace kelv::sarn::io
