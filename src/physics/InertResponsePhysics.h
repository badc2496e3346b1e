#pragma once
// A collision response that keeps nothing and resolves nothing; it stands
// under the response's class id until the collision responses come, so
// objects can take part in a world that does not collide yet.
#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

class InertResponsePhysics : public SimpleComponent<IResponsePhysics, IID_IResponsePhysics> {
public:
    void setDirtyCollisionLodCache() override {}
    void setDirtyNextToCheck() override {}
    void setObject(world::IObject*) override {}
    void setPermanentGrip(unsigned char) override {}
    void addToCollisionGroup(u32) override {}
    void reset() override {}

protected:
    ~InertResponsePhysics() override = default;
};

} // namespace kelv::sarn::physics
