#pragma once
// Kits and flags picked up and dropped, and the search for a kit lying
// around: the clients in the game are told and the event log gets its entry.
#include "base/math/Vector.h"
#include "world/IObject.h"

namespace kelv::sarn::world {
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IRuleSession;

class PickupRules {
public:
    explicit PickupRules(IRuleSession& session) : m_session(session) {}

    // The nearest kit around the position (squared distance below 100000), or null.
    static sarn::world::IObject* findKitObject(const sarn::Pos3& position, float radius);
    // Only kits and flags are told; the item's own part is the caller's.
    void handlePickup(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player);
    void handleDrop(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player);

private:
    IRuleSession& m_session;
};

} // namespace kelv::vh
