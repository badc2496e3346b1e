/*
 * Turns the contacts of a step into motion. The ground test and the object test pass each touching
 * vertex to impulseOn, which merges it into the adjusts and running means of the touched body.
 * solveImpulse then moves the body, or its root, and uses up the adjusts. addFriction works from
 * the means that solveImpulse leaves standing and clears them at its end, so it has to come after.
 * Contact positions are kept as offsets from the object's own position, and both solving methods
 * add the node's position back. Two soldiers skip all this and are pushed apart directly.
 */
#include "physics/ResponsePhysics.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "geometry/CollisionVertex.h"
#include "physics/IContactMaterials.h"
#include "physics/IEngine.h"
#include "physics/IPhysicsEngine.h"
#include "physics/IPhysicsSpring.h"
#include "physics/ISpring.h"
#include "physics/ResponseSupport.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/IPhysicsSystem.h"
#include "world/ITerrain.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::physics {

namespace {

// Compared with squared speeds, so the limit is a speed of about 0.32. Slower contacts with the
// ground or an object still push, but the objects are not told of them.
constexpr float c_tellSpeedSqr = 0.1f;
constexpr float c_gravity = 9.82f;
constexpr float c_tiny = 1e-6f;
constexpr int c_waterMaterial = 1;

std::vector<IResponsePhysics*> s_chainScratch;

// Takes the plain mean of both materials: 0.4 against 0.8 gives 0.6. Without a material table the
// caller's fallback is used.
float materialValue(float (IContactMaterials::*get)(int), int a, int b, float otherwise)
{
    if (contactMaterials == nullptr)
        return otherwise;
    return ((contactMaterials->*get)(a) + (contactMaterials->*get)(b)) * 0.5f;
}

void moveNode(IPhysicsNode* node, const Vec3& by)
{
    node->setAbsolutePosition(node->getAbsolutePosition() + by);
}

// A collision vertex in the mesh's frame with its material; false past the end.
bool vertexAt(collision::ICollisionMesh* mesh, unsigned i, Vec3& v, int& material)
{
    const geom::CollisionVertex* vertices = mesh->getVertices();
    if (vertices == nullptr || i >= mesh->getVertexCount())
        return false;
    v = vertices[i].position;
    material = vertices[i].material;
    return true;
}

// The first node above the wheel's whose object is an engine.
IPhysicsEngine* engineAbove(IPhysicsNode* node)
{
    for (IPhysicsNode* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        world::IObject* o = n->getCompositeObject();
        if (templateClass(o) != CID_EngineTemplate)
            continue;
        auto* engine = static_cast<IEngine*>(o->queryInterface(IID_IEngine));
        return engine ? engine->getPhysicsEngine() : nullptr;
    }
    return nullptr;
}

IPhysicsSpring* springOf(world::IObject* object)
{
    auto* spring = static_cast<ISpring*>(object->queryInterface(IID_ISpring));
    return spring ? spring->getPhysicsSpring() : nullptr;
}

// Scales f down to the length |k| when it is longer and not tiny.
bool limitTo(Vec3& f, float k)
{
    const float ff = dot(f, f);
    // Squares are compared, so the sign of k does not matter. The lower bound keeps the division
    // away from lengths near zero; such a vector stays as it is and counts as not limited.
    if (ff > k * k && ff > c_tiny) {
        f = f * (std::fabs(k) / std::sqrt(ff));
        return true;
    }
    return false;
}

} // namespace

std::vector<IResponsePhysics*>& ResponsePhysics::chainScratch()
{
    return s_chainScratch;
}

void ResponsePhysics::reset()
{
    for (Vec3& a : m_adjusts)
        a = Vec3();
    m_contactNormal = Vec3();
    m_contactCount = 0;
    m_groundNormal = Vec3();
    m_contactSpeed = Vec3();
    m_contactPosition = Vec3();
}

// The point is the mean of the contacts in the last completed ground test and is written even when
// the result is false.
bool ResponsePhysics::getIsIntersectingTerrain(Vec3& point) const
{
    point = m_terrainContact;
    return m_intersectingTerrain;
}

