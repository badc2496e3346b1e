#pragma once
// The events that create and remove players and objects on a client, and the
// player's own requests that the session needs.
#include <cstdint>
#include <string>

#include "base/math/Vector.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/SessionStateEvents.h"

namespace kelv::vh {

// An object's networkable id.
using DestroyObjectEvent = UnsignedFieldEvent<GEDestroyObject, 16>;
// A player id.
using DestroyPlayerEvent = UnsignedFieldEvent<GEDestroyPlayer, 8>;
using CreatePlayerAckEvent = UnsignedFieldEvent<GECreatePlayerAck, 8>;
// The networkable id of what the client is to view from for a while.
using SetTempCameraEvent = UnsignedFieldEvent<GESetTempCamera, 16>;
// The kit a player changes to.
using ChangeKitEvent = UnsignedFieldEvent<GEChangeKit, 8>;
// The object spawner the server triggered.
using TriggerObjectSpawnerEvent = UnsignedFieldEvent<GETriggerObjectSpawner, 8>;

// A player and an object: the player's id, then the object's networkable id.
template <GameEventType Type>
class PlayerObjectEvent : public StreamableEvent {
public:
    PlayerObjectEvent() = default;
    PlayerObjectEvent(std::uint8_t player, std::uint16_t object) : playerId(player), objectId(object) {}
    GameEventType getType() const override { return Type; }
    bool serialize(BitStream* stream) override
    {
        beginSerialize(stream);
        stream->writeUnsigned(playerId, 8);
        stream->writeUnsigned(objectId, 16);
        return finish(stream);
    }
    bool deSerialize(BitStream* stream) override
    {
        playerId = static_cast<std::uint8_t>(stream->readUnsigned(8));
        objectId = static_cast<std::uint16_t>(stream->readUnsigned(16));
        return finish(stream);
    }

    std::uint8_t playerId = 0;
    std::uint16_t objectId = 0;
};

// The player's own soldier, now its default vehicle.
class SetDefaultVehicleEvent : public SetVehicleEvent {
public:
    using SetVehicleEvent::SetVehicleEvent;
    GameEventType getType() const override { return GESetDefaultVehicle; }
};

// The kit object a player picked up.
using HandlePickupEvent = PlayerObjectEvent<GEHandlePickup>;
// A player asks to look through a scout camera.
using ReqScoutCameraEvent = PlayerObjectEvent<GEReqScoutCamera>;

// The flag travels before the player.
class ExitVehicleEvent : public StreamableEvent {
public:
    ExitVehicleEvent() = default;
    ExitVehicleEvent(std::uint8_t player, bool f) : playerId(player), flag(f) {}
    GameEventType getType() const override { return GEExitVehicle; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t playerId = 0;
    bool flag = false;
};

// The team travels before the player.
class SetTeamEvent : public StreamableEvent {
public:
    SetTeamEvent() = default;
    SetTeamEvent(std::uint8_t player, std::uint8_t t) : playerId(player), team(t) {}
    GameEventType getType() const override { return GESetTeam; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t playerId = 0;
    std::uint8_t team = 0;
};

// Group 0 clears the player's spawn group and leaves the kit unused.
class SpawnRequestEvent : public StreamableEvent {
public:
    SpawnRequestEvent() = default;
    SpawnRequestEvent(std::uint8_t group, std::uint8_t k) : spawnGroup(group), kit(k) {}
    GameEventType getType() const override { return GESpawnRequest; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t spawnGroup = 0;
    std::uint8_t kit = 0;
};

// A rename: the length counts the terminating zero (1 to 33).
class SetPlayerNameEvent : public StreamableEvent {
public:
    static constexpr std::size_t c_maxName = 32;

    SetPlayerNameEvent() = default;
    // At most the first 32 characters are kept.
    SetPlayerNameEvent(std::uint8_t player, const std::string& text);
    GameEventType getType() const override { return GESetPlayerName; }
    bool serialize(BitStream* stream) override;
    // A length above 33 is unreadable; 0 reads as an empty name.
    bool deSerialize(BitStream* stream) override;
    std::string getName() const { return fieldText(name, sizeof name); }

    std::uint32_t length = 0;
    char name[c_maxName + 1] = {};
    std::uint8_t playerId = 0;
};

// Confirmed by the client, the object may be ghosted to it.
class CreateObjectEvent : public StreamableEvent {
public:
    GameEventType getType() const override { return GECreateObject; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    void eventReceivedByRemote(void* context) override;

    std::uint32_t templateId = 0;
    std::uint16_t objectId = 0;
    bool hasTransform = false;
    sarn::Vec3 position;
    sarn::Vec3 rotation;
};

// Up to 15 objects of one template with consecutive ids.
class CreateMultipleObjectsEvent : public StreamableEvent {
public:
    static constexpr int c_maxCount = 15;

    GameEventType getType() const override { return GECreateMultipleObjects; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    void eventReceivedByRemote(void* context) override;

    std::uint32_t templateId = 0;
    std::uint16_t firstObjectId = 0;
    int count = 0;
};

// From a client, the request for its player; from the server, a player.
class CreatePlayerEvent : public StreamableEvent {
public:
    GameEventType getType() const override { return GECreatePlayer; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    std::string getName() const { return fieldText(name, 32); }
    // At most 31 characters and a zero in the 32 bytes that travel.
    void setName(const std::string& text) { copyText(name, 32, text); }

    std::uint32_t team = 0;
    std::uint32_t spawnGroup = 0;
    bool flag = false;
    std::uint8_t playerId = 0;
    std::uint16_t playerNetworkableId = 0;
    std::uint16_t defaultVehicleId = 0;
    std::uint16_t defaultCameraId = 0;
    std::uint16_t kitId = 0;
    bool isAI = false;
    char name[33] = {};
};

// A request without fields.
class SuicideEvent : public StreamableEvent {
public:
    GameEventType getType() const override { return GESuicide; }
    bool serialize(BitStream* stream) override
    {
        beginSerialize(stream);
        return finish(stream);
    }
    bool deSerialize(BitStream*) override { return true; }
};

// The client has the database and is ready.
class DatabaseCompleteAckEvent : public SuicideEvent {
public:
    GameEventType getType() const override { return GEDatabaseCompleteAck; }
};

} // namespace kelv::vh
