/*
 * Finds what a point object ran into on its way to its present position and reports one hit to the
 * object. Both checks trace the path from its start to that position and offer their hits to
 * record(), which keeps the one farthest from the path's end, the first one met. solveImpulse()
 * then passes it to the object's collision handler and empties the store, so the checks must run
 * before it.
 */
#include "physics/PointResponsePhysics.h"

#include "base/Debug.h"
#include "physics/ChainedResponsePhysics.h"
#include "physics/IShotOwners.h"
#include "physics/ResponseSupport.h"
#include "world/IGeometry.h"
#include "world/IPlayer.h"
#include "world/IVHSoldier.h"
#include "world/ITerrain.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::physics {

namespace {

constexpr int c_waterMaterial = 1;

} // namespace

// A point response does not take part in chaining; the call only leaves a warning.
void PointResponsePhysics::setNextToCheck(IResponsePhysics*)
{
    Debug(c_DTWarning) << "PointResponsePhysics shouldn't use setNextToCheck";
}

void PointResponsePhysics::resetNextToCheck()
{
    Debug(c_DTWarning) << "PointResponsePhysics shouldn't use resetNextToCheck";
}

IResponsePhysics* PointResponsePhysics::getRootResponse() const
{
    return m_object ? responseOf(world::getRootParent(m_object)) : nullptr;
}

void PointResponsePhysics::record(world::IObject* other, const Pos3& point, const Pos3& position, const Vec3& speed,
                                  const Vec3& normal, int material)
{
    // Squared distance back from the path's end. Hits 3 and 1 before the end give 9 and 1, and the
    // 9 wins because it was met earlier.
    m_bestHit = (point - position).lengthSqr();
    m_hitObject = other;
    m_hitPoint = point;
    m_positionAtHit = position;
    m_hitSpeed = speed;
    m_hitNormal = normal;
    m_material1 = 0;
    m_material2 = material;
}

void PointResponsePhysics::checkObjectVsObject(world::IObject* a, world::IObject* b, float dt, float)
{
    if (a == nullptr || b == nullptr)
        return;
    // A shot of a player never hits a soldier of that player's own vehicle.
    world::IPlayer* owner = nullptr;
    // The owner is looked up only for a projectile against a soldier. It serves twice: to spare
    // soldiers in the owner's vehicle and, further down, to place the soldier for the test.
    if (templateClass(b) == world::CID_VHSoldierTemplate && templateClass(a) == world::CID_ProjectileTemplate &&
        shotOwners)
        owner = shotOwners->getShotOwner(a);
    if (owner) {
        world::IObject* vehicle = owner->getVehicle();
        if (vehicle && world::getRootParent(vehicle) == world::getRootParent(b))
            return;
    }
    IResponsePhysics* respB = responseOf(b);
    geom::IVectorCollider* faces = respB ? respB->getFaceCollision(1) : nullptr;
    if (faces == nullptr)
        return;
    IPhysicsNode* nodeA = nodeOf(a);
    IPhysicsNode* nodeBRoot = nodeOf(world::getRootParent(b));
    const Vec3 vA = nodeA ? nodeA->getPositionalSpeed() : Vec3();
    const Vec3 vB = nodeBRoot ? nodeBRoot->getPositionalSpeed() : Vec3();
    // A speed that is NaN or infinite would spoil the whole path, so the pair is dropped before
    // anything is recorded.
    if (!isFinite(vA) || !isFinite(vB)) {
        Debug(c_DTWarning) << "Not a finite speed in a collision of " << a << "; ignored.";
        return;
    }
    const Pos3 position = a->getAbsolutePosition();
    // The path is taken relative to the target: at 10 and 4 in the same direction and dt 0.1 it is
    // 0.6 long. A child object adds its offset from its root, so its path starts from the root's
    // earlier place.
    const Vec3 d = vA * dt - vB * dt + (position - world::getRootParent(a)->getAbsolutePosition());
    const Pos3 start = position - d;
    int material = 0;
    Vec3 normal;
    Pos3 point;
    float approach = 0.0f, d1 = 0.0f, d2 = 0.0f;
    // The owner's shot meets the soldier where the owner's client saw him;
    // the soldier's own matrix stays as it is.
    Mat4 placed = b->getAbsoluteTransformation();
    if (owner)
        if (auto* soldier =
                static_cast<vh::gameobjects::IVHSoldier*>(b->queryInterface(vh::gameobjects::IID_IVHSoldier)))
            placed.setTranslation(soldier->getLatencyPosition(owner));
    if (!faces->getDistanceToGeometry(false, placed, start, d, normal, point, approach, d1, d2, &material))
        return;
    // After a solve the stored value is -1, so even a hit exactly at the path's end, with distance
    // 0, is accepted. The recorded speed is relative to the target's surface at that point, which
    // includes the target's turning.
    if ((point - position).lengthSqr() > m_bestHit && isSolidMaterial(material))
        record(b, point, position, vA - (nodeBRoot ? nodeBRoot->getTangentSpeed(point) : Vec3()), normal, material);
}

