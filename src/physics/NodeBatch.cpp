/*
 * Moves many bodies through one physics step together, with each value in an array of its own so
 * that the loops can run on vectors. A pass calls start, then add for each node, then finish,
 * which add also calls itself when the lanes are full. Nodes are gathered into the arrays, worked
 * through drag, move and turn, and written back to their objects. Small batches let each node take
 * its own step instead, and both ways must give the same values.
 */
#include "physics/NodeBatch.h"

#include <cmath>

#include "base/math/MatrixFunctions.h"
#include "physics/NodeMath.h"
#include "physics/PhysicsIds.h"
#include "physics/PhysicsNode.h"
#include "world/IGeometry.h"
#include "world/IObject.h"

namespace kelv::sarn::physics {

using namespace nodestep;

namespace {

// Without short cuts, which would break the stages' loops into branches.
bool finite3(float x, float y, float z)
{
    return (int(std::isfinite(x)) & int(std::isfinite(y)) & int(std::isfinite(z))) != 0;
}

// A lane's vector with a non-finite component becomes zero, as clearIfNotFinite does.
void clearIfNotFinite(float& x, float& y, float& z)
{
    const bool keep = finite3(x, y, z);
    x = keep ? x : 0.0f;
    y = keep ? y : 0.0f;
    z = keep ? z : 0.0f;
}

float lengthSqr(float x, float y, float z)
{
    return x * x + y * y + z * z;
}

// An acceleration cleared when not finite, then limited in length, as the
// body's step takes it. Inside the stages' loops, which a call would keep
// off vectors.
[[gnu::always_inline]] inline void clearAndLimit(float& x, float& y, float& z)
{
    clearIfNotFinite(x, y, z);
    const float aa = lengthSqr(x, y, z);
    const bool limited = aa > c_limitSqr;
    // A zero acceleration makes this a division by zero, but limited is then false and the result
    // is not used.
    const float limit = c_limit / std::sqrt(aa);
    x = limited ? x * limit : x;
    y = limited ? y * limit : y;
    z = limited ? z * limit : z;
}

} // namespace

void NodeBatch::start(float dt, const Vec3& wind, float gravity)
{
    m_dt = dt;
    m_wind = wind;
    m_gravity = gravity;
    // Lanes still waiting are dropped here, so the previous pass must have ended with finish.
    m_count = 0;
}

void NodeBatch::forget(const PhysicsNode* node)
{
    for (std::size_t i = 0; i < m_count; ++i)
        if (m_node[i] == node)
            m_node[i] = nullptr;
}

[[gnu::always_inline]] inline void NodeBatch::gather(std::size_t i)
{
    PhysicsNode& node = *m_node[i];
    // The whole matrix is kept besides the rows, since its fourth column has no lanes and is
    // needed again at the write.
    const Mat4& m = m_matrix[i] = node.m_object->getAbsoluteTransformation();
    for (int c = 0; c < 3; ++c) {
        for (int a = 0; a < 3; ++a)
            m_rows[a][c][i] = m[a][c];
        m_translation[c][i] = m[3][c];
        m_positionalSpeed[c][i] = node.m_positionalSpeed[c];
        m_rotationalSpeed[c][i] = node.m_rotationalSpeed[c];
        m_positionalAcceleration[c][i] = node.m_positionalAcceleration[c];
        m_rotationalAcceleration[c][i] = node.m_rotationalAcceleration[c];
        m_positionalFriction[c][i] = node.m_positionalFriction[c];
        m_rotationalFriction[c][i] = node.m_rotationalFriction[c];
        m_inertiaModifier[c][i] = node.m_inertiaModifier[c];
    }
    geom::IGeometry* geometry = findNodeGeometry(node.m_object);
    Vec3 extent;
    if (geometry) {
        const LocalBoundingBox& bounds = geometry->getBoundingBox();
        extent = bounds.m_max - bounds.m_min;
    }
    // The node is asked for its kind only when it has drag; otherwise the lane's drag results are
    // worked but not picked.
    const PhysicsNode::DragKind kind =
        node.m_drag > 0.0f ? node.dragKind(geometry) : PhysicsNode::DragKind::none;
    m_dragKind[i] = kind == PhysicsNode::DragKind::advanced ? 2 : kind == PhysicsNode::DragKind::simple ? 1 : 0;
    // Only advanced drag uses the water factor; 1 leaves the speeds as they are.
    m_water[i] = kind == PhysicsNode::DragKind::advanced ? node.waterFactor(extent.y) : 1.0f;
    m_drag[i] = node.m_drag;
    m_mass[i] = node.m_mass;
    for (int c = 0; c < 3; ++c)
        m_extent[c][i] = extent[c];
    // Needs a geometry, whose box gives the extents, and an object without the simple drag flag.
    // Other lanes turn by the fixed inertia.
    m_boxInertia[i] = geometry && !(node.m_object->m_flags & c_simpleDragFlag) ? 1 : 0;
}

void NodeBatch::add(PhysicsNode& node)
{
    // The order matters: beginStep is called only for a node that takes part in the pass.
    if (!node.takesPassStep() || !node.beginStep())
        return;
    const std::size_t i = m_count++;
    m_node[i] = &node;
    // The first few wait unread: that few take their own steps.
    if (m_count == c_fewest) {
        // Reaching the threshold gathers all that waited, this node included. With c_fewest at 4,
        // the fourth add reads lanes 0 to 3 and the fifth reads only its own. A forgotten lane
        // keeps old values, which are worked but not written back.
        for (std::size_t k = 0; k < c_fewest; ++k)
            if (m_node[k] != nullptr)
                gather(k);
    } else if (m_count > c_fewest) {
        gather(i);
    }
    if (m_count == c_lanes)
        finish();
}

void NodeBatch::finish()
{
    // Below the threshold nothing has been gathered, so the arrays must not be used.
    if (m_count < c_fewest) {
        // The lanes' arrays would cost more to fill and read than a few
        // bodies' own steps, which give the same values. A body removed by
        // another's step is skipped.
        for (std::size_t i = 0; i < m_count; ++i)
            if (m_node[i] != nullptr)
                m_node[i]->integrateStep(m_dt, m_wind, m_gravity);
        m_count = 0;
        return;
    }
    integrate();
    writeBack();
    m_count = 0;
}

// Expects the first m_count lanes to be gathered and leaves the new state in the arrays; no node
// or object is touched. The choices are written as selections instead of branches, so unused forms
// may hold infinities or NaN as long as they are not picked.
[[gnu::always_inline]] inline void NodeBatch::stages()
{
    const std::size_t n = m_count;
    const float dt = m_dt;
    auto& r = m_rows;
    auto& inv = m_inverseLengthSqr;
    auto& v = m_positionalSpeed;
    auto& w = m_rotationalSpeed;
    auto& ap = m_positionalAcceleration;
    auto& ar = m_rotationalAcceleration;
    auto& fp = m_positionalFriction;
    auto& fr = m_rotationalFriction;

    for (int a = 0; a < 3; ++a)
        for (std::size_t i = 0; i < n; ++i) {
            const float rr = lengthSqr(r[a][0][i], r[a][1][i], r[a][2][i]);
            // An axis of zero length gets the factor 0, so projections on it vanish instead of
            // becoming NaN.
            inv[a][i] = rr == 0.0f ? 0.0f : 1.0f / rr;
        }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 extent(m_extent[0][i], m_extent[1][i], m_extent[2][i]);
        const BoxAreas box = boxAreasOfExtent(extent);
        m_areaXY[i] = box.xy;
        m_areaXZ[i] = box.xz;
        m_areaYZ[i] = box.yz;
        // The results arrive for rows 2, 1 and 0, in that order.
        inertiaOfExtent(extent, &m_inertia[2][i], &m_inertia[1][i], &m_inertia[0][i]);
    }
    // A vector's projection on an axis is the axis times this factor.
    auto along = [&](int a, std::size_t i, float x, float y, float z) {
        // For the axis (2, 0, 0) the inverse is 0.25, and the vector (6, 1, 0) gives 12 * 0.25 =
        // 3; the axis times 3 is (6, 0, 0).
        return (x * r[a][0][i] + y * r[a][1][i] + z * r[a][2][i]) * inv[a][i];
    };

