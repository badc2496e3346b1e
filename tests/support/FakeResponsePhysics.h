#pragma once
// A collision response that keeps what it is given.
#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace vhtest {

namespace physics = kelv::sarn::physics;

class FakeResponsePhysics
    : public kelv::sarn::SimpleComponent<physics::IResponsePhysics, physics::IID_IResponsePhysics> {
public:
    void setDirtyCollisionLodCache() override {}
    void setDirtyNextToCheck() override {}
    void setObject(kelv::sarn::world::IObject* o) override { object = o; }
    void setPermanentGrip(unsigned char g) override { grip = g; }
    void addToCollisionGroup(kelv::sarn::u32 mask) override { groups |= mask; }
    void reset() override { ++resets; }

    physics::ResponsePhysicsClass kind = physics::ResponsePhysicsClass::Full;
    kelv::sarn::world::IObject* object = nullptr;
    int grip = -1;
    kelv::sarn::u32 groups = 0;
    int resets = 0;
};

} // namespace vhtest
