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
    // Where a block began: the stream's byte size, byte limit and position.
    struct BlockStart {
        unsigned int byteSize = 0;
        unsigned int limit = 0;
        sarn::io::BSPosition position;
    };
    // Lowers the stream's byte limit to what the budget leaves (0: none) and
    // reserves the block's header; false, with the limit back, when the
    // header does not fit.
    static bool beginBlock(sarn::io::BitStream* stream, unsigned int budget, unsigned int headerBits,
                           BlockStart& start);
    // Takes the block out again, header and all.
    static void dropBlock(sarn::io::BitStream* stream, const BlockStart& start)
    {
        rollBack(stream, start.position, start.byteSize);
    }
    // Puts the limit back; the bytes the block added.
    static int endBlock(sarn::io::BitStream* stream, const BlockStart& start)
    {
        stream->setByteSizeLimit(start.limit);
        return static_cast<int>(stream->getByteSize()) - static_cast<int>(start.byteSize);
    }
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

inline bool StreamManagerBase::beginBlock(sarn::io::BitStream* stream, unsigned int budget, unsigned int headerBits,
                                          BlockStart& start)
{
    start.byteSize = stream->getByteSize();
    start.limit = stream->getByteSizeLimit();
    stream->getPosition(start.position);
    if (budget != 0) {
        const unsigned int wanted = start.byteSize + budget;
        if (start.limit == 0 || wanted < start.limit)
            stream->setByteSizeLimit(wanted);
    }
    if (stream->skipBits(headerBits))
        return true;
    stream->clearError();
    stream->setByteSizeLimit(start.limit);
    return false;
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
