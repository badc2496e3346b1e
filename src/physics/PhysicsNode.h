#pragma once
// The rigid body of one world object: linear and angular speed, the
// accelerations and friction gathered during a step, drag from the object's
// bounding box, and the sleep counter that stops bodies at rest. Only the
// node of a hierarchy's root moves anything; the nodes of its parts hand
// their impulses on to it.
#include "base/math/LocalBoundingBox.h"
#include "physics/NodeMath.h"
#include "physics/ObjectNodeBase.h"
#include "physics/PhysicsIds.h"
#include "world/IObject.h"

namespace kelv::sarn::geom {
class IGeometry;
}

namespace kelv::sarn::physics {

class NodeBatch;

// The areas of the ellipses inscribed in the box's faces, facing the
// forward, up and right axes; and the box's extents.
struct BoxAreas {
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    float xy = 0.0f;
    float xz = 0.0f;
    float yz = 0.0f;
};

class PhysicsNode : public PooledNode<PhysicsNode> {
public:
    static constexpr unsigned char mFramesBeforeSafeToSleep = 100;

    // Vehicle-part nodes derive from it and share its pool.
    PhysicsNode() = default;


    // A matrix or position with a non-finite entry is ignored.
    void setAbsoluteTransformation(const Mat4& m) override;
    void setAbsolutePosition(const Pos3& position) override;

    const Vec3& getPositionalSpeed() const override;
    const Vec3& getRotationalSpeed() const override;
    void setPositionalSpeed(const Vec3& v) override { m_positionalSpeed = v; }
    void setRotationalSpeed(const Vec3& v) override { m_rotationalSpeed = v; }
    void addPositionalSpeed(const Vec3& v) override { m_positionalSpeed += v; }
    void addRotationalSpeed(const Vec3& v) override { m_rotationalSpeed += v; }
    void setPositionalAcceleration(const Vec3& v) override { m_positionalAcceleration = v; }
    void setRotationalAcceleration(const Vec3& v) override { m_rotationalAcceleration = v; }
    void setPositionalFriction(const Vec3& v) override { m_positionalFriction = v; }
    void setRotationalFriction(const Vec3& v) override { m_rotationalFriction = v; }
    void addSpeedAtAbsolutePosition(const Pos3& point, const Vec3& speed) override;
    void addSpeedAtRelativePosition(const Vec3& lever, const Vec3& speed) override;
    void addAccelerationAtAbsolutePosition(const Pos3& point, const Vec3& acceleration) override;
    void addAccelerationAtRelativePosition(const Vec3& lever, const Vec3& acceleration) override;
    void addFrictionAtAbsolutePosition(const Pos3& point, const Vec3& speed) override;
    Vec3 getTangentSpeed(const Pos3& point) const override;
    const Vec3& getPositionalAcceleration() const override { return m_positionalAcceleration; }
    const Vec3& getRotationalAcceleration() const override { return m_rotationalAcceleration; }
    const Vec3& getPositionalFriction() const override { return m_positionalFriction; }
    const Vec3& getRotationalFriction() const override { return m_rotationalFriction; }
    void setDragOffset(const Vec3& v) override { m_dragOffset = v; }
    const Vec3& getDragOffset() const override { return m_dragOffset; }
    void updatePhysics(float dt) override;
    void setDrag(float drag) override { m_drag = drag; }
    float getDrag() const override { return m_drag; }
    void setMass(float mass) override { m_mass = mass; }
    float getMass() const override { return m_mass; }
    void setCenterOfMassOffset(const Vec3& v) override { m_centerOfMassOffset = v; }
    const Vec3& getCenterOfMassOffset() const override { return m_centerOfMassOffset; }
    void setInertiaModifier(const Vec3& v) override { m_inertiaModifier = v; }
    const Vec3& getInertiaModifier() const override { return m_inertiaModifier; }
    void setGravityModifier(float modifier) override { m_gravityModifier = modifier; }
    void setHasSeparatePhysicsUpdate(bool on) override { m_hasSeparatePhysicsUpdate = on; }
    bool getHasSeparatePhysicsUpdate() const override { return m_hasSeparatePhysicsUpdate; }
    void setUnderWater(float depth) override { m_underWater = depth; }
    float getUnderWater() const override { return m_underWater; }
    int reset() override;
    // Final: the step calls them on every body, without a virtual call.
    bool isSleeping() const final { return m_sleepiness <= 0; }
    void setIsSleeping() final { m_sleepiness = 0; }
    void setIsAwake() final { m_sleepiness = mFramesBeforeSafeToSleep; }
    void setSleepiness(int sleepiness) final { m_sleepiness = sleepiness; }
    int getSleepiness() const final { return m_sleepiness; }
    bool getIsMobile() const override { return true; }
    bool getIsPoint() const override { return false; }

