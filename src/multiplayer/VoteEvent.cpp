/*
 * Carries a vote through a bit stream, with writer and reader going through the same eight fields
 * in the same order and widths. A field added to one side must be added at the same place in the
 * other.
 */
#include "multiplayer/VoteEvent.h"

namespace kelv::vh {

bool VoteEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(target, 8);
    stream->writeUnsigned(countA, 8);
    stream->writeUnsigned(countB, 8);
    stream->writeUnsigned(recordValue, 8);
    stream->writeUnsigned(voterId, 8);
    // Copied as the float's raw 32 bits, so the value arrives without rounding.
    stream->writeBits(&votingTime, 32);
    stream->writeUnsigned(state, 0, c_maxState);
    stream->writeUnsigned(voteType, 0, c_maxType);
    return finish(stream);
}

bool VoteEvent::deSerialize(BitStream* stream)
{
    target = static_cast<std::uint8_t>(stream->readUnsigned(8));
    countA = static_cast<std::uint8_t>(stream->readUnsigned(8));
    countB = static_cast<std::uint8_t>(stream->readUnsigned(8));
    recordValue = static_cast<std::uint8_t>(stream->readUnsigned(8));
    voterId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    stream->readBits(&votingTime, 32);
    state = stream->readUnsigned(0, c_maxState);
    voteType = stream->readUnsigned(0, c_maxType);
    return finish(stream);
}

} // namespace kelv::vh
