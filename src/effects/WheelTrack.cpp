#include "effects/WheelTrack.h"

#include "effects/WheelTrackDB.h"
#include "effects/WheelTrackTemplate.h"

namespace kelv::sarn::world {

WheelTrack::WheelTrack(WheelTrackTemplate* t) : SimpleObject(t)
{
    updateFlags(0x8, 0);
}

WheelTrack::~WheelTrack()
{
    // A track destroyed by anyone but its database must not stay in its list.
    if (m_owner)
        m_owner->forgetWheelTrack(this);
    if (m_geometry)
        m_geometry->release();
}

float WheelTrack::getBoundingRadius()
{
    return m_geometry ? m_geometry->getRadius() : 0.0f;
}

void WheelTrack::setSkidMark(geom::IGeometry* geometry)
{
    if (geometry)
        geometry->addRef();
    if (m_geometry)
        m_geometry->release();
    m_geometry = geometry;
}

} // namespace kelv::sarn::world
