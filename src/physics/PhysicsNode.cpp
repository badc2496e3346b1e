/*
 * Moves a rigid body through one step and gathers the speeds, accelerations and friction that
 * others apply to it. Impulses on a fixed part climb to its parent, so they collect where the
 * motion is integrated. A step runs beginStep, then drag, position and rotation, and ends by
 * adding gravity for the next one. Accumulators are cleared as they are used, so each push acts
 * for one step.
 */
#include "physics/PhysicsNode.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "physics/PhysicsIds.h"
#include "world/IGeometry.h"
#include "world/IPhysicsSystem.h"
#include "physics/NodeMath.h"
#include "physics/PartNodes.h"
#include "world/IObject.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::physics {

namespace {

using namespace nodestep;


float gravity()
{
    return basicPhysicsSystem ? basicPhysicsSystem->getGravity() : 0.0f;
}

Vec3 wind()
{
    return basicPhysicsSystem ? basicPhysicsSystem->getWind() : Vec3();
}

// Scales an overlong vector back to the limit and keeps its direction; the root is taken only when
// needed.
void limitLength(Vec3& v)
{
    const float lengthSqr = v.lengthSqr();
    if (lengthSqr > c_limitSqr)
        v *= c_limit / std::sqrt(lengthSqr);
}

} // namespace

// The path getRootNode takes for parts. The result can be null, which callers test for.
IPhysicsNode* PhysicsNode::rootNodeOfPart() const
{
    return nodeOf(world::getRootParent(m_object));
}

// Only this node's own flag is asked; the nodes above are climbed whether or not they are fixed.
IPhysicsNode* PhysicsNode::getTopFixParent()
{
    if (!m_fixedToParent)
        return this;
    IPhysicsNode* node = this;
    while (IPhysicsNode* parent = node->getParent())
        node = parent;
    return node;
}

void PhysicsNode::setAbsoluteTransformation(const Mat4& m)
{
    if (!checkMat4ForNAN(m))
        m_object->setAbsoluteTransformation(m);
}

void PhysicsNode::setAbsolutePosition(const Pos3& position)
{
    if (isFinite(position))
        m_object->setAbsolutePosition(position);
}

// A part reports zero whatever was stored in it, because its motion is that of its root. Use
// getTangentSpeed for the motion at a point.
const Vec3& PhysicsNode::getPositionalSpeed() const
{
    return m_object && m_object->m_parent ? zero() : m_positionalSpeed;
}

const Vec3& PhysicsNode::getRotationalSpeed() const
{
    return m_object && m_object->m_parent ? zero() : m_rotationalSpeed;
}

// The point goes up in world space, so the node that finally takes it measures the lever from its
// own position.
void PhysicsNode::addSpeedAtAbsolutePosition(const Pos3& point, const Vec3& speed)
{
    IPhysicsNode* parent = m_fixedToParent ? getParent() : nullptr;
    if (parent) {
        parent->addSpeedAtAbsolutePosition(point, speed);
        return;
    }
    addSpeedAtRelativePosition(point - getAbsolutePosition(), speed);
}

// The lever goes up unchanged, so it counts from the node at the end of the chain.
void PhysicsNode::addSpeedAtRelativePosition(const Vec3& lever, const Vec3& speed)
{
    IPhysicsNode* parent = m_fixedToParent ? getParent() : nullptr;
    if (parent) {
        parent->addSpeedAtRelativePosition(lever, speed);
        return;
    }
    // Neither mass nor inertia: the caller gives the change of speed itself.
    m_positionalSpeed += speed;
    m_rotationalSpeed += cross(lever, speed);
}

void PhysicsNode::addAccelerationAtAbsolutePosition(const Pos3& point, const Vec3& acceleration)
{
    IPhysicsNode* parent = m_fixedToParent ? getParent() : nullptr;
    if (parent) {
        parent->addAccelerationAtAbsolutePosition(point, acceleration);
        return;
    }
    addAccelerationAtRelativePosition(point - getAbsolutePosition(), acceleration);
}

