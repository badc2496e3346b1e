#pragma once
// The template of engines: type, torque, differential, gears and their
// change thresholds, heat, and the two curves the engine's node reads.
#include "physics/IEngineTemplate.h"
#include "physics/PartCurve.h"
#include "physics/VehiclePartTypes.h"
#include "world/RotationalBundleTemplate.h"

namespace kelv::sarn::physics {

class EngineTemplate : public world::RotationalBundleTemplate, public IEngineTemplate {
public:
    EngineTemplate();

    u32 addRef() override { return RotationalBundleTemplate::addRef(); }
    u32 release() override { return RotationalBundleTemplate::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_EngineTemplate; }
    const world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;
    void setPhysicsNodeComponent(world::ICompositeObject* object) override;

    void setEngineType(int type) override;
    int getEngineType() const override { return m_engineType; }
    Vec3 getMaxRotation() const override { return m_maxRotation; }
    bool hasEngineBit(EngineTypeBit bit) const { return (m_engineType & bit) != 0; }

    // Clamped to 1 .. 5.
    void setNumberOfGears(int gears);
    int getNumberOfGears() const { return m_numberOfGears; }
    // Values that divide are refused when not above 0.
    void setTorque(float torque);
    float getTorque() const { return m_torque; }
    void setGearChangeTime(float seconds);
    float getGearChangeTime() const { return m_gearChangeTime; }
    void setNoPropellerEffectAtSpeed(float speed);
    float getNoPropellerEffectAtSpeed() const { return m_noPropellerEffectAtSpeed; }
    void setHeatBarType(HeatBarType type) { m_heatBarType = type; }
    int getHeatBarType() const { return m_heatBarType; }

    const PartCurve& torqueCurve() const { return m_torqueCurve; }
    const PartCurve& gearRatios() const { return m_gearRatios; }

    // Set directly by the template commands.
    float m_differential = 10.0f;
    float m_gearUp = 0.7f;
    float m_gearDown = 0.3f;
    float m_heatIncrement = -1.0f; // the engine heats only above 0
    float m_coolingFactor = 0.0f;
    bool m_inverseHeatBar = false;

    // Engine sounds play even while an engine is not running.
    static inline bool m_alwaysPlaySound = false;

protected:
    ~EngineTemplate() override = default;
    world::IObject* constructObject() override;

private:
    PartCurve m_torqueCurve{1.0f};
    int m_numberOfGears = 1;
    float m_torque = 60.0f;
    float m_gearChangeTime = 1.0f;
    PartCurve m_gearRatios{1.0f};
    float m_noPropellerEffectAtSpeed = 100.0f;
    int m_engineType = 0;
    HeatBarType m_heatBarType = HBTRed;
};

} // namespace kelv::sarn::physics
