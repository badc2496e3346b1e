/*
 * Carries player actions between a connection's two ends, repeating recent ones so that a lost
 * packet need not lose input. add() fills a sliding window, and transmit() writes all of it each
 * time without emptying it. The receiver reads a whole block into m_received before
 * processRcvdPlayerActions passes on the new ones, using m_lastAcceptedIndex to drop repeats.
 */
#include "multiplayer/PlayerActionManager.h"

#include "base/Debug.h"
#include "multiplayer/ISessionPlayer.h"

namespace kelv::vh {

using sarn::io::BitStream;

PlayerActionManager::PlayerActionManager()
{
    const sarn::io::PlayerInput empty;
    // An unmapped axis encodes as mid-scale, whereas the zero a fresh PlayerAction holds would
    // mean full negative deflection.
    for (PlayerAction& a : m_sendWindow)
        a.set(empty);
}

bool PlayerActionManager::add(const PlayerAction& action)
{
    // A full window drops its oldest action: 5, 6, 7 becomes 6, 7, 8.
    if (m_sendCount == c_sendWindow) {
        for (int i = 1; i < c_sendWindow; ++i)
            m_sendWindow[i - 1] = m_sendWindow[i];
        --m_sendCount;
    }
    m_sendWindow[m_sendCount++] = action;
    return true;
}

bool PlayerActionManager::processReceivedPacket(BitStream* stream)
{
    const unsigned count = stream->readUnsigned(c_countBits);
    // Only the first index is sent and the others are counted up from it, so the actions given to
    // add() must have consecutive indices.
    const int first = count > 0 ? stream->readSigned(32) : 0;
    // More actions than a client ever sends (three) fit the buffer, up to
    // six; a block that announces more is refused.
    if (stream->hasError() || count > c_maxReceived) {
        stream->clearError();
        m_error = c_errUnreadable;
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        if (!m_received[i].readFromStream(stream)) {
            m_error = c_errUnreadable;
            return false;
        }
        // Wraps instead of overflowing for a first index near the top.
        m_received[i].index = static_cast<std::int32_t>(static_cast<std::uint32_t>(first) + i);
    }
    processRcvdPlayerActions(static_cast<int>(count));
    return true;
}

bool PlayerActionManager::processRcvdPlayerActions(int count)
{
    if (count <= 0)
        return false;
    // The accepted index stays put without a player, so repeats of these actions can still be
    // taken once one is bound.
    if (!m_player)
        return true;
    const int last = m_lastAcceptedIndex;
    for (int i = 0; i < count; ++i) {
        const PlayerAction& a = m_received[i];
        // After 41 was accepted, a block of 40, 41, 42 passes on only 42.
        if (a.index > last && a.index > m_lastAcceptedIndex) {
            m_player->pushBackAction(a);
            m_lastAcceptedIndex = a.index;
        }
    }
    return true;
}

int PlayerActionManager::transmit(BitStream* stream, PacketStatus&, unsigned int budget)
{
    if (!m_player)
        return 0;
    BlockStart start;
    if (!beginBlock(stream, budget, c_countBits, start))
        return 0;
    int written = 0;
    if (m_sendCount > 0) {
        stream->writeSigned(m_sendWindow[0].index, 32);
        bool ok = !stream->hasError();
        for (int i = 0; ok && i < m_sendCount; ++i) {
            ok = m_sendWindow[i].writeToStream(stream);
            written += ok ? 1 : 0;
        }
        if (!ok) {
            sarn::Debug(sarn::c_DTError) << sarn::formatString(
                "PlayerActionManager failed to write stream size %d numNewActions %d",
                static_cast<int>(stream->getByteSize()), written);
            m_error = c_errUnreadable;
            // One failed action discards the whole block, including those already written.
            written = 0;
        }
    }
    if (written > 0) {
        // The count comes first in the block but is known only now, so it is filled in afterwards.
        stream->setWritePosition(start.position);
        stream->writeUnsigned(static_cast<unsigned>(written), c_countBits);
        stream->resetWritePosition();
    } else {
        dropBlock(stream, start);
    }
    return endBlock(stream, start);
}

} // namespace kelv::vh
