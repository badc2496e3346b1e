#pragma once
// The plug-ins of an information record, one per aspect of the object: a
// Real one reads the AI object's plug-in of the same aspect live, a Known
// one keeps what it copied at the record's last refresh.
#include <memory>
#include <vector>

#include "ai/core/MemoryPool.h"
#include "ai/core/PlanePolygon.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "base/math/BoundingBox.h"
#include "base/math/LocalBoundingBox.h"

namespace kelv::vh::ai {

class AIObject;
class AIObjectArmament;
class AIObjectMobile;
class AIObjectPhysical;
class AIObjectUnit;
class Weapon;

// Physical state (kind 0).
class IPIPhysical : public InformationPlugIn {
public:
    // The object's live physical plug-in is found through this AI object.
    IPIPhysical(Information* owner, AIObject* object) : InformationPlugIn(owner), m_aiObject(object) {}

    int getType() const override { return IPKPhysical; }
    // A fraction of the template's maximum health.
    virtual float getHealth() = 0;
    virtual float getMaxHealth();
    // 0.5 (destroyed) to 1 (intact).
    virtual float getMod() = 0;
    // A new box the caller deletes.
    virtual sarn::BoundingBox* getBoundingBox();
    virtual const sarn::LocalBoundingBox& getLocalBoundingBox();
    virtual float getRadius();
    virtual sarn::Vec3 getSphereLocalOffset();
    virtual float getSmallestRadius();
    virtual float getSubSpheres2d(std::vector<sarn::Pos2>& out);
    virtual float getArmour(sarn::Pos3&) { return 1.0f; }
    virtual float getBestArmour() { return 1.0f; }
    virtual int getStrengthType();
    virtual float getVolume();
    virtual float getMass();
    virtual bool isTouchingLand(sarn::Vec3& normal);
    virtual int getMaterial();

protected:
    AIObjectPhysical* live() const;
    const AITemplatePhysical* physicalTemplate() const;
    // 0.5 + 0.5 S(health fraction); the fraction goes to health.
    float condition(float& health) const;

    AIObject* m_aiObject;
};

class IPIPhysicalReal final : public IPIPhysical, public Pooled<IPIPhysicalReal, 20> {
public:
    using Pooled<IPIPhysicalReal, 20>::operator new;
    using Pooled<IPIPhysicalReal, 20>::operator delete;
    using IPIPhysical::IPIPhysical;
    using InformationPlugIn::setTime;

    void setTime(float time) override;
    float getHealth() override;
    float getMod() override;

private:
    float m_mod = 1.0f;
};

class IPIPhysicalKnown final : public IPIPhysical, public Pooled<IPIPhysicalKnown, 20> {
public:
    using Pooled<IPIPhysicalKnown, 20>::operator new;
    using Pooled<IPIPhysicalKnown, 20>::operator delete;
    using IPIPhysical::IPIPhysical;
    using InformationPlugIn::setTime;

    void setTime(float time) override;
    float getHealth() override { return m_health; }
    float getMod() override { return m_mod; }
    bool isTouchingLand(sarn::Vec3& normal) override;

private:
    float m_mod = 1.0f;
    float m_health = 1.0f;
    bool m_touchingLand = false;
    sarn::Vec3 m_landNormal;
};

// Cover shape (kind 1): the footprint the cover queries read.
class IPICover final : public InformationPlugIn, public Pooled<IPICover, 20> {
public:
    using Pooled<IPICover, 20>::operator new;
    using Pooled<IPICover, 20>::operator delete;
    using InformationPlugIn::setTime;

    IPICover(Information* owner, AIObject* object);

    int getType() const override { return IPKCover; }
    void setTime(float time) override;
    const sarn::PlanePolygon* getPolygon() const { return m_polygon.get(); }

private:
    AIObject* m_aiObject;
    std::unique_ptr<sarn::PlanePolygon> m_polygon;
};

// Motion (kind 2).
class IPIMobile : public InformationPlugIn {
public:
    explicit IPIMobile(Information* owner) : InformationPlugIn(owner) {}

    int getType() const override { return IPKMobile; }
    virtual sarn::Vec3 getSpeed() = 0;
    virtual sarn::Vec3 getRotationalSpeed() = 0;
    virtual float getSpeedMagnitude() { return getSpeed().length(); }
    virtual bool getValidPosition(sarn::Pos3& out) = 0;
    virtual float getSoundSphereRadius() = 0;
    // Where the object is now, or is expected at a game time.
    virtual void getPositionEstimate(sarn::Pos3& out) = 0;
    virtual void getPositionEstimate(float time, sarn::Pos3& out) = 0;
    // The handle the sector's AI object gives for the record's side, -1 when
    // the object is in no sector.
    virtual unsigned getSector() = 0;
    virtual int getLastPassedPortal() = 0;

protected:
    AIObjectMobile* live() const;
};

class IPIMobileReal final : public IPIMobile, public Pooled<IPIMobileReal, 10> {
public:
    using Pooled<IPIMobileReal, 10>::operator new;
    using Pooled<IPIMobileReal, 10>::operator delete;
    using IPIMobile::IPIMobile;
    using InformationPlugIn::setTime;

    void setTime(float) override {}
    sarn::Vec3 getSpeed() override;
    sarn::Vec3 getRotationalSpeed() override;
    bool getValidPosition(sarn::Pos3& out) override;
    float getSoundSphereRadius() override;
    void getPositionEstimate(sarn::Pos3& out) override;
    void getPositionEstimate(float time, sarn::Pos3& out) override;
    unsigned getSector() override;
    int getLastPassedPortal() override;
};

class IPIMobileKnown final : public IPIMobile, public Pooled<IPIMobileKnown, 10> {
public:
    using Pooled<IPIMobileKnown, 10>::operator new;
    using Pooled<IPIMobileKnown, 10>::operator delete;
    using IPIMobile::IPIMobile;
    using InformationPlugIn::setTime;