void ResponsePhysics::impulseOn(const Vec3& position, const Vec3& speed, const Vec3& normal, float depth,
                                int material1, int material2)
{
    // One bad value would spoil the running means for later contacts too, so the whole contact is
    // dropped before anything is written.
    if (!isFinite(speed) || !isFinite(position) || !isFinite(normal) || !std::isfinite(depth)) {
        Debug(c_DTWarning) << "Not a finite contact for " << m_object << "; ignored.";
        return;
    }
    const float nn = dot(normal, normal);
    // The speed that cancels the approach along the normal: moving at (3, -4, 0) onto a normal of
    // (0, 1, 0) gives (0, 4, 0). Depth is negative below the ground, so -0.2 pushes 0.2 along the
    // normal.
    const Vec3 p = nn == 0.0f ? Vec3() : normal * (dot(-speed, normal) / nn);
    const Vec3 push = normal * -depth;
    for (int axis = 0; axis < 3; ++axis) {
        m_adjusts[0][axis] = setAdjust(m_adjusts[0][axis], push[axis]);
        m_adjusts[2][axis] = setAdjust(m_adjusts[2][axis], p[axis]);
    }
    // Running means over the contacts: with two gathered, the third weighs one third. The mean
    // normal is not brought back to unit length, so opposed contacts shorten it.
    const float c = static_cast<float>(m_contactCount);
    m_contactNormal = (m_contactNormal * c + normal) / (c + 1.0f);
    m_contactPosition = (m_contactPosition * c + position) / (c + 1.0f);
    m_contactSpeed = (m_contactSpeed * c + speed) / (c + 1.0f);
    ++m_contactCount;
    // The static friction bit alone lives on from earlier steps; it tells addFriction whether the
    // body was holding or sliding.
    m_gripFlags = static_cast<unsigned char>((m_gripFlags & PGFStaticFriction) | getPermanentGrip());
    m_friction = materialValue(&IContactMaterials::getFrictionForMaterial, material1, material2, 1.0f);
    m_elasticity = materialValue(&IContactMaterials::getElasticityForMaterial, material1, material2, 1.0f);
    m_resistance = materialValue(&IContactMaterials::getResistanceForMaterial, material1, material2, 1.0f);
    // A part notes how far its root is already being pushed, so that solveImpulse can subtract it.
    // A push the root gets later is seen only at this part's next contact.
    IResponsePhysics* root = getRootResponse();
    if (root && root != this)
        m_adjusts[1] = root->getPositionalAdjusts()[0];
}

void ResponsePhysics::solveImpulse(IPhysicsNode* node)
{
    if (node == nullptr || m_object == nullptr)
        return;
    const Vec3 zero;
    const float fps = g_simulationFps;
    const u32 kind = templateClass(m_object);
    // Multiplying by the step rate turns a change of speed into the acceleration that gives it
    // within one step. Elasticity 1 applies the whole speed adjust, elasticity 0 half of it.
    const float bounce = fps * (m_elasticity + 1.0f) * 0.5f;
    if (kind == CID_SpringTemplate) {
        // The wheel's spring takes what the body does not already take, at
        // most a unit a step.
        const float d = std::clamp(dot(m_adjusts[0], m_contactNormal) - dot(m_adjusts[1], m_contactNormal), 0.0f,
                                   1.0f);
        // With the body pushed 0.1 along the normal and the wheel 0.3, the wheel moves the
        // remaining 0.2. A wheel pushed less than the body stays put.
        if (m_contactNormal * d != zero)
            moveNode(node, m_contactNormal * d);
    } else if (m_object->m_parent == nullptr) {
        if (m_adjusts[0] != zero) {
            moveNode(node, m_adjusts[0]);
            // A zero offset makes the acceleration below act at the node's own position, with no
            // lever arm to turn it.
            if (kind == world::CID_VHSoldierTemplate)
                m_contactPosition = zero;
            if (kind == world::CID_ProjectileTemplate) {
                // A projectile lies down along the ground a little each step.
                Mat4 m = m_object->getAbsoluteTransformation();
                // The dot product is zero once the forward row lies along the ground, so the turn
                // fades out by itself; at 0.5 it is 5. The roll below does the same with row 0.
                pitch(m, 10.0f * std::clamp(dot(m_contactNormal, m.getRow(2)), -1.0f, 1.0f));
                world::setTransformation(m_object, m);
                m = m_object->getAbsoluteTransformation();
                roll(m, -10.0f * std::clamp(dot(m_contactNormal, m.getRow(0)), -1.0f, 1.0f));
                world::setTransformation(m_object, m);
                m_contactPosition = zero;
            }
            node->addAccelerationAtAbsolutePosition(node->getAbsolutePosition() + m_contactPosition,
                                                    m_adjusts[2] * bounce);
        }
    } else if (m_adjusts[0] != zero) {
        // The root moves in place of the part, but the acceleration acts where the part touched,
        // so a hit off centre can turn the root.
        if (IPhysicsNode* root = nodeOf(world::getRootParent(m_object))) {
            moveNode(root, m_adjusts[0]);
            root->addAccelerationAtAbsolutePosition(node->getAbsolutePosition() + m_contactPosition,
                                                    m_adjusts[2] * bounce);
        }
    }
    // The adjusts are used up here, while the contact means stay for addFriction.
    for (Vec3& a : m_adjusts)
        a = zero;
}

