/*
 * Turns a node or response kind into a new object of the matching class, returned through its
 * interface. The two functions choose independently, so the caller has to ask for matching kinds.
 */
#include "physics/PhysicsComponentPools.h"

#include "physics/PhysicsNode.h"
#include "physics/PointPhysicsNode.h"
#include "physics/PointResponsePhysics.h"
#include "physics/ResponsePhysics.h"
#include "physics/StaticPhysicsNode.h"
#include "physics/StaticResponsePhysics.h"

namespace kelv::sarn::physics {

IPhysicsNode* PhysicsComponentPools::newPhysicsNode(PhysicsNodeClass kind)
{
    switch (kind) {
    case PhysicsNodeClass::Point:
        return new PointPhysicsNode;
    case PhysicsNodeClass::Static:
        return new StaticPhysicsNode;
    case PhysicsNodeClass::Full:
        // Full leaves the switch for the final return, which also serves a value outside the
        // enumeration.
        break;
    }
    return new PhysicsNode;
}

IResponsePhysics* PhysicsComponentPools::newResponsePhysics(ResponsePhysicsClass kind)
{
    switch (kind) {
    case ResponsePhysicsClass::Point:
        return new PointResponsePhysics;
    case ResponsePhysicsClass::Static:
        return new StaticResponsePhysics;
    case ResponsePhysicsClass::Full:
        break;
    }
    return new ResponsePhysics;
}

} // namespace kelv::sarn::physics
