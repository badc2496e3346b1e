#pragma once
// A vehicle's spring part as replication sees it: an object whose physics
// node, when it has one, is a spring.
#include "base/IBase.h"
#include "physics/PhysicsIds.h"

namespace kelv::sarn::physics {

class IPhysicsSpring;

class ISpring : public IBase {
public:
    // Null while the part has no physics node.
    virtual IPhysicsSpring* getPhysicsSpring() = 0;

protected:
    ~ISpring() override = default;
};

} // namespace kelv::sarn::physics
