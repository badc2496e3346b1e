#pragma once
// What the game's objects look up on the objects around them: armour, the
// side a player controls, and the template class.
#include "base/IBase.h"

namespace kelv::sarn::world {
class IObject;
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh::rules {
class IArmor;
}

namespace kelv::vh::gameobjects {

// The object's own armour; null without one.
rules::IArmor* ownArmorOf(sarn::world::IObject* object);
// The armour of the object or of its first ancestor that has one.
rules::IArmor* nearestArmorOf(sarn::world::IObject* object);
// True when the object's own armour is destroyed.
bool ownArmorDestroyed(sarn::world::IObject* object);
// The object or its first ancestor that a player controls.
sarn::world::IPlayerControlObject* controlSideOf(sarn::world::IObject* object);
// Whether the game object is the game server.
bool isGameServer();
// The class id of the object's template; 0 without a template.
sarn::u32 templateClassOf(const sarn::world::IObject* object);

} // namespace kelv::vh::gameobjects