void ResponsePhysics::clearContacts()
{
    m_surfacePositionalSpeed = Vec3();
    m_contactCount = 0;
    m_contactNormal = Vec3();
    m_groundNormal = Vec3();
    m_contactSpeed = Vec3();
    m_contactPosition = Vec3();
}

void ResponsePhysics::addFriction(IPhysicsNode* node, float, float, float, float, float, float)
{
    if (node == nullptr || m_object == nullptr)
        return;
    const unsigned grip = getPermanentGrip();
    if ((grip & PGFDummyGrip) && (grip & PGFEngineGrip)) {
        // A wheel that only spins.
        if (node->isSleeping())
            return;
        IPhysicsEngine* engine = engineAbove(node);
        if (engine && !engine->getIsBraking())
            spinWheel(engine->getCurrentRatio() * engine->getCurrentDifferentialRPM(node->getRelativePosition().x));
        return;
    }
    if (m_contactCount == 0 || grip == 0) {
        m_gripFlags = 0;
        return;
    }
    const float fps = g_simulationFps;
    const bool soldier = templateClass(m_object) == world::CID_VHSoldierTemplate;
    const bool spring = templateClass(m_object) == CID_SpringTemplate;
    const Vec3 n = soldier ? m_groundNormal : m_contactNormal;
    const float f = m_friction;
    // Largest speed change per step while holding (ks) and while sliding (kd), shrinking as the
    // ground tilts. On flat ground with friction 1 and 30 steps a second they are about 0.74 and
    // 0.49.
    float ks = f * 2.25f * c_gravity / fps * n.y;
    float kd = f * 1.5f * c_gravity / fps * n.y;
    if (soldier) {
        // The fifth power makes a soldier lose hold quickly on slopes: an n.y of 0.8 leaves a
        // factor of about 0.33.
        const float slope = std::pow(n.y, 5.0f);
        ks = f * 7.2f * c_gravity / fps * slope;
        kd = f * 4.8f * c_gravity / fps * slope;
    }
    IPhysicsNode* top = topNode(node);
    Vec3 v = m_contactSpeed - m_surfacePositionalSpeed;
    // One step of gravity is added so that friction also works against the downhill pull on a body
    // at rest.
    v.y += (basicPhysicsSystem ? basicPhysicsSystem->getGravity() : 0.0f) / fps;
    const Vec3 t = alongPlane(v, n);
    // The wheel's own rows turn as spinWheel pitches it, so the heading is taken from the parent.
    IPhysicsNode* frame = node->getParent() ? node->getParent() : node;
    const Vec3 fwd = frame->getAbsoluteTransformation().getRow(2);
    if (m_resistance > 0.0f)
        top->addAccelerationAtRelativePosition(Vec3(), -t * m_resistance);

    Vec3 change;
    Vec3 rolling;
    IPhysicsEngine* engine = nullptr;
    IPhysicsSpring* springNode = nullptr;
    if (m_gripFlags & PGFEngineGrip) {
        engine = engineAbove(node);
        if (engine) {
            if (spring && (springNode = springOf(m_object)))
                springNode->setWheelFeedback(0.0f);
            const float w = engine->getCurrentRatio() * engine->getCurrentDifferentialRPM(node->getRelativePosition().x);
            if (engine->getIsBraking()) {
                // rolling stays zero, so a braked wheel is not turned while its whole slip is
                // opposed.
                change = -t;
            } else {
                const float g = engine->getGearChangeTimer();
                // A gear change blends the drive speed with the present forward speed: drive 10,
                // forward 6 and a timer of 1 give a target of 8. The target follows the heading,
                // so sideways slip is cancelled too.
                const Vec3 target = alongPlane(fwd * (w * (1.0f - 0.5f * g)) + projected(t, fwd) * (0.5f * g), n);
                change = target - t;
                rolling = target;
            }
        }
    } else if (m_gripFlags & PGFRollGrip) {
        // A free wheel resists only sliding along its axle; the rest of the motion rolls it.
        const Vec3 axle = alongPlane(node->getAbsoluteTransformation().getRow(0), n);
        const Vec3 slide = projected(t, axle);
        change = -slide;
        rolling = t - slide;
    } else {
        change = -t;
    }
    if (spring)
        spinWheel(dot(fwd, rolling));

    // Holding gives way only above ks, and the change then falls to kd. A sliding body holds again
    // once the change needed is within kd. With limits of 0.74 and 0.49, a change of 0.6 is met in
    // full while holding but cut to 0.49 while sliding.
    if (m_gripFlags & PGFStaticFriction) {
        if (limitTo(change, ks)) {
            m_gripFlags = static_cast<unsigned char>(m_gripFlags & ~PGFStaticFriction);
            limitTo(change, kd);
        }
    } else if (!limitTo(change, kd)) {
        m_gripFlags = static_cast<unsigned char>(m_gripFlags | PGFStaticFriction);
    }
    if (engine) {
        // The engine gets the change after the limit, so it feels what the grip really passed on.
        const float r = engine->feedbackLoop(change, fwd);
        if (springNode)
            springNode->setWheelFeedback(r);
    }
    const Pos3 at = soldier ? node->getAbsolutePosition() : node->getAbsolutePosition() + m_contactPosition;
    top->addFrictionAtAbsolutePosition(at, change * fps);
    if (dot(m_contactSpeed, m_contactSpeed) > c_tellSpeedSqr && top->getSleepiness() >= 0)
        top->setIsAwake();
    clearContacts();
}

