/*
 * Packs player and object events into a bit stream and unpacks them on the other peer. Each
 * serialize calls beginSerialize and then writes its fields; the matching deSerialize must read
 * the same fields in the same order and widths, since nothing in the stream marks where a field
 * starts. Both normally end in finish, which gives the result. The two object creation events also
 * act on confirmation: eventReceivedByRemote looks up the game object and reports the new ids as
 * ready for ghosting.
 */
#include "multiplayer/PlayerEvents.h"

#include <cstring>

#include "multiplayer/IGameNetworked.h"
#include "world/IGame.h"

namespace kelv::vh {

namespace {

// The networked face of the game object, or null.
IGameNetworked* networkedGame()
{
    sarn::IBase* face = game ? game->queryInterface(IID_IGameNetworked) : nullptr;
    // The cast relies on queryInterface returning the IBase of the IGameNetworked face itself; a
    // null result stays null.
    return static_cast<IGameNetworked*>(face);
}

} // namespace

bool CreateObjectEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(templateId, 32);
    stream->writeUnsigned(objectId, 16);
    stream->writeBool(hasTransform);
    // The flag just written tells the reader whether the two vectors follow, so both sides must
    // branch on it alike.
    if (hasTransform) {
        stream->writeFullVector(position);
        stream->writeFullVector(rotation);
    }
    return finish(stream);
}

bool CreateObjectEvent::deSerialize(BitStream* stream)
{
    templateId = stream->readUnsigned(32);
    objectId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    hasTransform = stream->readBool();
    if (hasTransform) {
        position = stream->readFullVector();
        rotation = stream->readFullVector();
    } else {
        position = sarn::Vec3();
    }
    return finish(stream);
}

void CreateObjectEvent::eventReceivedByRemote(void* context)
{
    // The context is read as a pointer to a 32-bit connection id, so callers must pass exactly
    // that; null is ignored.
    if (IGameNetworked* networked = networkedGame(); networked && context)
        networked->confirmGhost(*static_cast<const std::int32_t*>(context), objectId);
}

bool CreateMultipleObjectsEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(templateId, 32);
    stream->writeUnsigned(firstObjectId, 16);
    // A count outside the limit is refused before it reaches the 4-bit field.
    if (count < 0 || count > c_maxCount) {
        stream->clearError();
        return false;
    }
    stream->writeUnsigned(static_cast<unsigned>(count), 4);
    return finish(stream);
}

bool CreateMultipleObjectsEvent::deSerialize(BitStream* stream)
{
    templateId = stream->readUnsigned(32);
    firstObjectId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    count = static_cast<int>(stream->readUnsigned(4));
    return finish(stream);
}

void CreateMultipleObjectsEvent::eventReceivedByRemote(void* context)
{
    IGameNetworked* networked = networkedGame();
    if (!networked || !context)
        return;
    const std::int32_t connection = *static_cast<const std::int32_t*>(context);
    // The ids are consecutive: a first id of 200 and a count of 3 confirm 200, 201 and 202, and a
    // count of 0 confirms nothing.
    for (int i = 0; i < count; ++i)
        networked->confirmGhost(connection, static_cast<unsigned>(firstObjectId + i));
}

bool CreatePlayerEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // Team has 3 bits here (0 to 7) and spawn group 4 (0 to 15), narrower than the 8 bits used by
    // SetTeamEvent and SpawnRequestEvent.
    stream->writeUnsigned(team, 3);
    stream->writeUnsigned(spawnGroup, 4);
    stream->writeBool(flag);
    stream->writeUnsigned(playerId, 8);
    stream->writeUnsigned(playerNetworkableId, 16);
    stream->writeUnsigned(defaultVehicleId, 16);
    stream->writeUnsigned(defaultCameraId, 16);
    stream->writeUnsigned(kitId, 16);
    stream->writeBool(isAI);
    // The name always takes 32 bytes, however short it is, so no length is sent.
    stream->writeBits(name, 256);
    return finish(stream);
}

bool CreatePlayerEvent::deSerialize(BitStream* stream)
{
    team = stream->readUnsigned(3);
    spawnGroup = stream->readUnsigned(4);
    flag = stream->readBool();
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    playerNetworkableId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    defaultVehicleId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    defaultCameraId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    kitId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    isAI = stream->readBool();
    stream->readBits(name, 256);
    // A name that fills all 32 bytes arrives without a terminator, so one is placed behind them.
    name[32] = '\0';
    return finish(stream);
}

bool ExitVehicleEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeBool(flag);
    stream->writeUnsigned(playerId, 8);
    return finish(stream);
}

bool ExitVehicleEvent::deSerialize(BitStream* stream)
{
    flag = stream->readBool();
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

bool SetTeamEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // Both fields are 8 bits wide, so swapping them on one side only would raise no stream error
    // and would mix up team and player.
    stream->writeUnsigned(team, 8);
    stream->writeUnsigned(playerId, 8);
    return finish(stream);
}

bool SetTeamEvent::deSerialize(BitStream* stream)
{
    team = static_cast<std::uint8_t>(stream->readUnsigned(8));
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

bool SpawnRequestEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(spawnGroup, 8);
    stream->writeUnsigned(kit, 8);
    return finish(stream);
}

bool SpawnRequestEvent::deSerialize(BitStream* stream)
{
    spawnGroup = static_cast<std::uint8_t>(stream->readUnsigned(8));
    kit = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

SetPlayerNameEvent::SetPlayerNameEvent(std::uint8_t player, const std::string& text) : playerId(player)
{
    copyText(name, sizeof name, text);
    // The length is measured on the copied text, so it fits any shortening, and it counts the
    // terminator: "Ann" gives 4.
    length = static_cast<std::uint32_t>(std::strlen(name) + 1);
}

bool SetPlayerNameEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // The length sets how many bytes writeBits takes from name, so it must not exceed the array.
    if (length > sizeof name) {
        stream->clearError();
        return false;
    }
    stream->writeUnsigned(length, 8);
    stream->writeBits(name, 8 * length);
    stream->writeUnsigned(playerId, 8);
    return finish(stream);
}

bool SetPlayerNameEvent::deSerialize(BitStream* stream)
{
    length = stream->readUnsigned(8);
    // The check has to come before readBits, which would otherwise write past the end of name for
    // a large length.
    if (stream->hasError() || length > sizeof name) {
        stream->clearError();
        return false;
    }
    // Clearing first keeps the tail of an earlier, longer name from remaining behind a shorter
    // one.
    std::memset(name, 0, sizeof name);
    stream->readBits(name, 8 * length);
    // The sender's zero is not trusted.
    name[c_maxName] = '\0';
    playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
    return finish(stream);
}

} // namespace kelv::vh