    // Drag: every lane's forms are worked, its kind picks one.
    const Vec3 wind = m_wind;
    for (std::size_t i = 0; i < n; ++i) {
        const float water = m_water[i];
        const float drag = m_drag[i];
        const float mass = m_mass[i];
        const float xy = m_areaXY[i], xz = m_areaXZ[i], yz = m_areaYZ[i];
        const float rx = v[0][i] * water - wind.x, ry = v[1][i] * water - wind.y, rz = v[2][i] * water - wind.z;
        // Holds the speed once, and the projections bring it in again, so this drag grows with its
        // square. With drag 1, mass 2, unit axes, a relative speed of 4 along the first axis and a
        // yz area of 3, k is -2 and the acceleration 4 * 3 * -2 = -24.
        const float k = -(drag / mass) * std::sqrt(lengthSqr(rx, ry, rz));
        const float p0 = along(0, i, rx, ry, rz), p1 = along(1, i, rx, ry, rz), p2 = along(2, i, rx, ry, rz);
        const float wx = w[0][i], wy = w[1][i], wz = w[2][i];
        const float kw = -(water * drag / mass) * std::sqrt(lengthSqr(wx, wy, wz));
        const float q0 = along(0, i, wx, wy, wz), q1 = along(1, i, wx, wy, wz), q2 = along(2, i, wx, wy, wz);
        // Takes a circle of radius 0.1 as the area, whatever the body's size. This form is linear
        // in the speed and leaves the rotation alone.
        const float simple = c_pi * 0.1f * 0.1f * drag / mass;
        const int kind = m_dragKind[i];
        for (int c = 0; c < 3; ++c) {
            const float positional = (r[0][c][i] * p0 * yz + r[1][c][i] * p1 * xz + r[2][c][i] * p2 * xy) * k;
            const float rotational =
                (r[0][c][i] * q0 * (xz + xy) + r[1][c][i] * q1 * (xy + yz) + r[2][c][i] * q2 * (xz + yz)) * kw;
            const float simpleAcceleration = ap[c][i] - (v[c][i] * 1.0f - wind[c]) * simple;
            ap[c][i] = kind == 2 ? ap[c][i] + positional : kind == 1 ? simpleAcceleration : ap[c][i];
            ar[c][i] = kind == 2 ? ar[c][i] + rotational : ar[c][i];
        }
    }