// Each call adds speed / radius to the stored angle: speed 2 on a wheel 0.8 high adds 5.
void ResponsePhysics::spinWheel(float speed)
{
    const unsigned grip = getPermanentGrip();
    if (!(grip & (PGFEngineGrip | PGFRollGrip)) || m_object == nullptr)
        return;
    auto* geometry = static_cast<geom::IGeometry*>(m_object->queryComponent(world::IID_IGeometry, world::IID_IGeometry));
    if (geometry == nullptr)
        return;
    // An unusable speed counts as zero; a non-finite one would otherwise stay in the stored angle
    // for good.
    if (!std::isfinite(speed) || speed > 10000.0f || speed < -10000.0f)
        speed = 0.0f;
    const LocalBoundingBox& box = geometry->getBoundingBox();
    const float radius = std::max((box.m_max.y - box.m_min.y) * 0.5f, 0.05f);
    m_wheelAngle += speed / radius;
    if (m_wheelAngle > 360.0f)
        m_wheelAngle -= 360.0f;
    else if (m_wheelAngle < -360.0f)
        m_wheelAngle += 360.0f;
    Mat4 m = m_object->m_parent ? m_object->getRelativeTransformation() : m_object->getAbsoluteTransformation();
    pitch(m, m_wheelAngle);
    world::setTransformation(m_object, m);
}

