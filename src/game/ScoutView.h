#pragma once
// The scout view of an artillery position: its camera looks through an
// object, and the view mode and field of view it put aside come back when
// it goes off.
#include <cstdint>

#include "base/BaseIds.h"

namespace kelv::sarn::io {
struct Services;
} // namespace kelv::sarn::io

namespace kelv::vh {

class GameServer;

class ScoutView {
public:
    // The players are the server's; the grid is the context's.
    ScoutView(GameServer& server, const sarn::io::Services& services) : m_server(server), m_services(services) {}

    // A client's request: the player in an artillery position looks through
    // the object; an unknown object switches the local scout view off.
    void toggleScoutCamera(std::uint16_t objectId, std::uint8_t playerId);
    // The local human player's scout view through an object of the grid;
    // 0xFFFFFFFF switches it off. The id of the object looked through
    // (-1 for none) comes back.
    int toggleLocal(sarn::u32 objectId, int scoutCameraId);
    int getSavedViewMode() const { return m_savedViewMode; }
    float getSavedFieldOfView() const { return m_savedFieldOfView; }

private:
    GameServer& m_server;
    const sarn::io::Services& m_services;
    int m_savedViewMode = 0;
    float m_savedFieldOfView = 0.0f;
};

} // namespace kelv::vh
