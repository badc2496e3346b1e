#pragma once
// What the AI knows of one weapon: ammunition and magazines, reload time,
// placement, the projectile values aiming needs, readiness, heat and the
// time of its last shot. The real form is a component of the world fire arm
// and answers live; the known form, kept by a side's record of a soldier or
// vehicle, answers from copies that update refreshes. Each hears of its fire
// arm's end: the real form then answers as an empty weapon, the known form
// keeps its last copies.
#include <vector>

#include "ai/core/MemoryPool.h"
#include "ai/knowledge/Information.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "gameobjects/FireArmsCallback.h"
#include "world/IAITemplates.h"

namespace kelv::vh::gameobjects {
class IFireArmsState;
class FireArmsBundle;
} // namespace kelv::vh::gameobjects

namespace kelv::vh::ai {

class WeaponTemplate;

// Kinds of getId.
enum WeaponKind : int { WKFireArm = 0, WKBundle = 1, WKWeapon = 2 };

class IWeapon : public IAIComponent {
public:
    virtual int getId() const = 0;
    virtual bool update() = 0;
    // Total ammunition, -1 for unlimited.
    virtual int getAmmo() = 0;
    // -1 for unlimited.
    virtual int getNMags() = 0;
    virtual float getReloadTime() = 0;
    // The rounds in each magazine.
    virtual std::vector<int> getMags() = 0;
    virtual sarn::Mat4 getAbsoluteTransformation() = 0;
    virtual sarn::Vec3 getPosition() = 0;
    virtual float getGravityModifier() = 0;
    virtual float getExitVelocity() = 0;
    virtual WeaponTemplate* getTemplate() = 0;

protected:
    ~IWeapon() override = default;
};

class Weapon : public IWeapon, public IAIWeapon {
public:
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    sarn::u32 addRef() override { return static_cast<sarn::u32>(++m_refCount); }
    sarn::u32 release() override;
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    void setObject(sarn::world::IObject* object) override { m_object = object; }
    sarn::world::IObject* getObject() override { return m_object; }

    int getId() const override { return WKWeapon; }
    void init() override {}
    bool update() override { return true; }
    float getGravityModifier() override;
    float getExitVelocity() override;
    WeaponTemplate* getTemplate() override { return m_template.get(); }
    const WeaponTemplate* getWeaponTemplate() override { return m_template.get(); }
    float getSoundSphereRadius() override;

    virtual sarn::Vec3 getProjectileOrigin() = 0;
    virtual sarn::Vec3 getActiveBarellOffset() = 0;
    virtual bool hasAsynchronousFire() = 0;
    virtual bool operator==(const Weapon& other) const = 0;
    virtual bool operator==(const gameobjects::IFireArmsState& fireArms) const = 0;
    virtual bool operator==(const gameobjects::FireArmsBundle& bundle) const = 0;
    virtual bool hasAutoReload() = 0;
    virtual bool isReadyToFire() = 0;
    float getTimeOfFiring() override = 0;
    virtual float getHeat() = 0;
    virtual bool hasHeat() = 0;
    virtual void setFakeFire(bool on) = 0;
    virtual bool getFakeFire() = 0;
    // Reloads the template's refill times the fraction, carrying the
    // fractional rest over to the next refill.
    virtual void refillAmmo(float fraction) = 0;
    // The deviation of a bot of that skill, from the time it began aiming.
    virtual void setBotSkill(float skill, float startTime, float baseDeviation) = 0;
    // The world weapon it stands for is gone; holders drop it.
    virtual bool isGone() const = 0;

protected:
    explicit Weapon(WeaponTemplate* weaponTemplate);
    ~Weapon() override;

