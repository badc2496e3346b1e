/*
 * Describes one kind of sonar, builds its objects and guards their detection radius. A refused
 * radius leaves the previous one standing. The sonars read the radius from here at each scan, so a
 * change also reaches those already built.
 */
#include "gameobjects/SonarObjectTemplate.h"

#include <cmath>

#include "base/Debug.h"
#include "gameobjects/SonarObject.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

const world::IObjectTemplate* SonarObjectTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_SonarObjectTemplate ? this : BundleTemplate::queryImplementation(classId);
}

void SonarObjectTemplate::setDetectionRadius(float radius)
{
    // The radius divides the distances of what the sonar hears.
    if (!(std::isfinite(radius) && radius > 0.0f)) {
        Debug(c_DTWarning) << "ObjectTemplate.detectionRadius " << radius << " refused: not a positive finite radius";
        return;
    }
    m_detectionRadius = radius;
}

world::IObject* SonarObjectTemplate::constructObject()
{
    return new SonarObject(this);
}

} // namespace kelv::vh::gameobjects
