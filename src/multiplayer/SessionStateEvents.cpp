/*
 * Puts score, vehicle and radio events into a bit stream and takes them out again. The two halves
 * of each pair must handle the same fields in the same order and with the same widths, because the
 * code here writes no marker by which a reader could find its place again.
 */
#include "multiplayer/SessionStateEvents.h"

namespace kelv::vh {

bool ScoreMsgEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // A kind outside the range takes its nearest end.
    const int k = kind < 0 ? 0 : kind > c_maxKind ? c_maxKind : kind;
    stream->writeUnsigned(static_cast<unsigned>(k), 0, c_maxKind);
    stream->writeUnsigned(playerId, 8);
    // Tests the kind as given, not the clamped one. The two agree, because clamping an outside
    // value yields 0 or 10 and neither carries a victim.
    if (hasVictim()) {
        stream->writeUnsigned(victimId, 8);
        stream->writeUnsigned(weaponTemplateId, 32);
        stream->writeUnsigned(static_cast<unsigned>(hitMaterial) & 0xFFu, 8);
    }
    return finish(stream);
}

bool ScoreMsgEvent::deSerialize(BitStream* stream)
{
    // Must come first: hasVictim decides from it whether 48 more bits follow. For other kinds the
    // victim fields keep what they held.
    kind = static_cast<int>(stream->readUnsigned(0, c_maxKind));
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    if (hasVictim()) {
        victimId = static_cast<std::uint8_t>(stream->readUnsigned(8));
        weaponTemplateId = stream->readUnsigned(32);
        hitMaterial = static_cast<int>(stream->readUnsigned(8));
    }
    return finish(stream);
}

bool SetVehicleEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(playerId, 8);
    stream->writeUnsigned(vehicleId, 16);
    return finish(stream);
}

bool SetVehicleEvent::deSerialize(BitStream* stream)
{
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    vehicleId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    return finish(stream);
}

bool RadioMessageEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(messageId, 16);
    stream->writeBool(flag);
    stream->writeUnsigned(playerId, 8);
    return finish(stream);
}

bool RadioMessageEvent::deSerialize(BitStream* stream)
{
    messageId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    flag = stream->readBool();
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

} // namespace kelv::vh