void ResponsePhysics::checkVsTerrain(float)
{
    if ((m_collisionGroups & 1u) || m_object == nullptr)
        return;
    collision::ICollisionMesh* mesh = getVertexCollision(0);
    collision::ITerrain* terrain = collision::terrainBase;
    if (mesh == nullptr || terrain == nullptr)
        return;
    const Pos3 p = m_object->getAbsolutePosition();
    IPhysicsNode* node = nodeOf(m_object);
    if (node == nullptr) {
        if (!m_toldNoNode)
            Debug(c_DTWarning) << "Not physicsNode in collisionTest vs. terrain.";
        m_toldNoNode = true;
        return;
    }
    IPhysicsNode* top = topNode(node);
    unsigned n = mesh->getVertexCount();
    if (n == 0)
        return;
    if (n < 4)
        n = 1;
    const Mat4& transformation = m_object->getAbsoluteTransformation();
    bool clear = false;
    // Larger meshes first get a cheap test at both ends. 1.43 is just above the square root of
    // two, so the radius reaches the corners of the cross-section: a half-width of 2 gives 2.86.
    // If both ends clear the ground, the loop skips the height lookups but still finds the lowest
    // vertex for the water.
    if (n > 10) {
        if (geom::IGeometry* geometry = world::getGeometry(m_object, nullptr)) {
            const LocalBoundingBox& box = geometry->getBoundingBox();
            const float r = std::min(std::max({std::fabs(box.m_min.x), std::fabs(box.m_max.x), std::fabs(box.m_min.y),
                                               std::fabs(box.m_max.y)}) *
                                         1.43f,
                                     30.0f);
            const Vec3 z = transformation.getRow(2);
            const Pos3 front = p + z * box.m_max.z;
            const Pos3 back = p + z * box.m_min.z;
            clear = front.y - r - terrain->getHeight(front.x, front.z) > 0.0f &&
                    back.y - r - terrain->getHeight(back.x, back.z) > 0.0f;
        }
    }
    // A soldier's mesh carries its feet first.
    if (templateClass(m_object) == world::CID_VHSoldierTemplate)
        n = std::min(5u, mesh->getVertexCount());
    float lowest = 9999.0f;
    Pos3 mean;
    int contacts = 0;
    int firstMaterial = 0;
    for (unsigned i = 0; i < n; ++i) {
        Vec3 v;
        int m1 = 0;
        if (!vertexAt(mesh, i, v, m1))
            break;
        if (i == 0)
            firstMaterial = m1;
        const Pos3 w = p + transformation.rotateVector(v);
        if (!clear) {
            Vec3 normal;
            const float h = terrain->getHeightAndNormal(w.x, w.z, normal);
            // Measured vertically: a vertex at 9.7 over ground at 10 gives -0.3. The contact is
            // put on the surface straight above the vertex.
            const float depth = w.y - h;
            if (depth <= 0.0f) {
                const Pos3 c(w.x, h, w.z);
                const Vec3 d = c - p;
                const Vec3 e = top->getTangentSpeed(c);
                const int m2 = terrain->getMaterial(c.x, c.z);
                if (dot(e, e) > c_tellSpeedSqr)
                    m_object->handleCollision(nullptr, e, normal, d, m1, m2);
                impulseOn(d, e, normal, depth, m1, m2);
                mean = (mean * static_cast<float>(contacts) + c) / static_cast<float>(contacts + 1);
                ++contacts;
            }
        }
        lowest = std::min(lowest, w.y);
    }
    const float water = terrain->getWaterLevel(p.x, p.z);
    if (lowest < water) {
        node->setUnderWater(water - lowest);
        m_object->handleCollision(nullptr, top->getPositionalSpeed(), Vec3(0.0f, 1.0f, 0.0f),
                                  Vec3(0.0f, water - p.y, 0.0f), firstMaterial, c_waterMaterial);
    } else {
        node->setUnderWater(0.0f);
    }
    m_intersectingTerrain = contacts > 0;
    m_terrainContact = mean;
}