    // The node of the hierarchy's root; this node for a root.
    IPhysicsNode* getRootNode() const
    {
        if (m_object == nullptr || m_object->m_parent == nullptr)
            return const_cast<PhysicsNode*>(this);
        return rootNodeOfPart();
    }
    // The node impulses end at: the first node without a parent, unless this
    // node is not fixed to its parent.
    IPhysicsNode* getTopFixParent();

    // Whether the world pass steps the node: not one of a disabled object or
    // of a separate update.
    bool takesPassStep() const
    {
        return m_object && !(m_object->m_flags & world::OFDisabled) && !m_hasSeparatePhysicsUpdate;
    }

    // The parts of the step.
    void updatePositionalDragSimple(float a, float b);
    void updateRotationalDragSimple(float a, float b);
    void updatePositionalPhysics(float dt);

protected:
    ~PhysicsNode() override = default;

    // Spring nodes are not fixed to their parent.
    bool m_fixedToParent = true;

private:
    friend class NodeBatch;

    enum class DragKind { none, simple, advanced };

    // What a step reads of its object: the axes of its matrix (with their
    // inverse squared lengths), and the box of its geometry.
    struct Frame {
        explicit Frame(PhysicsNode& node);
        Vec3 along(const Vec3& v, int axis) const;
        // The object's matrix, with the step's changes.
        Mat4 matrix;
        geom::IGeometry* geometry;
        Vec3 rows[3];
        float inverseLengthSqr[3] = {};
        BoxAreas box;
        float inertiaZ = 0.0f;
        float inertiaY = 0.0f;
        float inertiaX = 0.0f;
    };

    IPhysicsNode* rootNodeOfPart() const;
    void step(float dt, const Vec3& wind, float gravity);
    // The step after beginStep has let the body integrate.
    void integrateStep(float dt, const Vec3& wind, float gravity);
    // The step's sleep count and the parts' share of their root's; true when
    // the body then integrates, as only an awake root does.
    bool beginStep();
    // Which drag the step applies; warns of a zero mass.
    DragKind dragKind(const geom::IGeometry* geometry);
    void warnMassZero();
    // The factor on the air's resistance for the part of the box (of that
    // height) under water.
    float waterFactor(float height) const;
    void clearMotion();
    bool isSoldier()
    {
        // An object keeps its template: asked once.
        if (m_soldierKnownFor != m_object)
            learnSoldier();
        return m_soldier;
    }
    void learnSoldier();
    void applyDrag(const Frame& frame, const Vec3& wind);
    void positionalDragSimple(float a, float b, const Vec3& wind);
    void updatePositionalDragAdvanced(const Frame& frame, float water, const Vec3& wind);
    void updateRotationalDragAdvanced(const Frame& frame, float water);
    // The speed's change and the step's move, the accumulated parts cleared.
    Vec3 integratePosition(float dt);
    // True when the body turns: then its axes in the frame's matrix did.
    bool updateRotationalPhysics(float dt, Frame& frame);

