/*
 * Finds the node of the hierarchy root; a node without an object is its own root.
 */
#include "physics/StaticPhysicsNode.h"

#include "world/IObject.h"

namespace kelv::sarn::physics {

IPhysicsNode* StaticPhysicsNode::getRootNode()
{
    return m_object ? nodeOf(world::getRootParent(m_object)) : this;
}

} // namespace kelv::sarn::physics
