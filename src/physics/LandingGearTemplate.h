#pragma once
// The template of landing gear: the heights and engine speeds at which the
// gear goes up and down. Its node is the base template's.
#include "physics/PhysicsIds.h"
#include "world/RotationalBundleTemplate.h"

namespace kelv::sarn::physics {

class LandingGearTemplate : public world::RotationalBundleTemplate {
public:
    LandingGearTemplate() = default;

    u32 getClassID() const override { return CID_LandingGearTemplate; }
    const world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;

    float m_gearDownHeight = 30.0f;
    float m_gearUpHeight = 20.0f;
    float m_gearDownEngineInput = 0.65f;
    float m_gearUpEngineInput = 0.85f;

protected:
    ~LandingGearTemplate() override = default;
    world::IObject* constructObject() override;
};

} // namespace kelv::sarn::physics
