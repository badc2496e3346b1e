/*
 * Registers the physics classes, sets up the memory of nodes and responses, and publishes the
 * component pools and the script constants for grip. init must run before the pools hand out
 * components, since it prepares their memory first and only then sets the shared pointer. close
 * takes back that pointer but releases no pool memory.
 */
#include "physics/PhysicsModule.h"

#include <algorithm>

#include "base/ClassFactory.h"
#include "physics/PhysicsIds.h"
#include "console/ConsoleUtils.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsEngine.h"
#include "physics/PhysicsFloatingBundle.h"
#include "physics/PhysicsNode.h"
#include "physics/PhysicsNodeManager.h"
#include "physics/PhysicsSpring.h"
#include "physics/PhysicsWing.h"
#include "physics/PointPhysicsNode.h"
#include "physics/PointResponsePhysics.h"
#include "physics/ResponsePhysics.h"
#include "physics/ResponsePhysicsManager.h"
#include "physics/StaticPhysicsNode.h"
#include "physics/StaticResponsePhysics.h"

namespace kelv::sarn::physics {

// These are bit flags: PGFEngineDummyGrip is 36, engine grip 4 plus dummy grip 32. The array's
// size is fixed at 7 here and in the class, so a new constant must change both.
const PhysicsModule::GripConstant PhysicsModule::c_gripConstants[7] = {
    {"c_PGFNoGrip", PGFNoGrip},
    {"c_PGFContactGrip", PGFContactGrip},
    {"c_PGFRollGrip", PGFRollGrip},
    {"c_PGFEngineGrip", PGFEngineGrip},
    {"c_PGFRollGripWhenOccupied", PGFRollGripWhenOccupied},
    {"c_PGFDummyGrip", PGFDummyGrip},
    {"c_PGFEngineDummyGrip", PGFEngineDummyGrip},
};

// Point and static nodes carry the same id as PhysicsNode, so listing them too would register one
// id twice.
void PhysicsModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_BasicPhysicsSystem, "kelv.sarn.world.PhysicsSystem.Basic",
                    &ClassFactory<BasicPhysicsSystem>::create});
    list.push_back({CID_PhysicsNode, "kelv.sarn.world.PhysicsNode.Basic", &ClassFactory<PhysicsNode>::create});
    list.push_back({CID_PhysicsNodeManager, "kelv.sarn.world.PhysicsNodeManager.Basic",
                    &ClassFactory<PhysicsNodeManager>::create});
    list.push_back({CID_ResponsePhysics, "kelv.sarn.world.ResponsePhysics.Basic",
                    &ClassFactory<ResponsePhysics>::create});
    list.push_back({CID_ResponsePhysicsManager, "kelv.sarn.world.ResponsePhysicsManager.Basic",
                    &ClassFactory<ResponsePhysicsManager>::create});
}

// A part class that joins the shared node pool must also join the size list below, or its objects
// may not fit the pool's slots.
bool PhysicsModule::init()
{
    PointPhysicsNode::initMemory();
    // The vehicle parts' nodes share the rigid node's pool.
    PhysicsNode::initMemory(std::max({sizeof(PhysicsNode), sizeof(PhysicsEngine), sizeof(PhysicsSpring),
                                      sizeof(PhysicsWing), sizeof(PhysicsFloatingBundle)}));
    StaticPhysicsNode::initMemory();
    ResponsePhysics::initMemory();
    PointResponsePhysics::initMemory();
    StaticResponsePhysics::initMemory();
    // Pools that are already installed stay in place; this module's own fill only an empty slot.
    if (physicsComponentPools == nullptr)
        physicsComponentPools = &m_pools;
    for (const GripConstant& constant : c_gripConstants)
        io::addConstantHelper(constant.name, constant.value);
    return true;
}

bool PhysicsModule::close()
{
    // Only the module's own pools are withdrawn, because m_pools dies with the module and another
    // owner's pointer must survive.
    if (physicsComponentPools == &m_pools)
        physicsComponentPools = nullptr;
    return true;
}

} // namespace kelv::sarn::physics
