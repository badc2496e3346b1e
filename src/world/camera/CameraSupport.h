#pragma once
// What the camera classes share: the vehicle of an object, soldiers, the
// terrain heights they keep their eyes above, and look-at views.
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/Input.h"
#include "world/ObjectUtils.h"

namespace kelv::vh::gameobjects {
class IVHSoldier;
}

namespace kelv::sarn::physics {
class IPhysicsNode;
}

namespace kelv::sarn::world {

class IObject;
class IPlayerControlObject;

// A channel's value: 0 when its mask bit is clear or it is not a finite number.
float channelValue(const io::PlayerInput& input, int channel);
// Mask bit set and value above 0.5.
bool pressed(const io::PlayerInput& input, int channel);

// The first object, from start up through its parents, that a player controls.
IPlayerControlObject* vehicleOf(IObject* start);
// The object as a soldier: its template is of the soldier class; else null.
vh::gameobjects::IVHSoldier* soldierOf(IObject* object);
// The node of an object's physics, null without one.
physics::IPhysicsNode* physicsNodeOf(IObject* object);

// The terrain's answers, or none (-infinity) while there is no terrain.
float terrainHeight(float x, float z);
float terrainHeightAndNormal(float x, float z);
float waterLevel(float x, float z);

// Eye clearance above the terrain and the water.
constexpr float c_eyeClearance = 1.0f;
inline const Vec3 c_worldUp{0.0f, 1.0f, 0.0f};

// The eye of a damped view behind (side -1) or in front of (side 1) the
// frame's forward axis and above it, dist away: it moves from at + offset the
// share k of the way there (led by the speed when there is one), and stays
// above the terrain.
Pos3 chaseEye(const Mat4& frame, float dist, float side, const Pos3& at, const Vec3& offset, const Vec3* speed,
              float k);

// The view at eye toward target with that up direction.
Mat4 lookAt(const Pos3& eye, const Pos3& target, const Vec3& up);


// Shortens `to` to just before the first object with collision that the
// segment from `from` hits, leaving out soldiers and ignore's hierarchy.
void checkIfRayHitAnyObject(const Pos3& from, Pos3& to, IObject* ignore);

} // namespace kelv::sarn::world
