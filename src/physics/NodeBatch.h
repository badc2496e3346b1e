#pragma once
// The world pass's integration of plain rigid bodies, a batch at a time. What
// each body decides (sleep, parts, which drag) is taken body by body as it is
// added; the arithmetic then runs stage by stage over the batch's arrays, so
// that bodies are worked side by side instead of each waiting on its own
// chain of results. Every value comes out bit for bit as the body's own step
// gives it: the same operations in the same order, lane by lane.
#include <cstddef>

#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::sarn::physics {

class PhysicsNode;

class NodeBatch {
public:
    static constexpr std::size_t c_lanes = 32;
    // Fewer bodies than this take their own steps.
    static constexpr std::size_t c_fewest = 4;

    // The pass's step and the system's wind and gravity.
    void start(float dt, const Vec3& wind, float gravity);
    // The node's step in the pass; a node of a disabled object or of a
    // separate update is left alone. Its integration waits for finish(), or
    // runs as the batch fills.
    void add(PhysicsNode& node);
    // Integrates what waits and writes it to the nodes and their objects.
    void finish();
    // A node removed while it waits is left out of the batch.
    void forget(const PhysicsNode* node);

private:
    using Lanes = float[c_lanes];
    using Lanes3 = Lanes[3];

    // Fills lane i from its node.
    inline void gather(std::size_t i);
    // The stages, on the widest vectors the processor has.
    void integrate();
    inline void stages();
#if defined(__x86_64__)
    void stagesWide();
#endif
    void writeBack();

    float m_dt = 0.0f;
    Vec3 m_wind;
    float m_gravity = 0.0f;
    std::size_t m_count = 0;
    PhysicsNode* m_node[c_lanes] = {};
    // The object's matrix, which gets the step's changes.
    Mat4 m_matrix[c_lanes];
    // What the stages read and write, by component and lane.
    Lanes3 m_rows[3] = {};
    Lanes3 m_inverseLengthSqr = {};
    Lanes3 m_translation = {};
    Lanes3 m_positionalSpeed = {};
    Lanes3 m_rotationalSpeed = {};
    Lanes3 m_positionalAcceleration = {};
    Lanes3 m_rotationalAcceleration = {};
    Lanes3 m_positionalFriction = {};
    Lanes3 m_rotationalFriction = {};
    Lanes3 m_inertiaModifier = {};
    Lanes3 m_extent = {}; // of the box, zero without one
    Lanes3 m_inertia = {}; // about the right, up and forward axes
    Lanes3 m_turnAxis = {};
    Lanes m_drag = {};
    Lanes m_mass = {};
    Lanes m_water = {};
    Lanes m_areaXY = {};
    Lanes m_areaXZ = {};
    Lanes m_areaYZ = {};
    Lanes m_turnAngle = {};
    Lanes m_turnCos = {};
    Lanes m_turnSin = {};
    // As wide as the floats, so that the stages' loops run on vectors.
    // 0 none, 1 simple, 2 from the box.
    int m_dragKind[c_lanes] = {};
    // Whether the turn divides by the box's inertia.
    int m_boxInertia[c_lanes] = {};
    int m_turns[c_lanes] = {};
    // Whether the new axes and position are finite.
    int m_finite[c_lanes] = {};
};

} // namespace kelv::sarn::physics
