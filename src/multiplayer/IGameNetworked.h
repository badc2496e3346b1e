#pragma once
// What the session protocol tells the game object once a client has confirmed
// an event: an object it may now receive ghosts of, or that a map reset
// arrived. The game object answers it on a server.
#include "base/IBase.h"
#include "multiplayer/MultiplayerIds.h"

namespace kelv::vh {

class IGameNetworked : public sarn::IBase {
public:
    // The object with this networkable id may be ghosted to the connection.
    virtual void confirmGhost(int connectionId, unsigned objectId) = 0;
    virtual void confirmReset(int connectionId) = 0;

protected:
    ~IGameNetworked() override = default;
};

} // namespace kelv::vh
