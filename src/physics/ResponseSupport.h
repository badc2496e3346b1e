#pragma once
// Small helpers the collision responses share: the components and template
// class of an object, the topmost node, the folding of corrections.
#include "base/math/Vector.h"
#include "physics/NodeMath.h"
#include "world/IObject.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

inline u32 templateClass(const world::IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

inline IPhysicsNode* nodeOf(world::IObject* object)
{
    return object ? static_cast<IPhysicsNode*>(object->queryComponent(IID_IPhysicsNode, IID_IPhysicsNode))
                  : nullptr;
}

inline IResponsePhysics* responseOf(world::IObject* object)
{
    return object ? static_cast<IResponsePhysics*>(
                        object->queryComponent(IID_IResponsePhysics, IID_IResponsePhysics))
                  : nullptr;
}

// The node followed up through its parents.
inline IPhysicsNode* topNode(IPhysicsNode* node)
{
    for (int depth = 0; node && node->getParent() && depth < 64; ++depth)
        node = node->getParent();
    return node;
}

// Several pushes the same way give the strongest, not their sum; opposite
// pushes cancel.
inline float setAdjust(float a, float v)
{
    if (a == 0.0f)
        return v;
    if (a > 0.0f)
        return v > 0.0f ? (v > a ? v : a) : a + v;
    return v < 0.0f ? (v < a ? v : a) : a + v;
}

// v minus its projection on n; v itself for a zero n.
inline Vec3 alongPlane(const Vec3& v, const Vec3& n)
{
    const float nn = dot(n, n);
    return nn == 0.0f ? v : v - n * (dot(v, n) / nn);
}

// The projection of v on a; zero for a zero a.
inline Vec3 projected(const Vec3& v, const Vec3& a)
{
    const float aa = dot(a, a);
    return aa == 0.0f ? Vec3() : a * (dot(v, a) / aa);
}

// Every material is solid but the one projectiles pass through.
constexpr int c_passThroughMaterial = 90;
inline bool isSolidMaterial(int material)
{
    return material != c_passThroughMaterial;
}

} // namespace kelv::sarn::physics
