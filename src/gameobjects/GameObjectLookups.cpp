/*
 * Finds armour, player control and template class for game objects by querying the object itself
 * or by climbing its parents. The climbing lookups start at the object, so its own answer wins
 * over an ancestor's. Null objects are accepted throughout and give null, false or 0.
 */
#include "gameobjects/GameObjectLookups.h"

#include "world/IArmor.h"
#include "world/IGame.h"
#include "world/IObject.h"
#include "world/IObjectTemplate.h"
#include "world/IPlayerControlObject.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;

rules::IArmor* ownArmorOf(IObject* object)
{
    return object ? static_cast<rules::IArmor*>(object->queryComponent(rules::IID_IArmor, rules::IID_IArmor))
                  : nullptr;
}

rules::IArmor* nearestArmorOf(IObject* object)
{
    for (IObject* o = object; o != nullptr; o = o->m_parent)
        if (rules::IArmor* armor = ownArmorOf(o))
            return armor;
    return nullptr;
}

// Parents are not asked: a part without armour of its own gives false even when the vehicle
// carrying it is destroyed.
bool ownArmorDestroyed(IObject* object)
{
    rules::IArmor* armor = ownArmorOf(object);
    return armor != nullptr && armor->isDestroyed();
}

// Climbs through m_parent until an object answers the control interface, so a part deep inside a
// vehicle finds the nearest controlled position above it.
sarn::world::IPlayerControlObject* controlSideOf(IObject* object)
{
    for (IObject* o = object; o != nullptr; o = o->m_parent)
        if (auto* side = static_cast<sarn::world::IPlayerControlObject*>(
                o->queryInterface(sarn::world::IID_IPlayerControlObject)))
            return side;
    return nullptr;
}

bool isGameServer()
{
    return vh::game != nullptr && vh::game->queryInterface(IID_IGameServer) != nullptr;
}

sarn::u32 templateClassOf(const IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

} // namespace kelv::vh::gameobjects
