#pragma once
// What the object templates take their physics components from: a node of
// the kind the template asks for, each from its class's pool.
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

class PhysicsComponentPools : public IPhysicsComponentPools {
public:
    IPhysicsNode* newPhysicsNode(PhysicsNodeClass kind) override;
    IResponsePhysics* newResponsePhysics(ResponsePhysicsClass kind) override;
};

} // namespace kelv::sarn::physics
