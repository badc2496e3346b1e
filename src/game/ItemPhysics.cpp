/*
 * Hands each call on to the free function of the same name; the vh:: qualifier prevents endless
 * self-calls.
 */
#include "game/ItemPhysics.h"

#include "game/PlayerObjectWalks.h"

namespace kelv::vh {

bool ItemPhysics::isPhysicsDisabled(sarn::world::IPlayerObject* object)
{
    return vh::isPhysicsDisabled(object);
}

void ItemPhysics::disablePhysics(sarn::world::IPlayerObject* object, bool all)
{
    vh::disablePhysics(object, all);
}

} // namespace kelv::vh
