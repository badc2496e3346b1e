/*
 * Answers a node's placement calls from the object it belongs to, so the node holds no second copy
 * to keep in step. The parent node is likewise looked up through the object's parent at each call.
 * setCompositeObject must come first, since the placement calls use m_object unchecked; getParent
 * and nodeOf accept null.
 */
#include "physics/ObjectNodeBase.h"

#include "world/IObject.h"

namespace kelv::sarn::physics {

IPhysicsNode* ObjectNodeBase::nodeOf(world::ICompositeObject* object)
{
    return object ? static_cast<IPhysicsNode*>(object->queryComponent(IID_IPhysicsNode, IID_IPhysicsNode)) : nullptr;
}

const Vec3& ObjectNodeBase::zero()
{
    // Built on the first call and kept until exit, so callers may hold the reference.
    static const Vec3 s_zero;
    return s_zero;
}

const Vec3& ObjectNodeBase::one()
{
    static const Vec3 s_one{1.0f, 1.0f, 1.0f};
    return s_one;
}

IPhysicsNode* ObjectNodeBase::getParent()
{
    return m_object && m_object->m_parent ? nodeOf(m_object->m_parent) : nullptr;
}

float ObjectNodeBase::getBoundingRadius()
{
    return m_object->getBoundingRadius();
}

const Mat4& ObjectNodeBase::getAbsoluteTransformation()
{
    return m_object->getAbsoluteTransformation();
}

void ObjectNodeBase::setAbsoluteTransformation(const Mat4& m)
{
    m_object->setAbsoluteTransformation(m);
}

const Mat4& ObjectNodeBase::getRelativeTransformation()
{
    return m_object->getRelativeTransformation();
}

const Pos3& ObjectNodeBase::getAbsolutePosition()
{
    return m_object->getAbsolutePosition();
}

void ObjectNodeBase::setAbsolutePosition(const Pos3& position)
{
    m_object->setAbsolutePosition(position);
}

const Vec3& ObjectNodeBase::getRelativePosition()
{
    return m_object->getRelativePosition();
}

} // namespace kelv::sarn::physics