void PhysicsNode::addAccelerationAtRelativePosition(const Vec3& lever, const Vec3& acceleration)
{
    IPhysicsNode* parent = m_fixedToParent ? getParent() : nullptr;
    if (parent) {
        parent->addAccelerationAtRelativePosition(lever, acceleration);
        return;
    }
    m_positionalAcceleration += acceleration;
    // The lever is taken from the centre of mass, so a push straight at that centre turns nothing.
    // Speed changes above use the node's position instead.
    m_rotationalAcceleration += cross(lever - m_centerOfMassOffset, acceleration);
}

// Averaging keeps many contacts from adding up: speeds of 2 and then 4 leave 3, not 6. The count
// returns to zero in the rotation step or in clearMotion; if it did not, old contacts would weigh
// on the next step's mean.
void PhysicsNode::addFrictionAtAbsolutePosition(const Pos3& point, const Vec3& speed)
{
    if (m_fixedToParent && getParent()) {
        warnOnce(m_toldFrictionOnChild, "addFriction only works on rootParents.");
        return;
    }
    // A running average over the contributions of the step.
    const float n = m_frictionCount;
    const Vec3 lever = point - getAbsolutePosition();
    m_positionalFriction = (m_positionalFriction * n + speed) * (1.0f / (n + 1.0f));
    m_rotationalFriction = (m_rotationalFriction * n + cross(lever, speed)) * (1.0f / (n + 1.0f));
    m_frictionCount = n + 1.0f;
}

// Linear speed plus spin cross lever, both from the root, since a part's own speeds read as zero.
// A spin of 1 about y at a point 2 along z adds 2 along x.
Vec3 PhysicsNode::getTangentSpeed(const Pos3& point) const
{
    IPhysicsNode* root = getRootNode();
    if (root == nullptr)
        return Vec3();
    return root->getPositionalSpeed() + cross(root->getRotationalSpeed(), point - root->getAbsolutePosition());
}

int PhysicsNode::reset()
{
    clearMotion();
    return 0;
}

void PhysicsNode::warnMassZero()
{
    warnOnce(m_toldMassZero, "Mass 0 when calculating drag.");
}

// beginStep calls this for sleeping bodies and parts too, so pushes too weak to wake a body are
// dropped rather than saved up. The sleep counter is left as it is.
void PhysicsNode::clearMotion()
{
    m_positionalSpeed = Vec3();
    m_rotationalSpeed = Vec3();
    m_positionalAcceleration = Vec3();
    m_rotationalAcceleration = Vec3();
    m_positionalFriction = Vec3();
    m_rotationalFriction = Vec3();
    m_frictionCount = 0.0f;
}

// Entry for a single node; it looks up wind and gravity itself, where step takes them as
// arguments.
void PhysicsNode::updatePhysics(float dt)
{
    if (m_object)
        step(dt, wind(), gravity());
}


void PhysicsNode::step(float dt, const Vec3& wind, float gravity)
{
    if (beginStep())
        integrateStep(dt, wind, gravity);
}

// Drag must come first because it only writes to the accelerations, which the position and
// rotation parts then consume. Gravity is added after they are cleared, so beginStep also sees it
// when it judges whether the body is quiet.
void PhysicsNode::integrateStep(float dt, const Vec3& wind, float gravity)
{
    // The object's box and matrix are read once for the whole step, and
    // its new matrix written once.
    Frame frame(*this);
    if (m_drag > 0.0f)
        applyDrag(frame, wind);
    const Pos3 moved = frame.matrix.getTranslation() + integratePosition(dt);
    if (isFinite(moved))
        frame.matrix.setTranslation(moved);
    // A turn that came out unusable leaves the axes; the move still counts.
    if (updateRotationalPhysics(dt, frame) && !checkMat4ForNAN(frame.matrix))
        m_object->setAbsoluteTransformation(frame.matrix);
    else
        setAbsolutePosition(frame.matrix.getTranslation());
    // The gravity of this step acts in the next one.
    m_positionalAcceleration.y += gravity * m_gravityModifier;
}

// The answer is cached for the object pointer, so the template is asked again only when the node
// gets another object. beginStep skips the sleep countdown for soldiers.
void PhysicsNode::learnSoldier()
{
    m_soldierKnownFor = m_object;
    m_soldier = m_object->m_template && m_object->m_template->getClassID() == world::CID_VHSoldierTemplate;
}

