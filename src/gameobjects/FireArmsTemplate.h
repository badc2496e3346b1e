#pragma once
// The script-configured description of a weapon: what it fires and from
// where, its rate, magazines and reload, heat, spread, recoil, zoom and fire
// modes, and display values the server only keeps. Firearm objects read it
// and never change it. Setters refuse, with a warning, values that would put
// a non-finite number, a zero divisor or an oversized count into a weapon.
#include <string>
#include <vector>

#include "base/Debug.h"
#include "base/RandomDistribution.h"
#include "base/math/Vector.h"
#include "gameobjects/AnimatedBundleTemplate.h"
#include "gameobjects/GameObjectIds.h"
#include "io/Input.h"

namespace kelv::vh::gameobjects {

// Magazine sizes and counts above this are refused.
constexpr int c_maxMagazineCount = 1000;
// Speeds, sizes and spreads a shot or a kick multiplies are refused beyond
// this size: finite values as large as 1e38 pass a finite check, yet their
// products and squares (speed times spread, squared lengths) leave the float
// range and make every round miss.
constexpr float c_maxShotMagnitude = 1e9f;
// Rates of fire below this (shots a second) are refused: the time between
// shots of a denormal rate is infinite.
constexpr float c_minRoundOfFire = 1e-3f;

// The warning of a setter that keeps its old value.
template <class T>
void refuseSetting(const char* command, const T& value, const char* why)
{
    sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate." << command << " " << value << " refused: " << why;
}

// The script constant name of a player input channel; empty for a number
// that names none.
std::string inputChannelName(int channel);

// Ammunition supply kinds (magType).
enum MagType : int { MagMagazines = 0, MagCharge = 1, MagScoutCamera = 2 };

struct FireArmsSettings {
    using Vec3 = sarn::Vec3;
    using RandomDistribution = sarn::RandomDistribution;

    std::string projectileTemplate;
    Vec3 projectilePosition{0.0f, 0.0f, 0.0f};
    // Barrels: two lists that grow together.
    std::vector<Vec3> barrelPositions;
    std::vector<Vec3> barrelRotations;
    std::string tracerTemplate;
    RandomDistribution tracerInterval;
    std::string visibleBarrelTemplate;
    int magSize = 30;
    int numOfMag = 3;
    float velocity = 200.0f;
    int GUIIndex = 0;
    float hideDuringFireTime = 0.0f;
    bool autoReload = false;
    int magType = MagMagazines;
    int ammoType = 0;
    float reloadTime = 1.0f;
    float recoilSpeed = 0.0f;
    float recoilSize = 1.0f;
    float roundOfFire = 10.0f;
    float fireingForce = 0.0f;
    int inputFire = sarn::io::PIFire;
    int inputReload = sarn::io::PIReload;
    bool autoFire = false;
    float zoomFov = -1.0f;
    float soldierZoomFov = -1.0f;
    Vec3 soldierZoomPosition{0.0f, 0.0f, 0.0f};
    Vec3 soldierCameraPosition{0.0f, 0.0f, 0.0f};
    bool useScope = false;
    float unZoomBetweenFireTime = 0.0f;
    bool fireInCameraDof = false;
    Vec3 rotationalSpeed{0.0f, 0.0f, 0.0f};
    bool selfDestroy = false;
    float fireDelay = 0.0f;
    float heatAddWhenFire = 0.0f;
    // Heat lost per simulation step.
    float coolDownPerStep = 0.0f;
    bool fireOnce = false;
    bool altFireOnce = false;
    float delayToUse = 0.0f;
    bool addRootSpeed = true;
    float minDev = 0.0f;
    float fireDevMax = 0.0f;
    float fireDevAdd = 0.0f;
    float fireDevDecrease = 0.0f;
    bool hasRecoilForce = false;
    bool goBackOnRecoil = true;
    RandomDistribution recoilForceUp;
    RandomDistribution recoilForceLeftRight{sarn::CRD_NONE, 0.0f, 0.0f, false, {}};
    bool changeWeaponWhenNoAmmo = false;
    bool destroyVehicleWhenNoAmmo = false;
    bool velocityDependentOnHeat = false;
    float timeToNotAllowChange = -1.0f;

