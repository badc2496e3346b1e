#pragma once
// Events that bring a joining client up to date with the players it meets
// and pass a player's radio message on: score messages, the vehicle a player
// sits in, radio messages.
#include <cstdint>

#include "multiplayer/GameEvent.h"

namespace kelv::vh {

// The kind (0 to 10) and the player; kills and team kills (3 and 6) also
// carry the victim, the weapon's template id and the hit material.
class ScoreMsgEvent : public StreamableEvent {
public:
    static constexpr int c_spawned = 7;
    static constexpr int c_maxKind = 10;

    ScoreMsgEvent() = default;
    ScoreMsgEvent(int k, std::uint8_t player) : kind(k), playerId(player) {}
    GameEventType getType() const override { return GEScoreMsg; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    int kind = 0;
    std::uint8_t playerId = 0;
    std::uint8_t victimId = 0;
    std::uint32_t weaponTemplateId = 0;
    int hitMaterial = 0;

private:
    bool hasVictim() const { return kind == 3 || kind == 6; }
};

// The object a player now sits in, other than its default vehicle.
class SetVehicleEvent : public StreamableEvent {
public:
    SetVehicleEvent() = default;
    SetVehicleEvent(std::uint8_t player, std::uint16_t vehicle) : playerId(player), vehicleId(vehicle) {}
    GameEventType getType() const override { return GESetVehicle; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t playerId = 0;
    std::uint16_t vehicleId = 0;
};

class RadioMessageEvent : public StreamableEvent {
public:
    RadioMessageEvent() = default;
    RadioMessageEvent(std::uint16_t message, bool f, std::uint8_t player)
        : messageId(message), flag(f), playerId(player)
    {
    }
    GameEventType getType() const override { return GERadioMessage; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint16_t messageId = 0;
    bool flag = false;
    std::uint8_t playerId = 0;
};

} // namespace kelv::vh