void ResponsePhysics::checkObjectVsObject(world::IObject* a, world::IObject* b, float dt, float share)
{
    if (a == nullptr || b == nullptr)
        return;
    const u32 kindA = templateClass(a);
    const u32 kindB = templateClass(b);
    if (kindA == world::CID_VHSoldierTemplate) {
        // A projectile finds soldiers itself.
        if (kindB == world::CID_ProjectileTemplate)
            return;
        if (kindB == world::CID_VHSoldierTemplate) {
            soldierPush(a, b);
            return;
        }
    }
    IResponsePhysics* respA = responseOf(a);
    IResponsePhysics* respB = responseOf(b);
    collision::ICollisionMesh* meshA = respA ? respA->getVertexCollision(0) : nullptr;
    if (meshA == nullptr || respB == nullptr)
        return;
    world::IObject* rootA = world::getRootParent(a);
    const bool soldier = kindA == world::CID_VHSoldierTemplate;
    const unsigned char level = rootA->getBoundingRadius() < 4.0f || soldier ? 1 : 0;
    geom::IVectorCollider* facesB = respB->getFaceCollision(level);
    if (facesB == nullptr)
        return;
    world::IObject* rootB = world::getRootParent(b);
    IPhysicsNode* nodeARoot = nodeOf(rootA);
    IPhysicsNode* nodeBRoot = nodeOf(rootB);
    IPhysicsNode* nodeA = nodeOf(a);
    IPhysicsNode* nodeB = nodeOf(b);
    Vec3 vA;
    Vec3 vB;
    float kA = 0.0f;
    float kB = 0.0f;
    // kA and kB share out the contact by mass, and kB is negative because both bodies get the same
    // normal. Masses of 1000 and 3000 give 0.75 and -0.25, so the lighter body moves more. Beyond
    // about 19 to 1 the heavier one takes nothing. A side without a node leaves the whole contact
    // to the other.
    if (nodeARoot == nullptr) {
        vB = nodeBRoot ? nodeBRoot->getPositionalSpeed() : Vec3();
        kB = -1.0f;
    } else if (nodeB == nullptr || nodeBRoot == nullptr) {
        vA = nodeARoot->getPositionalSpeed();
        kA = 1.0f;
    } else {
        vA = nodeARoot->getPositionalSpeed();
        vB = nodeBRoot->getPositionalSpeed();
        const float mA = nodeARoot->getMass();
        const float mB = nodeBRoot->getMass();
        kA = mA + mB > 0.0f ? mB / (mA + mB) : 0.5f;
        kB = kA - 1.0f;
        if (kA > 0.95f) {
            kA = 1.0f;
            kB = 0.0f;
        } else if (kA < 0.05f) {
            kA = 0.0f;
            kB = -1.0f;
        }
    }
    kA *= share;
    kB *= share;
    if (!isFinite(vA) || !isFinite(vB)) {
        Debug(c_DTWarning) << "Not a finite speed in a collision of " << a << "; ignored.";
        return;
    }
    const Mat4& ta = a->getAbsoluteTransformation();
    const Mat4& tb = b->getAbsoluteTransformation();
    const Pos3 posA = a->getAbsolutePosition();
    // Each vertex is tested along a path that starts at the root's position, set back by one step
    // of relative motion, and ends where the vertex is now, since d cancels out in start + m. A
    // relative speed of 30 over a dt of 0.03 sets it back by 0.9.
    const Vec3 d = (vA - vB) * dt + (posA - rootA->getAbsolutePosition());
    const Pos3 start = posA - d;
    unsigned n = meshA->getVertexCount();
    if (n == 0)
        return;
    if (n < 4)
        n = 1;
    int material = 1;
    for (unsigned i = 0; i < n; ++i) {
        Vec3 v;
        int mA = 0;
        if (!vertexAt(meshA, i, v, mA))
            break;
        const Vec3 m = ta.rotateVector(v) + d;
        Vec3 normal;
        Pos3 point;
        float approach = 0.0f, d1 = 0.0f, d2 = 0.0f;
        if (!facesB->getDistanceToGeometry(false, tb, start, m, normal, point, approach, d1, d2, &material))
            continue;
        if (!isSolidMaterial(material) && kindA == world::CID_ProjectileTemplate)
            continue;
        const Vec3 relT = (nodeARoot ? nodeARoot->getTangentSpeed(point) : Vec3()) -
                          (nodeBRoot ? nodeBRoot->getTangentSpeed(point) : Vec3());
        if (!isFinite(relT)) {
            Debug(c_DTWarning) << "Not a finite speed in a collision of " << a << "; ignored.";
            continue;
        }
        // Either object can refuse the contact by returning false, and b is not asked once a has
        // refused. b gets the speed reversed and the materials swapped.
        if (dot(relT, relT) > c_tellSpeedSqr) {
            if (!a->handleCollision(b, relT, normal, point - posA, mA, material))
                continue;
            if (!b->handleCollision(a, -relT, normal, point - b->getAbsolutePosition(), material, mA))
                continue;
        }
        float depth = d1;
        if (soldier && i != 0) {
            // A soldier's body is pushed back towards where it came from.
            normal = start - point;
            // Hits less than 0.65 above or below the soldier's position push level, so they
            // neither lift nor sink the body.
            if (std::fabs(posA.y - point.y) >= 0.65f)
                depth = d2;
            else
                normal.y = 0.0f;
            normal.normalize();
        }
        // A factor of zero adds no contact at all, so a far heavier body gets no friction from a
        // light one.
        if (nodeA && kA != 0.0f)
            respA->impulseOn(point - posA, relT * kA, normal, depth * kA, mA, material);
        if (nodeB && kB != 0.0f)
            respB->impulseOn(point - b->getAbsolutePosition(), relT * kB, normal, depth * kB, mA, material);
    }
}

