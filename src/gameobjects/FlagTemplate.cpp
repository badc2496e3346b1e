#include "gameobjects/FlagTemplate.h"

#include "gameobjects/Flag.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* FlagTemplate::queryImplementation(u32 classId) const
{
    // An item too: the item commands set its type, team and team change.
    return classId == CID_FlagTemplate ? this : ItemTemplate::queryImplementation(classId);
}

sarn::world::IObject* FlagTemplate::constructObject()
{
    return new Flag(this);
}

} // namespace kelv::vh::gameobjects
