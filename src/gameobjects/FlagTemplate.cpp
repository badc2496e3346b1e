#include "gameobjects/FlagTemplate.h"

#include "gameobjects/Flag.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* FlagTemplate::queryImplementation(u32 classId) const
{
    // It keeps the item settings a flag needs but is no item template of that
    // class, so it does not answer the item template's id: the item commands
    // would take it for one.
    return classId == CID_FlagTemplate ? this : BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* FlagTemplate::constructObject()
{
    return new Flag(this);
}

} // namespace kelv::vh::gameobjects
