#include "physics/StaticPhysicsNode.h"

#include "world/IObject.h"

namespace kelv::sarn::physics {

const Vec3& StaticPhysicsNode::zero()
{
    static const Vec3 s_zero;
    return s_zero;
}

const Vec3& StaticPhysicsNode::one()
{
    static const Vec3 s_one{1.0f, 1.0f, 1.0f};
    return s_one;
}

IPhysicsNode* StaticPhysicsNode::getRootNode()
{
    return m_object ? nodeOf(world::getRootParent(m_object)) : this;
}

} // namespace kelv::sarn::physics