    void setTime(float time) override;
    sarn::Vec3 getSpeed() override { return m_speed; }
    sarn::Vec3 getRotationalSpeed() override { return m_rotationalSpeed; }
    bool getValidPosition(sarn::Pos3& out) override;
    float getSoundSphereRadius() override;
    void getPositionEstimate(sarn::Pos3& out) override;
    void getPositionEstimate(float time, sarn::Pos3& out) override;
    unsigned getSector() override { return m_sector; }
    int getLastPassedPortal() override { return m_lastPassedPortal; }

private:
    sarn::Vec3 m_speed;
    sarn::Vec3 m_rotationalSpeed;
    sarn::Pos3 m_validPosition{-1.0f, -1.0f, -1.0f};
    bool m_hasValidPosition = false;
    float m_time = 0.0f;
    unsigned m_sector = c_noHandle;
    int m_lastPassedPortal = 0;
};

// Unit strength (kind 3), for Real and Known records alike.
class IPIUnit : public InformationPlugIn, public Pooled<IPIUnit, 20> {
public:
    using Pooled<IPIUnit, 20>::operator new;
    using Pooled<IPIUnit, 20>::operator delete;
    using InformationPlugIn::setTime;

    IPIUnit(Information* owner, AIObject* object);

    int getType() const override { return IPKUnit; }
    void setTime(float time) override;
    // The ammunition left as a fraction of the template's maximum, counted
    // at most once per game time; 1 for unlimited or no armament.
    float getAmmo(float time);
    void calculateStrengths();
    // The handle the occupant's (or occupied vehicle's) AI object gives for
    // the side; c_noHandle when there is none.
    unsigned getOccupier(int side);
    unsigned getOccupiedObject(int side);

    float getCondition() const { return m_condition; }
    void setCondition(float condition) { m_condition = condition; }
    float getStoredAmmo() const { return m_ammo; }
    // One per combat strength type.
    const float* getBattleStrengths() const { return m_battleStrengths.data(); }
    const std::array<float, c_strategicStrengths>& getStrategicStrengths() const { return m_strategicStrengths; }

protected:
    std::array<float, c_battleStrengths> m_battleStrengths{};
    std::array<float, c_strategicStrengths> m_strategicStrengths{};

private:
    AIObjectUnit* live() const;

    AIObject* m_aiObject;
    float m_condition = 0.0f;
    float m_ammo = 0.0f;
    float m_ammoTime = 0.0f;
};

// Armament (kind 4).
class IPIArmament : public InformationPlugIn {
public:
    explicit IPIArmament(Information* owner) : InformationPlugIn(owner) {}

    int getType() const override { return IPKArmament; }
    virtual int getActiveWeapon() = 0;
    // Only the object's own side changes it; a slot out of range gives 0.
    virtual void setActiveWeapon(int slot, int side);
    // Null for a slot outside the list.
    virtual Weapon* getWeapon(int slot) = 0;
    virtual const std::vector<Weapon*>& getWeapons() = 0;
    virtual int getWeaponIdFromActivationId(int activation, int fire);
    virtual Weapon* getLastFiredWeapon();
    virtual bool isAntiAircraft();
    virtual void updateWeapons() {}
    // Hands the amount to each weapon's refill when the object is of that side.
    virtual void rearm(float amount, int side);

protected:
    AIObjectArmament* live() const;
};

class IPIArmamentReal final : public IPIArmament, public Pooled<IPIArmamentReal, 10> {
public:
    using Pooled<IPIArmamentReal, 10>::operator new;
    using Pooled<IPIArmamentReal, 10>::operator delete;
    using IPIArmament::IPIArmament;

    void setTime() override {}
    void setTime(float) override {}
    int getActiveWeapon() override;
    Weapon* getWeapon(int slot) override;
    const std::vector<Weapon*>& getWeapons() override;
};

// Keeps copies of the fire arms, made anew after updateWeapons.
class IPIArmamentKnown final : public IPIArmament, public Pooled<IPIArmamentKnown, 10> {
public:
    using Pooled<IPIArmamentKnown, 10>::operator new;
    using Pooled<IPIArmamentKnown, 10>::operator delete;
    using IPIArmament::IPIArmament;
    using InformationPlugIn::setTime;
    ~IPIArmamentKnown() override;

    void setTime(float time) override;
    int getActiveWeapon() override;
    Weapon* getWeapon(int slot) override;
    const std::vector<Weapon*>& getWeapons() override;
    void updateWeapons() override { m_dirty = true; }

private:
    void rebuild();
    void clearCopies();

    std::vector<Weapon*> m_weapons; // owned copies, null where none
    bool m_dirty = true;
    int m_activeWeapon = 0;
};

// Control (kind 5); the plan interpreter's control routines take it.
class IPIControlInfo : public InformationPlugIn, public Pooled<IPIControlInfo, 10> {
public:
    using Pooled<IPIControlInfo, 10>::operator new;
    using Pooled<IPIControlInfo, 10>::operator delete;
    explicit IPIControlInfo(Information* owner) : InformationPlugIn(owner) {}

    int getType() const override { return IPKControlInfo; }
    void setTime() override {}
    void setTime(float) override {}
};

class IPIControlInfo3d final : public IPIControlInfo, public Pooled<IPIControlInfo3d, 5> {
public:
    using Pooled<IPIControlInfo3d, 5>::operator new;
    using Pooled<IPIControlInfo3d, 5>::operator delete;
    using IPIControlInfo::IPIControlInfo;
};

} // namespace kelv::vh::ai