    // The move: limited acceleration and friction into the speed.
    for (std::size_t i = 0; i < n; ++i) {
        float ax = ap[0][i], ay = ap[1][i], az = ap[2][i];
        float fx = fp[0][i], fy = fp[1][i], fz = fp[2][i];
        clearAndLimit(ax, ay, az);
        clearIfNotFinite(fx, fy, fz);
        // Friction over the limit is dropped whole, while an acceleration over its limit is only
        // shortened.
        const bool frictionKept = !(lengthSqr(fx, fy, fz) > c_positionalFrictionLimitSqr);
        const float a3[3] = {ax, ay, az};
        const float f3[3] = {frictionKept ? fx : 0.0f, frictionKept ? fy : 0.0f, frictionKept ? fz : 0.0f};
        float moved[3];
        for (int c = 0; c < 3; ++c) {
            // Acceleration and friction go in by two additions; adding them together first could
            // round differently from the body's own step.
            float speed = v[c][i] + a3[c] * dt;
            speed = speed + f3[c] * dt;
            v[c][i] = speed;
            // The move uses the new speed: from 10 with an acceleration of -10 and a step of 0.1,
            // the speed becomes 9 and the body moves 0.9.
            moved[c] = m_translation[c][i] + speed * dt;
        }
        // One bad component holds the body in place on all three axes; the new speed is kept all
        // the same.
        const bool keep = finite3(moved[0], moved[1], moved[2]);
        for (int c = 0; c < 3; ++c)
            m_translation[c][i] = keep ? moved[c] : m_translation[c][i];
    }

