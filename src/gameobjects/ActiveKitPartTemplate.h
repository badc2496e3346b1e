#pragma once
// The template of kit parts a soldier operates: the accelerations it gives
// while firing and between bursts, its trigger and on-off inputs, the soldier
// flags it needs and those that forbid it, its heat, burst rate and effect
// persistence, the damage factor it puts on its carrier, and the body
// animations that replace the soldier's while it is carried. Script rates are
// per second and durations in seconds; they are stored per simulation tick.
#include <string>

#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "io/Input.h"
#include "gameobjects/KitPartTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;
using sarn::Vec3;

// "Empty" and "empty" clear the name; any other text, "EMPTY" too, is kept.
void setAnim(std::string& target, const std::string& name);

class ActiveKitPartTemplate : public KitPartTemplate {
public:
    // The simulation rate the script's per-second values are divided by.
    static constexpr float c_ticksPerSecond = 30.0f;
    static const Vec3 m_zeroAcceleration;

    ActiveKitPartTemplate() { m_active = true; }

    u32 getClassID() const override { return CID_ActiveKitPartTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;

    void setActiveAcceleration(const Vec3& a) { m_activeAcceleration = a; }
    void setPassiveAcceleration(const Vec3& a) { m_passiveAcceleration = a; }
    // The masks only grow.
    void addToPossitiveMask(VHSoldierTemplate::AsmFlags flag) { m_positiveMask |= flag; }
    void addToNegativeMask(VHSoldierTemplate::AsmFlags flag) { m_negativeMask |= flag; }
    void setTrigger(sarn::io::PlayerInputMap input) { m_trigger = input; }
    void setActivater(sarn::io::PlayerInputMap input) { m_activater = input; }
    void setInAirFallbackAnimOverride(const std::string& name) { m_inAirFallbackAnimOverride = name; }
    void setDefaultFallbackAnimOverride(const std::string& name) { m_defaultFallbackAnimOverride = name; }
    void setCrouchingFallbackAnimOverride(const std::string& name) { m_crouchingFallbackAnimOverride = name; }
    void setLyingFallbackAnimOverride(const std::string& name) { m_lyingFallbackAnimOverride = name; }
    void setDefaultAnims(const std::string& lower, const std::string& upper);
    void setInAirAnims(const std::string& lower, const std::string& upper);
    void setCrouchingAnims(const std::string& lower, const std::string& upper);
    void setLyingAnims(const std::string& lower, const std::string& upper);

    // Per-second rates: a value that is not finite is refused.
    void setActiveHeatIncrement(float perSecond);
    float getActiveHeatIncrement() const { return m_activeHeatIncrement * c_ticksPerSecond; }
    void setPassiveHeatIncrement(float perSecond);
    float getPassiveHeatIncrement() const { return m_passiveHeatIncrement * c_ticksPerSecond; }
    void setCoolingFactor(float perSecond);
    float getCoolingFactor() const { return m_coolingFactor * c_ticksPerSecond; }
    void setDamping(float damping) { m_damping = damping; }
    float getDamping() const { return m_damping; }
    void setBurstTime(float seconds) { m_burstTime = seconds; }
    float getBurstTime() const { return m_burstTime; }
    // Bursts per second; only a positive finite rate is taken.
    void setBurstFrequency(float perSecond);
    float getBurstFrequency() const { return m_burstPeriod > 0.0f ? 1.0f / m_burstPeriod : 0.0f; }
    void setOverrideAirMovementInhibitations(bool on) { m_overrideAirMovementInhibitations = on; }
    bool getOverrideAirMovementInhibitations() const { return m_overrideAirMovementInhibitations; }
    // Seconds the effects stay on after a burst.
    void setActiveEffectPersistance(float seconds);
    float getActiveEffectPersistance() const { return m_activeEffectPersistance / c_ticksPerSecond; }
    void setDefaultEffectTemplate(const std::string& name) { m_defaultEffectTemplate = name; }
    const std::string& getDefaultEffectTemplate() const { return m_defaultEffectTemplate; }

    // The pair for the soldier's pose: bit 1 of the answer when a lower-body
    // state was set, bit 2 for an upper-body one; empty names leave the
    // arguments as they were.
    int animOverride(std::string& lower, std::string& upper, int flags, int stateWord) const;
    // The upper-body fallback state for the pose; false when it has none.
    bool fallBackAnimOverride(std::string& name, int flags, int stateWord) const;

    const Vec3& getActiveAcceleration() const { return m_activeAcceleration; }
    const Vec3& getPassiveAcceleration() const { return m_passiveAcceleration; }
    sarn::io::PlayerInputMap getTrigger() const { return m_trigger; }
    sarn::io::PlayerInputMap getActivater() const { return m_activater; }
    u32 getPositiveMask() const { return m_positiveMask; }
    u32 getNegativeMask() const { return m_negativeMask; }
    // Per tick.
    float activeHeatPerTick() const { return m_activeHeatIncrement; }
    float passiveHeatPerTick() const { return m_passiveHeatIncrement; }
    float coolingPerTick() const { return m_coolingFactor; }
    float burstPeriod() const { return m_burstPeriod; }
    float persistenceTicks() const { return m_activeEffectPersistance; }

protected:
    ~ActiveKitPartTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    // Which of the four poses a state word and flags stand for.
    enum class Pose { InAir, Lying, Crouching, Default };
    static Pose poseOf(int flags, int stateWord);

    Vec3 m_activeAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 m_passiveAcceleration{0.0f, 0.0f, 0.0f};
    sarn::io::PlayerInputMap m_trigger = sarn::io::PINone;
    sarn::io::PlayerInputMap m_activater = sarn::io::PINone;
    u32 m_positiveMask = 0;
    u32 m_negativeMask = 0;
    bool m_overrideAirMovementInhibitations = false;
    float m_burstTime = 0.0f;
    float m_burstPeriod = 0.0f;
    float m_activeHeatIncrement = 0.0f;
    float m_passiveHeatIncrement = 0.0f;
    float m_coolingFactor = 0.0f;
    float m_damping = 1.0f;
    float m_activeEffectPersistance = 0.0f;
    std::string m_defaultEffectTemplate;
    std::string m_defaultFallbackAnimOverride;
    std::string m_inAirFallbackAnimOverride;
    std::string m_crouchingFallbackAnimOverride;
    std::string m_lyingFallbackAnimOverride;
    std::string m_defaultLowerAnim, m_defaultUpperAnim;
    std::string m_inAirLowerAnim, m_inAirUpperAnim;
    std::string m_crouchingLowerAnim, m_crouchingUpperAnim;
    std::string m_lyingLowerAnim, m_lyingUpperAnim;
};

} // namespace kelv::vh::gameobjects
