/*
 * Lets the flag base template be found under its own class id or the two more general template
 * ids, and builds bases that are handed this template.
 */
#include "gameobjects/FlagBaseTemplate.h"

#include "gameobjects/FlagBase.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* FlagBaseTemplate::queryImplementation(u32 classId) const
{
    if (classId == CID_FlagBaseTemplate || classId == sarn::world::CID_SimpleObjectTemplate ||
        classId == sarn::world::CID_ObjectTemplate)
        return this;
    return nullptr;
}

sarn::world::IObject* FlagBaseTemplate::createObject()
{
    return new FlagBase(this);
}

} // namespace kelv::vh::gameobjects