    // The turn: limited acceleration and friction through the inertia.
    for (std::size_t i = 0; i < n; ++i) {
        float fx = fr[0][i], fy = fr[1][i], fz = fr[2][i];
        float ax = ar[0][i], ay = ar[1][i], az = ar[2][i];
        clearIfNotFinite(fx, fy, fz);
        clearAndLimit(ax, ay, az);
        // Without the box's inertia.
        const float q = dt / c_simpleInertia;
        float d0[3] = {(fx + ax) * q, (fy + ay) * q, (fz + az) * q};
        // A change that is too large or not finite is discarded, not shortened.
        const bool usable =
            (int(!(lengthSqr(d0[0], d0[1], d0[2]) > c_limitSqr)) & int(finite3(d0[0], d0[1], d0[2]))) != 0;
        // Through the box's: the friction counts for the forward axis even
        // when it is too much for the others.
        const float bx = ax + fx, by = ay + fy, bz = az + fz;
        const bool frictionKept = !(lengthSqr(fx, fy, fz) > c_rotationalFrictionLimitSqr);
        const float cx = ax + (frictionKept ? fx : 0.0f);
        const float cy = ay + (frictionKept ? fy : 0.0f);
        const float cz = az + (frictionKept ? fz : 0.0f);
        const float s2 = along(2, i, bx, by, bz);
        const float s1 = along(1, i, cx, cy, cz);
        const float s0 = along(0, i, cx, cy, cz);
        // The modifier scales the box's inertia, so a modifier of 2 halves the change about that
        // axis. In lanes without a geometry the quotients may be infinite, but boxed is 0 there
        // and d1 is not picked.
        const float q2 = dt / (m_inertiaModifier[2][i] * m_inertia[2][i]);
        const float q1 = dt / (m_inertiaModifier[1][i] * m_inertia[1][i]);
        const float q0 = dt / (m_inertiaModifier[0][i] * m_inertia[0][i]);
        float d1[3];
        for (int c = 0; c < 3; ++c)
            d1[c] = r[2][c][i] * s2 * q2 + r[1][c][i] * s1 * q1 + r[0][c][i] * s0 * q0;
        const bool boxed = m_boxInertia[i] != 0;
        // The box's form is checked only for being finite; the length limit applies to the simple
        // form alone.
        const bool kept = boxed ? finite3(d1[0], d1[1], d1[2]) : usable;
        for (int c = 0; c < 3; ++c) {
            const float delta = boxed ? d1[c] : d0[c];
            w[c][i] += kept ? delta : 0.0f;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float turnSqr = lengthSqr(w[0][i], w[1][i], w[2][i]);
        m_turns[i] = turnSqr > c_turningSqr ? 1 : 0;
        const float turn = std::sqrt(turnSqr);
        // For a body at rest this is infinite and the axis becomes NaN; m_turns is 0 then, which
        // keeps both out of the result.
        const float unit = 1.0f / turn;
        for (int c = 0; c < 3; ++c)
            m_turnAxis[c][i] = w[c][i] * unit;
        // As degToRadClamped takes it, in a form the loop's vectors take.
        const float angle = dt * turn * c_degreesPerRadian * c_degToRad;
        m_turnAngle[i] = angle < -1000.0f ? -1000.0f : 1000.0f < angle ? 1000.0f : angle;
    }
    // The cosine and sine calls have a loop of their own, so they do not keep the loops around
    // them off vectors. Lanes that do not turn keep old values here, and their turned rows are
    // discarded below.
    for (std::size_t i = 0; i < n; ++i)
        if (m_turns[i]) {
            m_turnCos[i] = std::cos(m_turnAngle[i]);
            m_turnSin[i] = std::sin(m_turnAngle[i]);
        }
    for (std::size_t i = 0; i < n; ++i) {
        const Turn t = turnOf(Vec3(m_turnAxis[0][i], m_turnAxis[1][i], m_turnAxis[2][i]), m_turnCos[i], m_turnSin[i]);
        const bool turns = m_turns[i] != 0;
        for (int a = 0; a < 3; ++a) {
            const Vec3 row = turned(t, Vec3(r[a][0][i], r[a][1][i], r[a][2][i]));
            for (int c = 0; c < 3; ++c)
                r[a][c][i] = turns ? row[c] : r[a][c][i];
        }
        // The matrix's check for the write, but for its fourth column.
        int finite = int(finite3(m_translation[0][i], m_translation[1][i], m_translation[2][i]));
        for (int a = 0; a < 3; ++a)
            finite &= int(finite3(r[a][0][i], r[a][1][i], r[a][2][i]));
        m_finite[i] = finite;
    }
}

void NodeBatch::integrate()
{
#if defined(__x86_64__)
    // The same operations on twice the lanes: no fused multiply-add, so
    // every lane's results stay the same.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        stagesWide();
        return;
    }
#endif
    stages();
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void NodeBatch::stagesWide()
{
    // The stages must be inlined here to be built for AVX2; a plain call would run the same code
    // as on other processors.
    stages();
}
#endif

void NodeBatch::writeBack()
{
    // The matrices are filled in a loop of their own: a copy that read a
    // matrix just written float by float would wait on every store.
    for (std::size_t i = 0; i < m_count; ++i) {
        Mat4& m = m_matrix[i];
        for (int a = 0; a < 3; ++a)
            m.setRow(a, Vec3(m_rows[a][0][i], m_rows[a][1][i], m_rows[a][2][i]));
        m.setTranslation(Vec3(m_translation[0][i], m_translation[1][i], m_translation[2][i]));
    }
    for (std::size_t i = 0; i < m_count; ++i) {
        PhysicsNode* node = m_node[i];
        // Read afresh for each lane, so a node forgotten while earlier lanes are written is
        // skipped too.
        if (node == nullptr)
            continue;
        node->m_positionalSpeed = Vec3(m_positionalSpeed[0][i], m_positionalSpeed[1][i], m_positionalSpeed[2][i]);
        node->m_rotationalSpeed = Vec3(m_rotationalSpeed[0][i], m_rotationalSpeed[1][i], m_rotationalSpeed[2][i]);
        node->m_positionalAcceleration = Vec3();
        node->m_positionalFriction = Vec3();
        node->m_rotationalAcceleration = Vec3();
        node->m_rotationalFriction = Vec3();
        node->m_frictionCount = 0.0f;
        const Mat4& m = m_matrix[i];
        const bool finite = m_finite[i] != 0 && std::isfinite(m[0][3]) && std::isfinite(m[1][3]) &&
                            std::isfinite(m[2][3]) && std::isfinite(m[3][3]);
        // The full matrix is written only for a body that turned and whose values are all finite.
        // Otherwise just the position is, through the base class's own method even where a derived
        // node overrides it.
        if (m_turns[i] && finite)
            node->m_object->setAbsoluteTransformation(m);
        else
            node->PhysicsNode::setAbsolutePosition(m.getTranslation());
        // Comes after the clearing above, so the next step starts with gravity already in its
        // acceleration: -10 with a modifier of 0.5 leaves -5.
        node->m_positionalAcceleration.y += m_gravity * node->m_gravityModifier;
    }
}

} // namespace kelv::sarn::physics
