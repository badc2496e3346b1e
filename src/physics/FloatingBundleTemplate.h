#pragma once
// The template of floats and hulls: water and hull heights, lift at the
// top and bottom of the depth range, and drag.
#include "physics/PhysicsIds.h"
#include "world/RotationalBundleTemplate.h"

namespace kelv::sarn::physics {

class FloatingBundleTemplate : public world::RotationalBundleTemplate {
public:
    FloatingBundleTemplate() = default;

    u32 getClassID() const override { return CID_FloatingBundleTemplate; }
    const world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;
    void setPhysicsNodeComponent(world::ICompositeObject* object) override;

    void setWaterHeight(float height) { m_waterHeight = height; }
    // The node divides by it: not above 0 is refused.
    void setHullHeight(float height);
    float getHullHeight() const { return m_hullHeight; }
    void setFloatMaxLift(float lift) { m_floatMaxLift = lift; }
    void setFloatMinLift(float lift) { m_floatMinLift = lift; }
    void setDragModifier(float modifier) { m_dragModifier = modifier; }

    float m_waterHeight = 0.0f;
    float m_floatMaxLift = 10.0f;
    float m_floatMinLift = 10.0f;
    float m_dragModifier = 400.0f;
    float m_sinkingSpeedModifier = 1.0f; // no command sets it

protected:
    ~FloatingBundleTemplate() override = default;
    world::IObject* constructObject() override;

private:
    float m_hullHeight = 1.0f;
};

} // namespace kelv::sarn::physics
