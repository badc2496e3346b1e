/*
 * Gives a float its buoyancy and water drag by pushing the parent node at the float's own
 * position. Each step wakes the parent if the float is being moved or is sinking, copies the
 * root's sleep, and then works out depth, lift and drag in that order. It needs terrain for the
 * water level and the parent's geometry for the drag area.
 */
#include "physics/PhysicsFloatingBundle.h"

#include <algorithm>
#include <cmath>

#include "physics/FloatingBundleTemplate.h"
#include "physics/PartNodes.h"
#include "world/IGeometry.h"
#include "world/IPhysicsSystem.h"
#include "world/ITerrain.h"

namespace kelv::sarn::physics {

namespace {

constexpr float c_referenceGravity = -9.82f;
constexpr float c_waterDrag = 25.0f;
constexpr float c_dragScale = 100.0f;

} // namespace

void PhysicsFloatingBundle::updatePhysics(float)
{
    IPhysicsNode* parent = getParent();
    if (m_control != 0.0f && parent)
        parent->setIsAwake();
    // The offset grows by a fixed amount per call, whatever the time step, and before the sleep
    // test, so sinking goes on even for a sleeping float.
    if (m_sinkSpeed != 0.0f) {
        m_sinkOffset += m_sinkSpeed;
        if (parent)
            parent->setIsAwake();
    }
    if (IPhysicsNode* root = getRootNode())
        setSleepiness(root->getSleepiness());
    if (isSleeping() || collision::terrainBase == nullptr)
        return;
    const Pos3 pos = getAbsolutePosition();
    const float waterLevel = collision::terrainBase->getWaterLevel(pos.x, pos.z);
    const float h = m_template->getHullHeight();
    // l is 0 with the float one hull height above the water and -1 at water level. A positive sink
    // offset raises l and so takes lift away.
    const float l = (pos.y - h - waterLevel + m_sinkOffset) / h;
    const float b = std::clamp(m_control - h * l, 0.0f, 1.0f);
    if (!(l < 0.0f))
        return;
    // Lift stops growing at -1. With l = -0.5, b = 0.4 and lifts of 10 and 4, the blend is 6.4 and
    // the lift 3.2.
    const float u = std::max(l, -1.0f);
    const float lift = -u * (b * m_maximumLift + (1.0f - b) * m_minimumLift);
    const float gravity = basicPhysicsSystem ? basicPhysicsSystem->getGravity() : 0.0f;
    // Lift is stated for the reference gravity and scales with the actual one.
    const float up = gravity * lift / c_referenceGravity;
    if (parent == nullptr)
        return;
    geom::IGeometry* geometry = findNodeGeometry(m_object ? m_object->m_parent : nullptr);
    if (geometry == nullptr) {
        warnOnce(m_toldNoGeometry, "No geometry for parent in floatingBundle.");
        return;
    }
    const LocalBoundingBox& box = geometry->getBoundingBox();
    const float area = (box.m_max.x - box.m_min.x) * (box.m_max.z - box.m_min.z);
    const Vec3 v = parent->getTangentSpeed(pos);
    const float mass = parent->getMass();
    const float k = mass > 0.0f ? parent->getDrag() * area * c_dragScale * (c_waterDrag * u + 1.0f - u) / mass : 0.0f;
    parent->addAccelerationAtAbsolutePosition(pos, Vec3(0.0f, k * v.y + up, 0.0f));
}

} // namespace kelv::sarn::physics
