#pragma once
// Lookups the damage, collision and explosion rules share.
#include "game/VHPlayer.h"
#include "world/IVHSoldier.h"
#include "world/IArmor.h"
#include "world/IObject.h"
#include "world/IPlayerControlObject.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh::damage {

inline sarn::u32 templateClass(const sarn::world::IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

inline bool isSoldier(const sarn::world::IObject* object)
{
    return templateClass(object) == sarn::world::CID_VHSoldierTemplate;
}

inline gameobjects::IVHSoldier* soldierOf(sarn::world::IObject* object)
{
    return static_cast<gameobjects::IVHSoldier*>(object->queryInterface(gameobjects::IID_IVHSoldier));
}

inline rules::IArmor* ownArmor(sarn::world::IObject* object)
{
    return static_cast<rules::IArmor*>(object->queryComponent(rules::IID_IArmor, rules::IID_IArmor));
}

// The armour of the object, else of its nearest ancestor that has one.
inline rules::IArmor* findArmor(sarn::world::IObject* object)
{
    for (; object; object = object->m_parent)
        if (rules::IArmor* armor = ownArmor(object))
            return armor;
    return nullptr;
}

// The object itself as a controllable object; null when it is none.
inline sarn::world::IPlayerControlObject* controlOf(sarn::world::IObject* object)
{
    return object ? static_cast<sarn::world::IPlayerControlObject*>(
                        object->queryInterface(sarn::world::IID_IPlayerControlObject))
                  : nullptr;
}

// The nearest controllable object from the object up.
inline sarn::world::IPlayerControlObject* findControl(sarn::world::IObject* object)
{
    for (; object; object = object->m_parent)
        if (sarn::world::IPlayerControlObject* pco = controlOf(object))
            return pco;
    return nullptr;
}

inline VHPlayer* playerFromId(int id)
{
    if (id < 0 || sarn::world::playerManager == nullptr)
        return nullptr;
    sarn::world::IPlayer* player = sarn::world::playerManager->getPlayerFromId(id);
    return player ? getVHPlayer(player) : nullptr;
}

inline bool isLocalHuman(const VHPlayer* player)
{
    return sarn::world::playerManager && player &&
           sarn::world::playerManager->getLocalHumanPlayer() == static_cast<const sarn::world::IPlayer*>(player);
}

} // namespace kelv::vh::damage
