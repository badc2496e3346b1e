#include "gameobjects/FlagTemplate.h"

#include "gameobjects/Flag.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* FlagTemplate::queryImplementation(u32 classId) const
{
    if (classId == CID_FlagTemplate || classId == CID_ItemTemplate)
        return this;
    return BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* FlagTemplate::constructObject()
{
    return new Flag(this);
}

} // namespace kelv::vh::gameobjects