    int m_refCount = 1;
    sarn::world::IObject* m_object = nullptr;
    std::shared_ptr<WeaponTemplate> m_template;
};

class WeaponFireArm : public Weapon {
public:
    int getId() const override { return WKFireArm; }
    void init() override;
    float getReloadTime() override;
    bool hasAutoReload() override;
    sarn::Vec3 getProjectileOrigin() override;
    sarn::Vec3 getActiveBarellOffset() override;
    bool hasAsynchronousFire() override;
    bool hasHeat() override;
    bool operator==(const Weapon& other) const override;
    bool operator==(const gameobjects::IFireArmsState& fireArms) const override { return &fireArms == m_fireArms; }
    bool operator==(const gameobjects::FireArmsBundle&) const override { return false; }
    float getTimeOfFiring() override { return m_timeOfFiring; }
    void refillAmmo(float fraction) override;
    // Whole units of a refill of that size times the fraction, with the
    // rest carried in remainder; nothing for a refill below none.
    static int refillUnits(int refill, float fraction, float& remainder);
    void setBotSkill(float skill, float startTime, float baseDeviation) override;
    // A shot of the fire arm: the time of firing becomes now.
    virtual void fire();
    bool isGone() const override { return m_fireArms == nullptr; }

    // Null once the fire arm is gone.
    gameobjects::IFireArmsState* getFireArms() const { return m_fireArms; }
    float getAmmoRemainder() const { return m_ammoRemainder; }

protected:
    // Only the real form takes the fire arm's shots as its own.
    WeaponFireArm(WeaponTemplate* weaponTemplate, gameobjects::IFireArmsState* fireArms, bool takesShots);
    ~WeaponFireArm() override;

    class FireCallback final : public gameobjects::FireArmsCallback {
    public:
        FireCallback(WeaponFireArm* owner, bool takesShots) : m_owner(owner), m_takesShots(takesShots) {}
        ~FireCallback() override = default;
        void fire() override
        {
            if (m_takesShots)
                m_owner->fire();
        }
        void fireArmsGone() override { m_owner->m_fireArms = nullptr; }

    private:
        WeaponFireArm* m_owner;
        bool m_takesShots;
    };

    FireCallback* m_fireCallback = nullptr;
    gameobjects::IFireArmsState* m_fireArms;
    float m_timeOfFiring = -1.0f;
    float m_ammoRemainder = 0.0f;
};

class WeaponFireArmReal final : public WeaponFireArm, public Pooled<WeaponFireArmReal, 20> {
public:
    using Pooled<WeaponFireArmReal, 20>::operator new;
    using Pooled<WeaponFireArmReal, 20>::operator delete;
    WeaponFireArmReal(gameobjects::IFireArmsState* fireArms, WeaponTemplate* weaponTemplate)
        : WeaponFireArm(weaponTemplate, fireArms, true)
    {
    }

    int getAmmo() override;
    int getNMags() override;
    std::vector<int> getMags() override;
    sarn::Mat4 getAbsoluteTransformation() override;
    sarn::Vec3 getPosition() override;
    bool isReadyToFire() override;
    float getHeat() override;
    void setFakeFire(bool on) override;
    bool getFakeFire() override;

private:
    ~WeaponFireArmReal() override = default;
};

class WeaponFireArmKnown final : public WeaponFireArm, public Pooled<WeaponFireArmKnown, 20> {
public:
    using Pooled<WeaponFireArmKnown, 20>::operator new;
    using Pooled<WeaponFireArmKnown, 20>::operator delete;
    WeaponFireArmKnown(gameobjects::IFireArmsState* fireArms, WeaponTemplate* weaponTemplate);

    bool update() override;
    int getAmmo() override { return static_cast<int>(m_ammo); }
    int getNMags() override { return static_cast<int>(m_mags.size()); }
    std::vector<int> getMags() override { return m_mags; }
    sarn::Mat4 getAbsoluteTransformation() override { return m_transformation; }
    sarn::Vec3 getPosition() override { return m_position; }
    bool isReadyToFire() override { return m_readyToFire; }
    float getHeat() override { return m_heat; }
    void setFakeFire(bool) override {}
    bool getFakeFire() override { return false; }

private:
    ~WeaponFireArmKnown() override = default;
    void copy(bool growMags);

    sarn::Vec3 m_position;
    sarn::Mat4 m_transformation;
    float m_ammo = 0.0f;
    std::vector<int> m_mags;
    bool m_readyToFire = false;
    float m_heat = 0.0f;
};

// The AI weapon of a world object, or null.
Weapon* weaponOf(sarn::world::IObject* object);

} // namespace kelv::vh::ai
