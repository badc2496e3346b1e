/*
 * Filters objects by flag mask: 0x6 accepts flags 0x7, rejects 0x5.
 */
#include "world/ObjectPredicator.h"

#include "world/IObject.h"

namespace kelv::sarn::world {

bool ObjectFlagPredicator::predicate(IObject* object)
{
    return (object->m_flags & m_mask) == m_mask;
}

} // namespace kelv::sarn::world
