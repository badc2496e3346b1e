/*
 * Adds one exception to the base class's flag test, compared by address.
 */
#include "gameobjects/ObjectAbovePredicator.h"

namespace kelv::vh::gameobjects {

bool ObjectAbovePredicator::predicate(sarn::world::IObject* object)
{
    return ObjectFlagPredicator::predicate(object) && object != m_excluded;
}

} // namespace kelv::vh::gameobjects
