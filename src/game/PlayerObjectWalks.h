#pragma once
// Walks over the hierarchy of an object a player controls. The game logic
// updates such an object itself, per player and tick, after the player's
// action was applied; vehicle entry and exit, weapons and ghost reading
// switch its physics, ghosting or the whole object on and off.
#include "world/IObject.h"

namespace kelv::vh {

// Update frequency type of an object whose physics its player's update steps.
constexpr sarn::u32 c_physicsDisabledFrequencyType = 10;

// Unless all, soldiers and vehicle roots below the object are left to their
// own players; disabled children and their subtrees are never visited.
void performHandleUpdate(float dt, sarn::world::IPlayerObject* object, sarn::u32 frame, bool all);
// Children first, then the object's own node; an immobile object stops the walk.
void performMobilePhysicsUpdate(float dt, sarn::world::IPlayerObject* object, bool all);
void performMobileCollisionUpdate(float dt, sarn::world::IPlayerObject* object, bool all);

// Unless all, these stop at controllable children; disabled ones are switched too.
void disablePhysics(sarn::world::IPlayerObject* object, bool all);
void reenablePhysics(sarn::world::IPlayerObject* object, bool all);
bool isPhysicsDisabled(sarn::world::IPlayerObject* object);
void enableGhosting(sarn::world::IPlayerObject* object, bool all);
void disableGhosting(sarn::world::IPlayerObject* object, bool all);
void resetPhysics(sarn::world::IPlayerObject* object, bool all);

// Only a root or a controllable part is switched; its children keep their flags.
void enableObject(sarn::world::IPlayerObject* object, bool unused);
void disableObject(sarn::world::IPlayerObject* object, bool unused);

// Debugging walks; the server prints nothing.
void dumpObjectHierarchy(sarn::world::IPlayerObject* object);
void dumpFlags(sarn::world::IPlayerObject* object);
void printSpringStates(sarn::world::IPlayerObject* object);

} // namespace kelv::vh
