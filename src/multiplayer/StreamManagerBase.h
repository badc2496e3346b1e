#pragma once
// What every stream manager shares: reference count, stream id, connection
// id and error code; and a stream that has no block in either direction, for
// the streams a connection keeps a place for.
#include "base/Component.h"
#include "multiplayer/IStreamManager.h"

namespace kelv::vh {

class StreamManagerBase : public sarn::SimpleComponent<IStreamManager, IID_IStreamManager> {
public:
    static constexpr int c_errResend = 1;
    static constexpr int c_errUnreadable = 2;

    int getStreamManagerId() const override { return m_streamId; }
    void setStreamManagerId(int id) override
    {
        if (m_streamId == -1)
            m_streamId = id;
    }
    void setConnectionId(int id) override { m_connectionId = id; }
    int getError() const override { return m_error; }

protected:
    // Lowers the stream's byte limit to what the budget leaves (0: none) and
    // gives the limit to restore.
    static unsigned int applyBudget(sarn::io::BitStream* stream, unsigned int budget);
    // Puts the stream back to a position and byte size noted together, with
    // the bits after the position cleared, so a rolled-back block leaves
    // nothing behind.
    static void rollBack(sarn::io::BitStream* stream, const sarn::io::BSPosition& position, unsigned int byteSize);

    int m_streamId = -1;
    std::int32_t m_connectionId = 0;
    int m_error = 0;
};

// Writes nothing; a block of it from a peer cannot be read.
class EmptyStreamManager : public StreamManagerBase {
public:
    bool processReceivedPacket(sarn::io::BitStream*) override
    {
        m_error = c_errUnreadable;
        return false;
    }
    void handlePacketStatus(PacketStatus&, bool&) override {}
    int transmit(sarn::io::BitStream*, PacketStatus&, unsigned int) override { return 0; }
};

inline unsigned int StreamManagerBase::applyBudget(sarn::io::BitStream* stream, unsigned int budget)
{
    const unsigned int limit = stream->getByteSizeLimit();
    if (budget != 0) {
        const unsigned int wanted = stream->getByteSize() + budget;
        if (limit == 0 || wanted < limit)
            stream->setByteSizeLimit(wanted);
    }
    return limit;
}

inline void StreamManagerBase::rollBack(sarn::io::BitStream* stream, const sarn::io::BSPosition& position,
                                        unsigned int byteSize)
{
    stream->clearError();
    stream->setByteSize(byteSize);
    stream->setPosition(position);
    const unsigned int rest = byteSize * 8 - position.bitPosition;
    if (rest > 0) {
        stream->writeUnsigned(0, rest);
        stream->setPosition(position);
    }
}

} // namespace kelv::vh
