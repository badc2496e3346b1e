#pragma once
// The template of wings: lift factors of the wing and its flap, the pitch
// offset of the lift direction, where the force acts, and the lift regulator.
#include "physics/PhysicsIds.h"
#include "world/RotationalBundleTemplate.h"

namespace kelv::sarn::physics {

class WingTemplate : public world::RotationalBundleTemplate {
public:
    WingTemplate() = default;

    u32 getClassID() const override { return CID_WingTemplate; }
    const world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;
    void setPhysicsNodeComponent(world::ICompositeObject* object) override;

    void setWingLift(float lift) { m_wingLift = lift; }
    void setFlapLift(float lift) { m_flapLift = lift; }
    void setPitchOffset(float degrees) { m_pitchOffset = degrees; }
    void setPositionOffset(const Vec3& offset) { m_positionOffset = offset; }
    // Switches the regulator on for good.
    void setRegulateToLift(float target);
    void setWingToRegulatorRatio(float ratio) { m_wingToRegulatorRatio = ratio; }

    float m_wingLift = 1.0f;
    float m_flapLift = 0.1f;
    float m_pitchOffset = 0.0f;
    Vec3 m_positionOffset{0.0f, 0.0f, 0.0f};
    bool m_regulate = false;
    float m_regulateToLift = 4.91f;
    float m_wingToRegulatorRatio = 1.0f;

protected:
    ~WingTemplate() override = default;
    world::IObject* constructObject() override;
};

} // namespace kelv::sarn::physics
