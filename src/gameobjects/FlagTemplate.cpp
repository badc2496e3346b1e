#include "gameobjects/FlagTemplate.h"

#include "gameobjects/Flag.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* FlagTemplate::queryImplementation(u32 classId) const
{
    // It answers the item template's id too, so that the item commands set
    // its item values.
    return classId == CID_FlagTemplate || classId == CID_ItemTemplate ? this
                                                                       : BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* FlagTemplate::constructObject()
{
    return new Flag(this);
}

} // namespace kelv::vh::gameobjects
