#pragma once
// Getting into and out of vehicles: the object a player controls changes
// only here, and every change is told to the clients and the event log.
#include "world/IObject.h"

namespace kelv::sarn::world {
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IRuleSession;
class VHPlayer;

class VehicleRules {
public:
    explicit VehicleRules(IRuleSession& session) : m_session(session) {}

    // False for no object; an object without a network component is kept but not told.
    bool setDefaultVehicle(VHPlayer* player, sarn::world::IPlayerObject* object);
    // Seats the player in the object's controllable part and tells every
    // client in the game; false when there is none, or nothing to tell.
    bool enterVehicle(VHPlayer* player, sarn::world::IPlayerObject* object, bool isDefault, bool isFake);
    // Out of what the player controls, back into what it returns to; a dead
    // player is taken out as a dead occupant. False without a controllable part.
    bool exitVehicle(VHPlayer* player, bool isFake);
    // The use action: out of the vehicle, or on foot into the nearest one,
    // at most once a second of world time.
    void toggleEntryPoint(VHPlayer* player, bool forced);
    // An occupant of a destroyed vehicle gets out and, where the vehicle's
    // template says so, a short look at the wreck.
    void exitAndPlaceCameraIfApplicable(sarn::world::IObject* destroyed, VHPlayer* player,
                                        sarn::world::IPlayerControlObject* vehicle);

private:
    // Seat changes go through the session, which may be another's.
    IRuleSession& m_session;
};

} // namespace kelv::vh
