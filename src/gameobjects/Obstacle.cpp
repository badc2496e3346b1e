#include "gameobjects/Obstacle.h"

#include "gameobjects/GameObjectLookups.h"
#include "gameobjects/ObstacleTemplate.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

Obstacle::Obstacle(ObstacleTemplate* t) : Bundle(t) {}

bool Obstacle::handleCollision(world::IObject* other, const Vec3&, const Vec3&, const Vec3&, int, int)
{
    // Exactly the soldier class: the soldier's own handler deals the damage.
    if (templateClassOf(other) == world::CID_VHSoldierTemplate)
        return true;
    handleMessage(world::TemplateMessage(0), nullptr);
    return false;
}

} // namespace kelv::vh::gameobjects
