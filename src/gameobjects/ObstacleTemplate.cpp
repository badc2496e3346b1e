/*
 * Answers identity queries for the obstacle kind, keeps its contact damage finite and builds the
 * Obstacle objects that refer back to it.
 */
#include "gameobjects/ObstacleTemplate.h"

#include <cmath>

#include "base/Debug.h"
#include "gameobjects/Obstacle.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

IBase* ObstacleTemplate::queryInterface(u32 iid)
{
    if (iid == IID_IObstacleTemplate)
        return static_cast<IObstacleTemplate*>(this);
    // Ids not known here go on to the bundle, so its interfaces stay reachable.
    return BundleTemplate::queryInterface(iid);
}

const world::IObjectTemplate* ObstacleTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_ObstacleTemplate ? this : BundleTemplate::queryImplementation(classId);
}

void ObstacleTemplate::setDamage(float damage)
{
    // NaN and infinities keep the old damage; zero and negative values pass.
    if (!std::isfinite(damage)) {
        Debug(c_DTWarning) << "ObjectTemplate.damage " << damage << " refused: not finite";
        return;
    }
    m_damage = damage;
}

world::IObject* ObstacleTemplate::constructObject()
{
    return new Obstacle(this);
}

} // namespace kelv::vh::gameobjects