    Vec3 m_positionalSpeed;
    Vec3 m_rotationalSpeed;
    Vec3 m_positionalAcceleration;
    Vec3 m_rotationalAcceleration;
    Vec3 m_positionalFriction;
    Vec3 m_rotationalFriction;
    Vec3 m_dragOffset;
    float m_frictionCount = 0.0f;
    float m_drag = 0.1f;
    float m_mass = 1.0f;
    Vec3 m_centerOfMassOffset;
    Vec3 m_inertiaModifier{1.0f, 1.0f, 1.0f};
    float m_gravityModifier = 1.0f;
    float m_underWater = 0.0f;
    bool m_hasSeparatePhysicsUpdate = false;
    int m_sleepiness = mFramesBeforeSafeToSleep;
    bool m_toldMassZero = false;
    bool m_toldFrictionOnChild = false;
    // Whether the object's template is a soldier's, for the object it was asked of.
    const world::ICompositeObject* m_soldierKnownFor = nullptr;
    bool m_soldier = false;
};

// Where findNodeGeometry looks when the object holds no geometry of its own.
geom::IGeometry* searchNodeGeometry(world::ICompositeObject* object);

// Inline: the world pass takes them for every body.
inline bool PhysicsNode::beginStep()
{
    using namespace nodestep;
    IPhysicsNode* root = getRootNode();
    const bool isRoot = root == this;
    if (m_sleepiness >= 0 && isRoot && !isSoldier()) {
        const bool quiet = m_positionalAcceleration.lengthSqr() < c_quietAccelerationSqr &&
                           m_positionalSpeed.lengthSqr() < c_quietSpeedSqr &&
                           m_rotationalSpeed.lengthSqr() < c_quietSpeedSqr;
        if (!quiet)
            setIsAwake();
        else if (m_sleepiness > 0)
            --m_sleepiness;
    }
    if (isSleeping() || !isRoot) {
        // Parts share their root's sleep and never integrate.
        if (root)
            setSleepiness(root->getSleepiness());
        clearMotion();
        return false;
    }
    return true;
}

inline PhysicsNode::DragKind PhysicsNode::dragKind(const geom::IGeometry* geometry)
{
    if (m_mass < nodestep::c_minimumMass) {
        warnMassZero();
        return DragKind::none;
    }
    if (m_object->m_flags & c_simpleDragFlag)
        return DragKind::simple;
    return geometry ? DragKind::advanced : DragKind::none;
}

inline float PhysicsNode::waterFactor(float height) const
{
    // Under water the body meets 25 times the air's resistance.
    // Most bodies are dry: no division for them.
    float h = m_underWater == 0.0f ? 0.0f
              : height > 0.0f      ? m_underWater / height
                                   : (m_underWater > 0.0f ? 1.0f : 0.0f);
    h = 1.0f < h ? 1.0f : h;
    return nodestep::c_waterDrag * h + (1.0f - h);
}

// The geometry a node takes its box from: the object's own, else that of its
// highest level of detail; null when there is none.
inline geom::IGeometry* findNodeGeometry(world::ICompositeObject* object)
{
    if (object == nullptr)
        return nullptr;
    // The object's own slot answers as its component query would, without it.
    return object->m_geometry ? object->m_geometry : searchNodeGeometry(object);
}

// Box inertias per unit of mass about the forward, up and right axes.
void getGeometryInertia(geom::IGeometry* geometry, float* outZ, float* outY, float* outX);

BoxAreas getBoxAreas(geom::IGeometry* geometry);

// The same of a box's extent (its maximum less its minimum).
inline void inertiaOfExtent(const Vec3& d, float* outZ, float* outY, float* outX)
{
    constexpr float c_third = 0.33333334f;
    *outZ = (d.x * d.x + d.y * d.y) * c_third;
    *outY = (d.x * d.x + d.z * d.z) * c_third;
    *outX = (d.y * d.y + d.z * d.z) * c_third;
}

inline BoxAreas boxAreasOfExtent(const Vec3& d)
{
    using nodestep::c_pi;
    BoxAreas a;
    a.width = d.x;
    a.height = d.y;
    a.depth = d.z;
    a.xy = a.height * a.width * c_pi * 0.25f;
    a.xz = a.depth * a.width * c_pi * 0.25f;
    a.yz = a.height * a.depth * c_pi * 0.25f;
    return a;
}

// The same of a box.
inline void inertiaOf(const LocalBoundingBox& box, float* outZ, float* outY, float* outX)
{
    inertiaOfExtent(box.m_max - box.m_min, outZ, outY, outX);
}

inline BoxAreas boxAreasOf(const LocalBoundingBox& box)
{
    return boxAreasOfExtent(box.m_max - box.m_min);
}

} // namespace kelv::sarn::physics
