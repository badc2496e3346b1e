#pragma once
// A bundle that gives no physical response: it lets soldiers through (their
// own handler takes its damage) and tells its children of every other
// contact with template message 0.
#include "world/Bundle.h"

namespace kelv::vh::gameobjects {

class ObstacleTemplate;

class Obstacle : public sarn::world::Bundle {
public:
    explicit Obstacle(ObstacleTemplate* t);

    bool handleCollision(sarn::world::IObject* other, const sarn::Vec3& speed, const sarn::Vec3& normal,
                         const sarn::Vec3& relativePosition, int firstIndex, int secondIndex) override;
};

static_assert(sizeof(Obstacle) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
