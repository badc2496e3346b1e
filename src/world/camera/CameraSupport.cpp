/*
 * Small helpers behind the camera's views and input: they read input channels, climb from an
 * object to its vehicle or soldier, ask the terrain for heights, and place or shorten a line of
 * sight. They keep no state of their own and read the global terrain and object manager, each of
 * which may be absent. chaseEye builds on the terrain query, and checkIfRayHitAnyObject filters
 * its hits through the predicator below.
 */
#include "world/camera/CameraSupport.h"

#include <cmath>
#include <limits>

#include "base/math/MatrixFunctions.h"
#include "world/ITerrain.h"
#include "world/IVHSoldier.h"
#include "world/IPhysicsNode.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectPredicator.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

namespace {

// Adding a clearance to minus infinity leaves it minus infinity, so callers that raise an eye to
// the greater height need no test for missing terrain.
constexpr float c_noHeight = -std::numeric_limits<float>::infinity();
constexpr float c_pullBack = 0.1f;
constexpr float c_heightShare = 0.3f;
constexpr float c_speedLead = 0.6f;

ICompositeObject* rootOf(IObject* object)
{
    return object ? getRootParent(object) : nullptr;
}

// Decided by the template's class id, before any interface is asked for; an object without a
// template is no soldier.
bool isSoldier(const IObject* object)
{
    return object && object->m_template && object->m_template->getClassID() == CID_VHSoldierTemplate;
}

// The line of the follow view: objects with collision, never soldiers and
// never the hierarchy it looks at.
class FreeCameraPredicator : public ObjectPredicator {
public:
    FreeCameraPredicator(ICompositeObject* ignoredRoot, u32 mask) : m_ignoredRoot(ignoredRoot), m_mask(mask) {}

    bool predicate(IObject* object) override
    {
        // Comparing roots leaves out the whole hierarchy, so a line starting inside a vehicle does
        // not stop at the vehicle's own parts.
        if (rootOf(object) == m_ignoredRoot || isSoldier(object))
            return false;
        // All bits of the mask must be set, not just one of them.
        return (object->m_flags & m_mask) == m_mask;
    }
    u32 getFlags() override { return m_mask; }
    bool performCulling(IObject*) override { return true; }

private:
    ICompositeObject* m_ignoredRoot;
    u32 m_mask;
};

} // namespace

float channelValue(const io::PlayerInput& input, int channel)
{
    // The range test has to come first: it guards both the shift and the array index. Channel 5,
    // for example, is tested with bit value 32.
    if (channel < 0 || static_cast<unsigned>(channel) >= io::PlayerInput::count ||
        !((input.mappedMask >> static_cast<unsigned>(channel)) & 1u))
        return 0.0f;
    const float value = input.values[channel];
    return std::isfinite(value) ? value : 0.0f;
}

bool pressed(const io::PlayerInput& input, int channel)
{
    return channelValue(input, channel) > 0.5f;
}

IPlayerControlObject* vehicleOf(IObject* start)
{
    // Begins with the object itself. A camera does not answer to this interface, so a search from
    // one moves on to its parent.
    for (IObject* o = start; o; o = o->m_parent)
        if (auto* pco = static_cast<IPlayerControlObject*>(o->queryInterface(IID_IPlayerControlObject)))
            return pco;
    return nullptr;
}

vh::gameobjects::IVHSoldier* soldierOf(IObject* object)
{
    if (!isSoldier(object))
        return nullptr;
    return static_cast<vh::gameobjects::IVHSoldier*>(object->queryInterface(vh::gameobjects::IID_IVHSoldier));
}

physics::IPhysicsNode* physicsNodeOf(IObject* object)
{
    return static_cast<physics::IPhysicsNode*>(object->queryComponent(IID_IPhysicsNode, IID_IPhysicsNode));
}

float terrainHeight(float x, float z)
{
    return collision::terrainBase ? collision::terrainBase->getHeight(x, z) : c_noHeight;
}

float terrainHeightAndNormal(float x, float z)
{
    Vec3 normal;
    return collision::terrainBase ? collision::terrainBase->getHeightAndNormal(x, z, normal) : c_noHeight;
}

float waterLevel(float x, float z)
{
    return collision::terrainBase ? collision::terrainBase->getWaterLevel(x, z) : c_noHeight;
}

Pos3 chaseEye(const Mat4& frame, float dist, float side, const Pos3& at, const Vec3& offset, const Vec3* speed,
              float k)
{
    // With side -1 and dist 10 the goal lies 10 behind and 3 above. At k = 0 the eye stays at its
    // old offset, at k = 1 it reaches the goal.
    const Vec3 o = frame.getRow(2) * (side * dist) + frame.getRow(1) * (c_heightShare * dist);
    Vec3 d = o - offset;
    // Behind the vehicle this shifts the goal against the motion, in front along it, so speed
    // widens the gap either way.
    if (speed)
        d += *speed * (side * c_speedLead);
    Pos3 eye = at + offset + d * k;
    const float g = terrainHeight(eye.x, eye.z) + c_eyeClearance;
    if (g > eye.y)
        eye.y = g;
    return eye;
}

Mat4 lookAt(const Pos3& eye, const Pos3& target, const Vec3& up)
{
    Mat4 m;
    calcLookAtMatrix(m, eye, target, up);
    return m;
}

void checkIfRayHitAnyObject(const Pos3& from, Pos3& to, IObject* ignore)
{
    if (objectManager == nullptr)
        return;
    FreeCameraPredicator predicator(rootOf(ignore), OFCollision);
    // The full vector is passed on as the segment; a separate copy is normalized later for the
    // pull-back.
    const Vec3 v = to - from;
    IObject* hit = nullptr;
    Vec3 point;
    Vec3 normal;
    int unused = 0;
    objectManager->intersectLine(hit, point, normal, unused, from, v, &predicator);
    if (hit == nullptr)
        return;
    Vec3 direction = v;
    direction.normalize();
    // Stops 0.1 short of the surface: a hit 6 units along gives an end point at 5.9. Without a hit
    // the end point stays as given.
    to = point - direction * c_pullBack;
}

} // namespace kelv::sarn::world
