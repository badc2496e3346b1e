/*
 * Keeps an area's corners and trigger radius, and grows a bounding box as either is set. The box
 * depends on the order of calls, since a corner uses the radius in force when it is added, and
 * makeScript therefore writes the radius before the corners.
 */
#include "gameobjects/AreaObjectTemplate.h"

#include <cmath>
#include <sstream>

#include "gameobjects/AreaObject.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* AreaObjectTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_AreaObjectTemplate ? this : BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* AreaObjectTemplate::constructObject()
{
    return new AreaObject(this);
}

void AreaObjectTemplate::addLinePoint(const sarn::Vec2& point)
{
    m_linePoints.push_back(point);
    const float reach = 2.0f * m_triggerRadius;
    // Each coordinate is pushed away from zero. With radius 5 the reach is 10, so the corner (4,
    // -3) stretches the box to x = 14 and z = -13.
    m_box.expand(point.x >= 0.0f ? point.x + reach : point.x - reach, 0.0f,
                 point.y >= 0.0f ? point.y + reach : point.y - reach);
}

void AreaObjectTemplate::setTriggerRadius(float radius)
{
    m_triggerRadius = std::fabs(radius);
    const float reach = 2.0f * m_triggerRadius;
    // Covers the reach around the area's own position only; corners added earlier are not grown
    // again.
    m_box.expand(reach, reach, reach);
    m_box.expand(-reach, -reach, -reach);
}

bool AreaObjectTemplate::makeScript(sarn::io::IStream* stream)
{
    if (!BundleTemplate::makeScript(stream))
        return false;
    // The radius first: each corner grows the box by the radius of its moment.
    std::ostringstream out;
    out << "ObjectTemplate.triggerRadius " << m_triggerRadius << '\n';
    for (const sarn::Vec2& p : m_linePoints)
        out << "ObjectTemplate.addLinePoint " << p << '\n';
    return sarn::world::writeAll(stream, out.str());
}

} // namespace kelv::vh::gameobjects
