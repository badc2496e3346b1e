/*
 * Makes WheelTrack objects that are built on this template, and answers for its own class id
 * before handing other ids to the base class.
 */
#include "effects/WheelTrackTemplate.h"

#include "effects/WheelTrack.h"

namespace kelv::sarn::world {

WheelTrackTemplate::WheelTrackTemplate()
{
    updateFlags(0x20, 0);
}

const IObjectTemplate* WheelTrackTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_WheelTrackTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

IObject* WheelTrackTemplate::createObject()
{
    return new WheelTrack(this);
}

} // namespace kelv::sarn::world
