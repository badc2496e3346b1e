#pragma once
// What the vehicle, trigger and scout-camera rules read of an object: its
// template class, its network id and the object behind a controllable part.
#include <cstdint>

#include "game/GameIds.h"
#include "game/RoundRuleValues.h"
#include "world/IObject.h"
#include "world/IPlayerControlObject.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh {

using rulevalues::sendToGame;
using rulevalues::templateClassOf;

// 0 for an object that is not replicated.
inline std::uint16_t networkIdOf(const sarn::world::IObject* object)
{
    return object && object->m_networkable ? object->m_networkable->getNetworkableId() : 0;
}

inline sarn::world::IObject* objectOfControl(sarn::world::IPlayerControlObject* pco)
{
    return pco ? static_cast<sarn::world::IObject*>(pco->queryInterface(sarn::world::IID_IObject)) : nullptr;
}

} // namespace kelv::vh