// Keeps soldiers one unit apart by moving their nodes at once, without adjusts or contacts. The
// box of a stands for the height of both.
void ResponsePhysics::soldierPush(world::IObject* a, world::IObject* b)
{
    geom::IGeometry* geometry = static_cast<geom::IGeometry*>(a->queryComponent(world::IID_IGeometry, world::IID_IGeometry));
    if (geometry == nullptr)
        return;
    const LocalBoundingBox& box = geometry->getBoundingBox();
    const Pos3 pA = a->getAbsoluteTransformation().getTranslation();
    const Pos3 pB = b->getAbsoluteTransformation().getTranslation();
    if (pA.y + box.m_min.y > pB.y + box.m_max.y || pB.y + box.m_min.y > pA.y + box.m_max.y)
        return;
    const Vec3 d = pB - pA;
    if (dot(d, d) > 1.0f)
        return;
    const float dist = d.length();
    const Vec3 n = dist >= 0.01f ? d / dist : Vec3(0.0f, 0.0f, 1.0f);
    Vec3 push = n * (1.0f - dist);
    push.y = 0.0f;
    IPhysicsNode* nodeA = nodeOf(a);
    IPhysicsNode* nodeB = nodeOf(b);
    if (nodeA == nullptr || nodeB == nullptr)
        return;
    // A soldier with a parent is not moved, and the other takes the whole push. With parents on
    // both sides nothing moves.
    if (a->m_parent) {
        if (b->m_parent == nullptr)
            moveNode(nodeB, push);
        return;
    }
    if (b->m_parent) {
        moveNode(nodeA, -push);
        return;
    }
    // The one moving faster along the line between them gives way more;
    // one standing still still gives way.
    const float least = 0.9f * push.length();
    // Both products carry the length of the push, so the floor stands for a speed of 0.9. With a
    // moving at 2.7 along the line and b standing, fA is 2.7 / 3.6 = 0.75; two standing soldiers
    // take half each.
    const float sA = std::max(std::fabs(dot(push, nodeA->getPositionalSpeed())), least);
    const float sB = std::max(std::fabs(dot(push, nodeB->getPositionalSpeed())), least);
    // Both are zero when the push is, as with one straight above the other; the division below
    // would then be zero by zero.
    if (sA == 0.0f && sB == 0.0f)
        return;
    const float fA = sA / (sA + sB);
    moveNode(nodeA, -push * fA);
    moveNode(nodeB, push * (1.0f - fA));
}

} // namespace kelv::sarn::physics
