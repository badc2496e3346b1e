#pragma once
// What the vehicle, trigger and scout-camera rules read of an object: its
// template class, its network id and the object behind a controllable part.
#include <cstdint>

#include "world/IObject.h"
#include "world/IPlayerControlObject.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh {

constexpr sarn::u32 CID_SeatObjectTemplate = 50374;

// 0 without an object or template.
inline sarn::u32 templateClassOf(const sarn::world::IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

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