    // Never written by makeScript.
    std::string projectile2Template;
    std::string visibleDummyProjectileTemplate;
    int weaponLink = -1;
    bool startUnloaded = false;
    bool asynchronyFire = false;
    float timeDelayOnOverHeat = 1.0f;
    bool blastAmmoCount = false;
    int selectInhibitLink = -1;
    bool allowReloadOnEmptyClipOnly = false;
    bool disableWhenFired = false;
    float ejectClipTime = 0.0f;
    // The camera-shake state's index; -1 none.
    int fireCameraShakeState = -1;
    // A reload throws the active magazine's remaining rounds away.
    bool discardPartialMagazines = true;

    // Display values.
    std::string crossHairIcon = "hk.tga";
    std::string scopeIcon = "sniper.tga";
    std::string sightIcon = "scout_ring_128x128.tga";
    bool sniperSight = false;
    int crossHairType = 0;
    int hudAmmoType = 0;
    std::string ammoIcon;
    std::string ammoBar;
    std::string ammoBarFill;
    int ammoBarSize = 0;
    int ammoBarPosX = 5;
    int ammoBarPosY = -11;
    int ammoBarTextPosX = 6;
    int ammoBarTextPosY = 4;
    bool hasMag = true;
};

class FireArmsTemplate : public AnimatedBundleTemplate {
public:
    using Vec3 = sarn::Vec3;
    using RandomDistribution = sarn::RandomDistribution;

    FireArmsTemplate() = default;

    sarn::u32 getClassID() const override { return CID_FireArmsTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;
    // The template's own lines, after those of its bases.
    std::string ownScript() const;

    const FireArmsSettings& settings() const { return m_s; }
    // Plain settings: flags, names and display values that nothing divides by.
    FireArmsSettings& plainSettings() { return m_s; }

    // Setters that check their value; a refused value leaves the old one and
    // writes a warning naming the command.
    void setFinite(float FireArmsSettings::* member, float value, const char* command);
    void setFinite(Vec3 FireArmsSettings::* member, const Vec3& value, const char* command);
    // Positive and finite (a divisor).
    void setPositive(float FireArmsSettings::* member, float value, const char* command);
    // Finite and not negative.
    void setNonNegative(float FireArmsSettings::* member, float value, const char* command);
    // Finite and at most c_maxShotMagnitude in size.
    void setBounded(float FireArmsSettings::* member, float value, const char* command);
    // Shots a second: at least c_minRoundOfFire and finite.
    void setRoundOfFire(float value);
    void setMagSize(int value);
    void setNumOfMag(int value);
    // A player input channel.
    void setInput(int FireArmsSettings::* member, int value, const char* command);
    // Per second in, per simulation step stored.
    void setCoolDownPerSec(float perSecond);
    float getCoolDownPerSec() const;
    void setTracerTemplate(const std::string& name, const RandomDistribution& interval);
    void addFireArmsPosition(const Vec3& position, const Vec3& rotation);
    void setFireDev(float max, float add, float decrease);
    void setMinDev(float value);
    void setRecoilForceUp(const RandomDistribution& d) { m_s.recoilForceUp = d; }
    void setRecoilForceLeftRight(const RandomDistribution& d) { m_s.recoilForceLeftRight = d; }
    // Stored by index in the state machine being defined; nothing without one.
    void setFireCameraShakeAnimationState(const std::string& name);

    int getNumBarrels() const { return static_cast<int>(m_s.barrelPositions.size()); }

protected:
    ~FireArmsTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    FireArmsSettings m_s;
};

} // namespace kelv::vh::gameobjects