// An axis of zero length gets an inverse of 0, so projections on it vanish instead of dividing by
// zero. Without geometry the box and inertias stay zero, and the rotation step then takes its
// simple branch.
PhysicsNode::Frame::Frame(PhysicsNode& node)
    : matrix(node.getAbsoluteTransformation()), geometry(findNodeGeometry(node.m_object))
{
    for (int i = 0; i < 3; ++i) {
        rows[i] = matrix.getRow(i);
        const float rr = rows[i].lengthSqr();
        inverseLengthSqr[i] = rr == 0.0f ? 0.0f : 1.0f / rr;
    }
    if (geometry) {
        const LocalBoundingBox& bounds = geometry->getBoundingBox();
        box = boxAreasOf(bounds);
        inertiaOf(bounds, &inertiaZ, &inertiaY, &inertiaX);
    }
}

// The stored inverse makes this right for scaled axes: v = (0, 0, 3) on the row (0, 0, 2) gives 6
// * 0.25 = 1.5 times the row, which is v again.
Vec3 PhysicsNode::Frame::along(const Vec3& v, int axis) const
{
    // The projection on one of the axes, as proj gives it.
    return rows[axis] * (dot(v, rows[axis]) * inverseLengthSqr[axis]);
}



void PhysicsNode::applyDrag(const Frame& frame, const Vec3& wind)
{
    // dragKind turns away masses below the minimum, which keeps the divisions by m_mass further
    // down from blowing up.
    switch (dragKind(frame.geometry)) {
    case DragKind::none:
        return;
    case DragKind::simple:
        positionalDragSimple(0.1f, 1.0f, wind);
        return;
    case DragKind::advanced:
        break;
    }
    // The factor runs from 1 when dry to 25 when fully covered; half covered gives 12.5 + 0.5 =
    // 13.
    const float water = waterFactor(frame.box.height);
    updatePositionalDragAdvanced(frame, water, wind);
    updateRotationalDragAdvanced(frame, water);
}

void PhysicsNode::updatePositionalDragSimple(float a, float b)
{
    positionalDragSimple(a, b, wind());
}

// Linear in the relative speed, for a disc of radius a; b scales the body's speed but not the
// wind.
void PhysicsNode::positionalDragSimple(float a, float b, const Vec3& wind)
{
    const Vec3 relative = m_positionalSpeed * b - wind;
    m_positionalAcceleration -= relative * (c_pi * a * a * m_drag / m_mass);
}

void PhysicsNode::updateRotationalDragSimple(float a, float b)
{
    m_rotationalAcceleration -= m_rotationalSpeed * (c_pi * a * a * m_drag * b / m_mass);
}

// Quadratic drag: k holds one factor of speed and the projections the other. Each axis counts the
// area facing it. With drag 0.1, mass 1 and 10 units of speed along the forward axis, k is -1, and
// an area of 2 gives -20.
void PhysicsNode::updatePositionalDragAdvanced(const Frame& frame, float water, const Vec3& wind)
{
    const BoxAreas& box = frame.box;
    const Vec3 relative = m_positionalSpeed * water - wind;
    // The quotient first: it need not wait for the root.
    const float k = -(m_drag / m_mass) * relative.length();
    m_positionalAcceleration +=
        (frame.along(relative, 0) * box.yz + frame.along(relative, 1) * box.xz + frame.along(relative, 2) * box.xy) *
        k;
}

void PhysicsNode::updateRotationalDragAdvanced(const Frame& frame, float water)
{
    const BoxAreas& box = frame.box;
    const Vec3& w = m_rotationalSpeed;
    const float k = -(water * m_drag / m_mass) * w.length();
    // Each axis counts the two faces that contain it, as those sweep through the air when the body
    // turns about it.
    m_rotationalAcceleration += (frame.along(w, 0) * (box.xz + box.xy) + frame.along(w, 1) * (box.xy + box.yz) +
                                 frame.along(w, 2) * (box.xz + box.yz)) *
                                k;
}

void PhysicsNode::updatePositionalPhysics(float dt)
{
    setAbsolutePosition(getAbsolutePosition() + integratePosition(dt));
}

