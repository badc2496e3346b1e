/*
 * Converts the events of play to bits and back. A serialize starts with beginSerialize, writes its
 * fields and returns the verdict of finish; the matching deSerialize reads the same widths in the
 * same order. Nothing in the stream marks where a field begins, so both halves must change
 * together. Values too large for their field are masked or clamped on writing, according to the
 * field.
 */
#include "multiplayer/GamePlayEvents.h"

#include <algorithm>
#include <cstring>

namespace kelv::vh {

namespace {

// Ranged fields take the nearest value of their range rather than failing.
unsigned clamped(unsigned value, unsigned max)
{
    // With a limit of 4, a value of 9 goes out as 4; the event itself keeps its 9.
    return std::min(value, max);
}

} // namespace

// The fields take 496 bits whatever lastIndex says: two bytes, then ten pairs of 32 and 16 bits.
bool PlayerStatsEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(lastIndex, 8);
    stream->writeUnsigned(playerId, 8);
    for (const auto& [key, count] : entries) {
        stream->writeUnsigned(key, 32);
        stream->writeUnsigned(count, 16);
    }
    return finish(stream);
}

bool PlayerStatsEvent::deSerialize(BitStream* stream)
{
    lastIndex = static_cast<std::uint8_t>(stream->readUnsigned(8));
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    // All ten pairs are overwritten, so nothing the event held before remains.
    for (auto& [key, count] : entries) {
        key = stream->readUnsigned(32);
        count = static_cast<std::uint16_t>(stream->readUnsigned(16));
    }
    return finish(stream);
}

bool HitFromPosEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // The mask wraps instead of clamping, which suits sides that form a circle: -1 given to the
    // constructor is stored as 255 and sent as 7.
    stream->writeUnsigned(direction & 7u, 3);
    stream->writeUnsigned(strength, 8);
    return finish(stream);
}

bool HitFromPosEvent::deSerialize(BitStream* stream)
{
    direction = static_cast<std::uint8_t>(stream->readUnsigned(3));
    strength = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

bool VoteEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(target, 8);
    stream->writeUnsigned(countA, 8);
    stream->writeUnsigned(countB, 8);
    stream->writeUnsigned(recordValue, 8);
    stream->writeUnsigned(voterId, 8);
    // The float travels as its raw 32 bits, so it comes back unrounded.
    stream->writeBits(&votingTime, 32);
    stream->writeUnsigned(clamped(state, c_maxState), 0, c_maxState);
    stream->writeUnsigned(clamped(voteType, c_maxVoteType), 0, c_maxVoteType);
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
    // The limits must be those used for writing, because a ranged field is coded by its range.
    state = stream->readUnsigned(0, c_maxState);
    voteType = stream->readUnsigned(0, c_maxVoteType);
    return finish(stream);
}

bool SpecialGameEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // Two bits hold 0 to 3; a larger kind loses its upper bits, so 5 is sent as 1.
    stream->writeUnsigned(kind & 3u, 2);
    return finish(stream);
}

bool SpecialGameEvent::deSerialize(BitStream* stream)
{
    kind = static_cast<std::uint8_t>(stream->readUnsigned(2));
    return finish(stream);
}

bool FlagHolderEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeBool(holding);
    stream->writeUnsigned(playerId, 8);
    return finish(stream);
}

bool FlagHolderEvent::deSerialize(BitStream* stream)
{
    holding = stream->readBool();
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

bool ControlPointCapturedEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(first, 8);
    stream->writeUnsigned(second, 8);
    return finish(stream);
}

bool ControlPointCapturedEvent::deSerialize(BitStream* stream)
{
    first = static_cast<std::uint8_t>(stream->readUnsigned(8));
    second = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

// Offset and length count bytes of the text. A negative offset is treated as the end of the text,
// so nothing is copied. The fragment length is not cut to what is left: 20 bytes of text with
// offset 15 and length 15 give a length of 15, with 5 bytes copied and 10 zeros after them.
ChatFragmentEvent::ChatFragmentEvent(const ChatMessage& message, int offset, int length, bool isFirst)
    : first(isFirst),
      targetIsZero(message.target == 0),
      noPlayer(message.firstFlag),
      secondFlag(message.secondFlag),
      playerId(message.playerId),
      totalLength(static_cast<std::uint8_t>(std::min(message.text.size(), ChatMessage::c_maxText))),
      fragmentLength(static_cast<std::uint8_t>(std::clamp(length, 0, c_maxFragment)))
{
    // Only the bytes that exist are copied; the rest of the fragment stays zero.
    const std::size_t from = offset < 0 ? message.text.size() : static_cast<std::size_t>(offset);
    if (from < message.text.size()) {
        const std::size_t available = message.text.size() - from;
        std::memcpy(text, message.text.data() + from, std::min<std::size_t>(fragmentLength, available));
    }
}

// Later fragments leave out the message's details to save room. A full first fragment with a
// player takes 144 bits after beginSerialize, a full later one 125.
bool ChatFragmentEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeBool(first);
    if (first) {
        stream->writeBool(targetIsZero);
        stream->writeBool(noPlayer);
        stream->writeBool(secondFlag);
        // The reader has the flag by now and knows whether these 8 bits follow.
        if (!noPlayer)
            stream->writeUnsigned(static_cast<unsigned>(playerId) & 0xFFu, 8);
        stream->writeUnsigned(totalLength, 8);
    }
    const unsigned n = clamped(fragmentLength, c_maxFragment);
    stream->writeUnsigned(n, 4);
    stream->writeBits(text, 8 * n);
    return finish(stream);
}

bool ChatFragmentEvent::deSerialize(BitStream* stream)
{
    first = stream->readBool();
    // A later fragment carries none of these, so they are set to defaults first and show no values
    // from earlier use.
    targetIsZero = noPlayer = secondFlag = false;
    totalLength = 0;
    playerId = -1;
    if (first) {
        targetIsZero = stream->readBool();
        noPlayer = stream->readBool();
        secondFlag = stream->readBool();
        if (!noPlayer)
            playerId = static_cast<int>(stream->readUnsigned(8));
        totalLength = static_cast<std::uint8_t>(stream->readUnsigned(8));
    }
    // Four bits cannot exceed 15, the size of text, so the read below stays inside the array.
    fragmentLength = static_cast<std::uint8_t>(stream->readUnsigned(4));
    // Bytes past the fragment read as zero. A full fragment has no terminator, so users must go by
    // fragmentLength.
    std::memset(text, 0, sizeof text);
    stream->readBits(text, 8u * fragmentLength);
    return finish(stream);
}

} // namespace kelv::vh
