#pragma once
// The events that create and remove players and objects on a client, and the
// player's own requests that the session needs.
#include <cstdint>
#include <string>

#include "base/math/Vector.h"
#include "multiplayer/ConnectionEvents.h"

namespace kelv::vh {

// An object's networkable id.
using DestroyObjectEvent = UnsignedFieldEvent<GEDestroyObject, 16>;
// A player id.
using DestroyPlayerEvent = UnsignedFieldEvent<GEDestroyPlayer, 8>;
using CreatePlayerAckEvent = UnsignedFieldEvent<GECreatePlayerAck, 8>;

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
