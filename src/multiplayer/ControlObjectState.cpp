// The control-object record of the ghost manager: the state of the object the
// client's player controls, in full as a new baseline or as a delta against
// the newest baseline the client is known to hold.
#include "multiplayer/ControlObjectState.h"

#include "base/Debug.h"
#include "multiplayer/GhostManager.h"
#include "net/BitStream.h"
#include "net/INetworkable.h"
#include "net/IReplicatedObject.h"
#include "net/NetworkManager.h"
#include "net/NetworkableDescriptor.h"
#include "world/IObject.h"

namespace kelv::vh {

using namespace sarn;
using io::BitStream;
using io::BSPosition;
using io::NetworkableDescriptor;

namespace {

// The absolute position of the root of the object the descriptor replicates;
// the origin for a descriptor that replicates no world object.
Vec3 rootPosition(const NetworkableDescriptor* descriptor)
{
    // Each step of the chain may come up empty. A root that is no world object makes the
    // dynamic_cast null and so gives the origin as well.
    io::INetworkable* first = descriptor->getFirstNetworkable();
    IBase* face = first ? first->queryInterface(io::IID_INetworkableObject) : nullptr;
    io::IReplicatedObject* owner = face ? static_cast<io::INetworkableObject*>(face)->getOwner() : nullptr;
    auto* root = dynamic_cast<world::IObject*>(io::getRootParent(owner));
    return root ? Vec3(root->getAbsolutePosition()) : Vec3(0.0f, 0.0f, 0.0f);
}

} // namespace

// Takes the vehicle id and action index from the player, for writeControlObjectState to send
// later. Without a player the record keeps its earlier values and the call still succeeds.
bool GhostManager::updatePlayerControlObject(const IGhostPlayer* player, int)
{
    if (!player)
        return true;
    m_control.known = true;
    m_control.pendingActionIndex = player->getLastAppliedActionIndex();
    const u16 vehicle = player->getControlObjectNetworkId();
    // Baselines belong to the object they were taken from. If slot 3 was acknowledged for id 40
    // and the player moves to id 41, the slot becomes -1 and the next body is a full state.
    if (vehicle != m_control.networkId)
        m_control.acknowledgedBaseLineSlot = -1;
    m_control.networkId = vehicle;
    // An index already reported is replaced by -1: with 120 last reported and the player still at
    // 120, -1 is sent instead of repeating 120.
    if (m_control.lastReportedActionIndex != -1 && m_control.lastReportedActionIndex == m_control.pendingActionIndex)
        m_control.pendingActionIndex = -1;
    return true;
}

// Writes the size, action index, hit flag, root position, object id and body, in the order
// readControlObjectState reads them. Every failure after beginWrite goes through cancelWrite, so a
// record is sent whole or not at all.
bool GhostManager::writeControlObjectState(BitStream* stream)
{
    if (!m_ghostable[m_control.networkId] || !m_control.baseLines)
        return false;
    stream->beginWrite();
    BSPosition sizeField;
    stream->getPosition(sizeField);
    // The size is known only once the body is written, so its 12 bits are skipped here and filled
    // in at the end.
    if (!stream->skipBits(12)) {
        stream->cancelWrite();
        return false;
    }
    // Counting starts behind the size field. The reader takes its start at the same point, so both
    // sides leave those 12 bits out.
    const unsigned start = stream->getBitPosition();
    stream->writeSigned(m_control.pendingActionIndex, 32);
    stream->writeBool(m_control.oneShot);
    m_control.oneShot = false;

    io::NetworkManager* manager = network();
    NetworkableDescriptor* descriptor = manager ? manager->getDescriptor(m_control.networkId) : nullptr;
    if (!descriptor) {
        // The vehicle went away before the player was moved off it.
        Debug(c_DTWarning) << "Control object not found";
        stream->cancelWrite();
        return false;
    }
    // The position must be coded with no reference, as the reader has none yet. Only then does it
    // become the reference for the vectors that follow; the reader repeats the same three steps.
    // On success it stays set, while the later failure paths reset it.
    stream->resetCompressionVector();
    const Vec3 position = rootPosition(descriptor);
    stream->writeCompressedVector(position, 1.0f);
    stream->setCompressionVector(position);
    stream->writeUnsigned(m_control.networkId, 16);
    if (!writeControlObjectBody(stream, descriptor)) {
        stream->cancelWrite();
        stream->resetCompressionVector();
        return false;
    }
    const unsigned size = stream->getBitPosition() - start;
    // The size has to fit its 12-bit field, which can state at most 4095.
    if (size > c_maxControlObjectBits) {
        Debug(c_DTLog) << "control object size is to big!!! " << size;
        stream->cancelWrite();
        stream->resetCompressionVector();
        return false;
    }
    stream->setWritePosition(sizeField);
    stream->writeUnsigned(size, 12);
    // Moves writing back behind the body after the jump to the size field, so that what follows
    // does not overwrite the record.
    stream->resetWritePosition();
    if (stream->hasError()) {
        stream->clearError();
        stream->cancelWrite();
        stream->resetCompressionVector();
        return false;
    }
    stream->endWrite();
    return true;
}

// Writes a delta bit, a 3-bit slot and the state itself. On false the caller must cancel the
// write, since part of the body may already be on the stream.
bool GhostManager::writeControlObjectBody(BitStream* stream, NetworkableDescriptor* descriptor)
{
    io::NetworkManager* manager = network();
    // A full state is due when the client holds no known baseline or the deltas are used up. With
    // m_numDeltasPerBaseLine at 10, at most ten deltas follow a full state before the next one.
    if (m_control.acknowledgedBaseLineSlot == -1 || m_control.deltasLeft <= 0) {
        stream->writeBool(false);
        int slot = (m_control.lastWrittenBaseLineSlot + 1) % ControlObjectState::c_baseLineSlots;
        // After eight lost full states the turn comes back to the slot the
        // deltas refer to; writing over it would change their reference on
        // this side only.
        if (slot == m_control.acknowledgedBaseLineSlot)
            slot = (slot + 1) % ControlObjectState::c_baseLineSlots;
        if (!manager->getBaseLine(m_control.baseLines[slot], descriptor)) {
            Debug(c_DTWarning) << "Failed to get baseLine";
            return false;
        }
        stream->writeUnsigned(static_cast<unsigned>(slot), 3);
        if (!manager->getNetUpdate(*stream, descriptor, nullptr, io::StatePrecisionFull, false) || stream->hasError())
            return false;
        // The slot counts as written only after the update went onto the stream without error; a
        // failed try uses the same slot number next time.
        m_control.lastWrittenBaseLineSlot = slot;
        m_control.blockBaseLineSlot = slot;
        m_control.deltasLeft = static_cast<std::int32_t>(m_numDeltasPerBaseLine);
        return true;
    }
    stream->writeBool(true);
    // Deltas refer to the acknowledged slot and not to the one written last, because a newer full
    // state may still be lost on its way.
    const int slot = m_control.acknowledgedBaseLineSlot;
    stream->writeUnsigned(static_cast<unsigned>(slot), 3);
    if (!manager->getNetUpdateDelta(*stream, descriptor, m_control.baseLines[slot], nullptr, io::StatePrecisionFull,
                                    false) ||
        stream->hasError())
        return false;
    --m_control.deltasLeft;
    return true;
}

// Reads a record in the order it was written and applies it to the object with the given id. On
// false the record may be only partly read, so the stream position is not that of the next item.
bool GhostManager::readControlObjectState(BitStream* stream)
{
    const unsigned size = stream->readUnsigned(12);
    const unsigned start = stream->getBitPosition();
    // Read to get past its 32 bits; the value is not used on this side.
    const std::int32_t actionIndex = stream->readSigned(32);
    m_control.oneShot = stream->readBool();
    stream->resetCompressionVector();
    const Vec3 position = stream->readCompressedVector(1.0f);
    stream->setCompressionVector(position);
    const u16 networkId = static_cast<u16>(stream->readUnsigned(16));
    if (stream->hasError() || !m_control.baseLines) {
        stream->clearError();
        return false;
    }
    (void)actionIndex;
    // Without a player, or with one that does not keep this object's state, the update is applied
    // with resetRead set.
    const bool resetRead = !(m_player && m_player->keepsControlObjectState(networkId));
    io::NetworkManager* manager = network();
    if (!manager || !manager->getObject(networkId)) {
        Debug(c_DTWarning) << "Control object not found!!! id " << networkId;
        return false;
    }
    const bool delta = stream->readBool();
    const unsigned slot = stream->readUnsigned(3);
    if (stream->hasError()) {
        stream->clearError();
        return false;
    }
    // Three bits give 0 to 7, which matches the c_baseLineSlots entries.
    io::BaseLineData& baseline = m_control.baseLines[slot];
    const float time = m_blockTime * 1000.0f;
    if (delta) {
        manager->setNetUpdateDelta(*stream, networkId, baseline, time, resetRead, true);
    } else {
        manager->setNetUpdate(*stream, networkId, time, resetRead, true);
        // The baseline is taken after the update has been applied, so the slot holds the received
        // state that later deltas refer to.
        if (!manager->getBaseLine(baseline, networkId)) {
            Debug(c_DTWarning) << "Failed to get baseLine";
            return false;
        }
    }
    if (stream->hasError()) {
        stream->clearError();
        return false;
    }
    const unsigned read = stream->getBitPosition() - start;
    // A difference means that writer and reader disagree about the object's fields. With 300 bits
    // indicated and 290 read, whatever comes next would be read from the wrong place.
    if (read != size) {
        Debug(c_DTWarning) << "Size differs bits read " << read << " indicated size " << size;
        return false;
    }
    return true;
}

} // namespace kelv::vh
