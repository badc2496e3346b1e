#pragma once
// What a client connection and its streams ask of the player bound to it: the
// ping shown to clients, the action buffer that received actions go to, and
// what the player-creation event announces of it.
#include <cstdint>
#include <string>

namespace kelv::vh {

struct PlayerAction;
class VHPlayer;

class ISessionPlayer {
public:
    virtual bool getIsRemote() const = 0;
    // Whole milliseconds, at most 1023.
    virtual void setPing(int milliseconds) = 0;
    // Appends a copy to the player's action buffer.
    virtual void pushBackAction(const PlayerAction& action) = 0;

    // What the announcement of the player carries; a networkable id is 0 for
    // an object the player lacks, and the kit is the one of its default
    // vehicle when that is a soldier.
    struct Announcement {
        std::uint32_t team = 0;
        std::uint32_t spawnGroup = 0;
        std::string name;
        std::uint8_t playerId = 0;
        std::uint16_t playerNetworkableId = 0;
        std::uint16_t defaultVehicleId = 0;
        std::uint16_t defaultCameraId = 0;
        std::uint16_t kitId = 0;
        bool isAI = false;
    };
    virtual Announcement getAnnouncement() const = 0;
    // The game's player behind this face; null for one of another kind.
    virtual VHPlayer* getGamePlayer() = 0;

    // What the ghost stream reports of the player: the network id of the
    // object it controls (0 for none) and the index of the last of its
    // actions the server applied (-1 before the first).
    virtual std::uint16_t getControlObjectNetworkId() const = 0;
    virtual std::int32_t getLastAppliedActionIndex() const = 0;

protected:
    virtual ~ISessionPlayer() = default;
};

} // namespace kelv::vh