void PointResponsePhysics::checkVsTerrain(float dt)
{
    // Bit 0 of the groups switches the terrain and water check off, and the node's water depth
    // then stays as it was.
    if ((m_collisionGroups & 1u) || m_object == nullptr)
        return;
    const Pos3 p = m_object->getAbsolutePosition();
    IPhysicsNode* node = nodeOf(m_object);
    collision::ITerrain* terrain = collision::terrainBase;
    if (node == nullptr || terrain == nullptr)
        return;
    // Cleared on each check; a depth is set again only when this path enters the water below.
    node->setUnderWater(0.0f);
    const float water = terrain->getWaterLevel(0.0f, 0.0f);
    const Vec3 speed = node->getPositionalSpeed();
    const Vec3 m = speed * dt;
    const Pos3 s = p - m;
    if (geom::IVectorCollider* ground = terrain->getVectorCollider()) {
        Vec3 normal;
        Pos3 hit;
        float approach = 0.0f, d1 = 0.0f, d2 = 0.0f;
        if (ground->getDistanceToGeometry(false, Mat4::getIdentity(), s, m, normal, hit, approach, d1, d2, nullptr)) {
            // Terrain hits carry no object, and the speed needs no correction because the ground
            // stands still.
            if ((hit - p).lengthSqr() > m_bestHit)
                record(nullptr, hit, p, speed, normal, terrain->getMaterial(hit.x, hit.z));
            // The ground was reached above the water.
            if (water < hit.y)
                return;
        }
    }
    // Only a path going down into the water, or lying in its surface, counts; one that comes up
    // out of it does not.
    if (p.y <= water && water <= s.y) {
        // A path that lies in the water plane crosses it where it ends.
        const Pos3 w = p.y == s.y ? p : s + m * (1.0f - (p.y - water) / (p.y - s.y));
        if ((w - p).lengthSqr() > m_bestHit) {
            // The depth at the path's end, 1 in that example, which the node's next step turns
            // into stronger drag.
            node->setUnderWater(water - p.y);
            record(nullptr, w, p, speed, Vec3(0.0f, 1.0f, 0.0f), c_waterMaterial);
        }
    }
}

void PointResponsePhysics::solveImpulse(IPhysicsNode*)
{
    if (m_bestHit < 0.0f || m_object == nullptr)
        return;
    // Emptied before the handler is called, so a further solve without a new hit does nothing.
    m_bestHit = -1.0f;
    // The hit point is given relative to the object's position at the time of the check, not in
    // world coordinates.
    m_object->handleCollision(m_hitObject, m_hitSpeed, m_hitNormal, m_hitPoint - m_positionAtHit, m_material1,
                              m_material2);
}

} // namespace kelv::sarn::physics
