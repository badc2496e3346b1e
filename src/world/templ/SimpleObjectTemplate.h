#pragma once
// The template of simple objects and the base of almost every content
// template: geometry, physics switches and constants, armour and hit points,
// damage, what happens after destruction, explosion values, armour effects,
// the AI template, portal passing, and sound through the second base.
#include <ostream>
#include <string>
#include <vector>

#include "base/math/Vector.h"
#include "world/IObject.h"
#include "world/templ/DamageEffects.h"
#include "world/templ/ISimpleObjectTemplate.h"
#include "world/templ/ObjectTemplate.h"
#include "world/templ/SimpleSoundTemplate.h"

namespace kelv::sarn::world {

// Permanent grip of the collision response; the names are script constants.
enum PhysicsGripFlags : unsigned char {
    c_PGFNoGrip = 0,
    c_PGFContactGrip = 1,
    c_PGFRollGrip = 2,
    c_PGFEngineGrip = 4,
    c_PGFRollGripWhenOccupied = 8,
    c_PGFDummyGrip = 32,
    c_PGFEngineDummyGrip = 36,
    c_PGFStaticFriction = 128,
};

// The constant's name; any other value as the contact grip.
std::ostream& operator<<(std::ostream& os, PhysicsGripFlags grip);

// One bit each of the physics switch field.
enum PhysicsSwitch : unsigned char {
    PSHasMobilePhysics = 1,
    PSHasCollisionPhysics = 2,
    PSHasResponsePhysics = 4,
    PSHasPointPhysics = 8,
    PSIsBundable = 16,
    PSHasDynamicShadow = 32,
    PSHasDecalEmitter = 64,
};

// The properties that are stored as given; those whose setters do more are
// members of the template itself.
struct SimpleObjectProperties {
    std::string aiTemplate;
    float drag = 0.0f;
    Vec3 dragOffset{0.0f, 0.0f, 0.0f};
    float mass = 1.0f;
    Vec3 centerOfMassOffset{0.0f, 0.0f, 0.0f};
    Vec3 inertiaModifier{1.0f, 1.0f, 1.0f};
    int physicsFrequency = 0;
    bool hasArmor = false;
    int material = -1;
    float damageMod = 1.0f;
    float angleMod = 0.0f;
    float speedMod = 0.05f;
    bool damageFromWater = false;
    float waterDamageDelay = 0.0f;
    float timeToLiveAfterDeath = 10.0f;
    bool fadeAtTimeToLiveAfterDeath = true;
    float criticalDamage = 0.0f;
    float explosionRadius = 15.0f;
    float explosionDamage = 10.0f;
    int explosionMaterial = 204;
    float explosionForce = 150.0f;
    float explosionForceMod = 1.0f;
    float explosionForceMax = 300.0f;
    float hpLostWhileCriticalDamage = 1.0f;
    float hpLostWhileUpSideDown = 1.0f;
    float hpLostWhileDamageFromWater = 1.0f;
    bool noCollisionAsDestroyed = false;
    bool destroyed = false;
    bool canBeRepairedAndDestroyed = false;
    bool stayAsDestroyed = false;
    bool isPortalPassing = false;
    Vec3 portalPassingPosition{0.0f, 0.0f, 0.0f};
    float hpLostWhileDamageFromDeepWater = 1.0f;
    bool damageFromDeepWater = false;
    float deepWaterLevel = 0.0f;
    float deepWaterDamageDelay = 1.0f;
};

class SimpleObjectTemplate : public ObjectTemplate, public SimpleSoundTemplate, public ISimpleObjectTemplate {
public:
    SimpleObjectTemplate() = default;

    u32 addRef() override { return static_cast<u32>(++m_refCount); }
    u32 release() override;
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_SimpleObjectTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    const std::string& getAITemplate() const override { return m_props.aiTemplate; }
    float getDrag() const override { return m_props.drag; }
    int getMaterial() const override { return m_props.material; }
    // A SimpleObject from the object pool.
    IObject* createObject() override;
    bool makeScript(io::IStream* stream) override;

    virtual void setGeometry(const std::string& name) { m_geometry = name; }
    const std::string& getGeometry() const { return m_geometry; }
    // A mesh text apart from the geometry name; nothing sets it.
    const std::string& getMesh() const { return m_mesh; }
    // The components the template gives its objects.
    virtual void setPhysicsComponent(IObject* object);
    virtual void removePhysicsComponent(IObject* object);
    virtual void setPhysicsNodeComponent(ICompositeObject* object);
    virtual void removePhysicsNodeComponent(ICompositeObject* object);
    virtual void setResponsePhysicsComponent(ICompositeObject* object);
    virtual void removeResponsePhysicsComponent(ICompositeObject* object);
    // The first call also resolves the armour effects added so far.
    virtual void setArmorComponent(IObject* object);
    virtual void removeArmorComponent(IObject* object);
    // An unknown effect template is dropped; "none" declares a level without effects.
    void addEffect(const std::string& name, const Vec3& position, int level);
    const DamageEffectsMap& getDamageEffects() const { return m_damageEffects; }

    bool getPhysicsSwitch(PhysicsSwitch s) const { return (m_physicsSwitches & s) != 0; }
    void setPhysicsSwitch(PhysicsSwitch s, bool on);
    void setGrip(int grip) { m_grip = static_cast<PhysicsGripFlags>(grip & 0xff); }
    int getGrip() const { return m_grip; }
    // Bits are only ever added.
    void addToCollisionGroup(u32 mask) { m_collisionGroups |= mask; }
    u32 getCollisionGroups() const { return m_collisionGroups; }
    // Rounded up to a whole number and clamped into the unsigned range.
    void setHitPoints(float hitPoints) { m_hitPoints = wholeHitPoints(hitPoints); }
    u32 getHitPoints() const { return m_hitPoints; }
    void setMaxHitPoints(float hitPoints) { m_maxHitPoints = wholeHitPoints(hitPoints); }
    u32 getMaxHitPoints() const { return m_maxHitPoints; }
    // Also switches fading on.
    void setTimeToStartFadeAfterDeath(float seconds);
    float getTimeToStartFadeAfterDeath() const { return m_timeToStartFadeAfterDeath; }
    // True also lets the armour be repaired and destroyed again.
    void setResetWhenRemoved(bool reset);
    bool getResetWhenRemoved() const { return m_resetWhenRemoved; }
    // Stored per simulation step; also puts the after-death times back to their defaults.
    void setSinkInToLandAfterDeathSpeed(float speed);
    float getSinkInToLandAfterDeathSpeed() const;
    void addArmorEffect(int level, const std::string& name, const Vec3& position);

    static u32 wholeHitPoints(float hitPoints);

    SimpleObjectProperties m_props;

protected:
    ~SimpleObjectTemplate() override = default;
    void writeSimpleScript(std::ostream& out);

    int m_refCount = 1;
    std::string m_geometry;
    std::string m_mesh;
    unsigned char m_physicsSwitches = PSIsBundable;
    PhysicsGripFlags m_grip = c_PGFContactGrip;
    u32 m_collisionGroups = 0;
    u32 m_hitPoints = 10;
    u32 m_maxHitPoints = 10;
    std::vector<std::string> m_armorEffectNames;
    std::vector<Vec3> m_armorEffectPositions;
    std::vector<int> m_armorEffectLevels;
    DamageEffectsMap m_damageEffects;
    bool m_armorEffectsPending = true;
    float m_timeToStartFadeAfterDeath = 8.0f;
    bool m_resetWhenRemoved = false;
    float m_sinkInToLandAfterDeathSpeed = 0.0f;
};

} // namespace kelv::sarn::world
