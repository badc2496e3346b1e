#include "physics/PhysicsComponentPools.h"

#include "physics/InertResponsePhysics.h"
#include "physics/PhysicsNode.h"
#include "physics/PointPhysicsNode.h"
#include "physics/StaticPhysicsNode.h"

namespace kelv::sarn::physics {

IPhysicsNode* PhysicsComponentPools::newPhysicsNode(PhysicsNodeClass kind)
{
    switch (kind) {
    case PhysicsNodeClass::Point:
        return new PointPhysicsNode;
    case PhysicsNodeClass::Static:
        return new StaticPhysicsNode;
    case PhysicsNodeClass::Full:
        break;
    }
    return new PhysicsNode;
}

IResponsePhysics* PhysicsComponentPools::newResponsePhysics(ResponsePhysicsClass)
{
    return new InertResponsePhysics;
}

} // namespace kelv::sarn::physics