// Speed is updated before the move, so the move uses the new speed: from rest, an acceleration of
// 10 over 0.1 gives speed 1 and a move of 0.1.
Vec3 PhysicsNode::integratePosition(float dt)
{
    // Limiting keeps a finite vector finite: one check each suffices.
    clearIfNotFinite(m_positionalAcceleration);
    clearIfNotFinite(m_positionalFriction);
    limitLength(m_positionalAcceleration);
    // Too much friction is thrown away whole, while too much acceleration is only shortened.
    if (m_positionalFriction.lengthSqr() > c_positionalFrictionLimitSqr)
        m_positionalFriction = Vec3();
    m_positionalSpeed += m_positionalAcceleration * dt;
    m_positionalSpeed += m_positionalFriction * dt;
    m_positionalAcceleration = Vec3();
    m_positionalFriction = Vec3();
    return m_positionalSpeed * dt;
}

bool PhysicsNode::updateRotationalPhysics(float dt, Frame& frame)
{
    clearIfNotFinite(m_rotationalFriction);
    clearIfNotFinite(m_rotationalAcceleration);
    Vec3 delta;
    limitLength(m_rotationalAcceleration);
    // Without a box there is no inertia to divide by, so one constant serves all axes; the object
    // flag asks for the same.
    if (frame.geometry == nullptr || (m_object->m_flags & c_simpleDragFlag)) {
        delta = (m_rotationalFriction + m_rotationalAcceleration) * (dt / c_simpleInertia);
        if (delta.lengthSqr() > c_limitSqr || !isFinite(delta))
            delta = Vec3();
    } else {
        // This sum is taken before the friction limit and drives the forward axis; the sum after
        // it drives the up and right axes, so the order of these lines matters.
        const Vec3 before = m_rotationalAcceleration + m_rotationalFriction;
        if (m_rotationalFriction.lengthSqr() > c_rotationalFrictionLimitSqr)
            m_rotationalFriction = Vec3();
        const Vec3 after = m_rotationalAcceleration + m_rotationalFriction;
        delta = frame.along(before, 2) * (dt / (m_inertiaModifier.z * frame.inertiaZ)) +
                frame.along(after, 1) * (dt / (m_inertiaModifier.y * frame.inertiaY)) +
                frame.along(after, 0) * (dt / (m_inertiaModifier.x * frame.inertiaX));
        // A box with no extent across an axis has zero inertia there, and the division can give
        // infinity or NaN; such a change is dropped.
        clearIfNotFinite(delta);
    }
    m_rotationalSpeed += delta;
    m_rotationalAcceleration = Vec3();
    m_rotationalFriction = Vec3();
    m_frictionCount = 0.0f;
    const float turnSqr = m_rotationalSpeed.lengthSqr();
    // A very slow spin is kept in m_rotationalSpeed but does not turn the matrix. The caller then
    // writes only the position.
    if (!(turnSqr > c_turningSqr))
        return false;
    const float turn = std::sqrt(turnSqr);
    // The speed vector is split into a unit axis and an angle, which is why its length must be
    // above zero here.
    turnRows(frame.matrix, m_rotationalSpeed * (1.0f / turn), detail::degToRadClamped(dt * turn * c_degreesPerRadian));
    return true;
}

// The object must not be null; findNodeGeometry checks that before it comes here. The object's own
// geometry wins over one found through its levels of detail.
geom::IGeometry* searchNodeGeometry(world::ICompositeObject* object)
{
    if (auto* geometry = static_cast<geom::IGeometry*>(object->queryComponent(world::IID_IGeometry, world::IID_IGeometry)))
        return geometry;
    return world::findLodGeometry(object, world::CID_LodObjectTemplate, world::CID_DistCompareLodSelector,
                                  world::CID_PlayerControlObjectTemplate);
}

// The geometry must not be null. A box 2 wide, 1 high and 4 deep gives (4 + 1) / 3 = 1.67 forward,
// 6.67 up and 5.67 right.
void getGeometryInertia(geom::IGeometry* geometry, float* outZ, float* outY, float* outX)
{
    inertiaOf(geometry->getBoundingBox(), outZ, outY, outX);
}

// A face 2 wide and 1 high counts as an ellipse of about 1.57, not as the full 2.
BoxAreas getBoxAreas(geom::IGeometry* geometry)
{
    return boxAreasOf(geometry->getBoundingBox());
}

} // namespace kelv::sarn::physics
