#pragma once
// The weapon object made from a firearm template. It owns its magazines, its
// timers and spread, a pool of pre-made replicated projectiles that it hands
// out in turn, the visible barrels and dummy rounds it shows, and the fire
// callbacks told of every shot. FireArms.cpp holds construction and the pool;
// FireArmsFiring.cpp the shot itself; FireArmsAmmo.cpp magazines, reload and
// heat; FireArmsAiming.cpp spread, zoom and kick; FireArmsInput.cpp the input
// messages, the per-step update and the readiness checks.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Random.h"
#include "base/SmartPtr.h"
#include "base/math/BaseMatrix4.h"
#include "gameobjects/AnimatedBundle.h"
#include "gameobjects/IAmmoRefill.h"
#include "gameobjects/IFireArms.h"
#include "gameobjects/IFireArmsState.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::gameobjects {

class FireArmsCallback;
class FireArmsTemplate;
class VHSoldier;
struct FireArmsSettings;

// The seed table the spread of a shot is drawn from: entry i is the i-th
// output of the classic linear congruential generator started at 1.
const std::array<std::int32_t, 1024>& spreadSeeds();
// The second spread index for a first one.
int pairedSpreadIndex(int i);

class FireArms : public AnimatedBundle, public IFireArms, public IAmmoRefill, public IFireArmsState {
public:
    using IObject = sarn::world::IObject;
    using IPlayer = sarn::world::IPlayer;
    using Mat4 = sarn::Mat4;
    using Vec3 = sarn::Vec3;

    explicit FireArms(FireArmsTemplate* t);
    ~FireArms() override;

    sarn::u32 addRef() override { return AnimatedBundle::addRef(); }
    sarn::u32 release() override { return AnimatedBundle::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    void init() override;
    void initNetworkableComp() override;
    // Input messages and the per-step work (FireArmsInput.cpp).
    void handleMessage(sarn::world::TemplateMessage message, IPlayer* player) override;
    void handleUpdate(float dt, sarn::u32 flags) override;
    // Moves the render view's field of view towards the zoom target.
    void handleFrameUpdate(float dt) override;

    // IFireArms: the magazines as replication reads and writes them.
    IFireArms* mags() override { return magazineHolder(); }
    std::vector<int>& getMagazines() override { return m_magazines; }
    int getMagSize() const override;
    int getNumOfMag() const override;
    void setReloadRequest(bool on) override { m_ejectRequested = on; }
    void setMagazineLoaded(bool on) override { m_clipLoaded = on; }

    const FireArmsTemplate* fireArmsTemplate() const { return m_fireArmsTemplate; }

    // ---- ammunition, reload and heat (FireArmsAmmo.cpp) ----
    // The weapon whose magazines this one uses: the end of its weapon-link
    // chain, found through the carrier's item slots and cached; itself when
    // the link does not resolve.
    FireArms* magazineHolder();
    // -1 for unlimited ammunition.
    int getTotalAmmo() override;
    // The active magazine's rounds; null without magazines.
    virtual int* getAmmoInActiveMag();
    std::vector<int>& getAmmo() override { return magazineHolder()->m_magazines; }
    // Timers and the chamber live at the end of the cached link chain.
    float& reloadTimer() { return timerHolder()->m_reloadTimer; }
    float& ejectTimer() { return timerHolder()->m_ejectTimer; }
    float& fireTimer() { return timerHolder()->m_fireTimer; }
    float& overheatTimer() { return timerHolder()->m_overheatTimer; }
    bool& bulletInChamber() { return timerHolder()->m_bulletInChamber; }
    float getTimeToReloadFinished() override { return reloadTimer(); }
    float getTimeToEjectClipFinished() { return ejectTimer(); }
    float getTimeToFireFinished() { return fireTimer(); }
    float getTimeToOverHeatFinished() { return overheatTimer(); }
    // True only in the step in which the reload or ejection began.
    bool startedReloading() override;
    bool startedEjecting() override;
    // False when the weapon refuses the reload.
    bool Reload();
    void ReloadFinished();
    void EjectClip();
    // The end of a shot cycle: the rounds of the shot leave the magazine.
    void fireFinished();
    // A refill from a depot, a repair pack or the AI; answers the rounds left over.
    int reloadAmmo(int rounds) override;
    virtual void checkIfToTriggerRefillSound();
    bool getHasHeat() const override;
    int getTotalAmmoRecord() const { return m_totalAmmoRecord; }
    int getPartialRounds() const { return m_partialRounds; }

    // ---- aiming (FireArmsAiming.cpp) ----
    virtual float getDevMod() { return 1.0f; }
    virtual void updateDeviation(bool flag);
    void setAIDeviation(float d) override;
    float getMenuCrossHairRadius() const { return m_totalSpread; }
    float getMenuCrossHairSize() const { return m_totalSpread; }
    void setZoom(bool on);
    virtual bool isZoomed() { return m_zoomFov >= 0.0f; }
    float getZoomFov() const { return m_zoomFov; }
    float getFovTarget() const { return m_fovTarget; }
    // 20 in the input step of a recoil shot, one less each step after, 0 at last.
    int getRecoilCnt() const;
    float getTimeToNotAllowChange() const;

    // ---- input (FireArmsInput.cpp) ----
    bool isReadyToUse() override;
    bool isReadyToUseFire();
    bool isAnimationReadyToUse();
    bool isAltFireAnimationReadyToUse();
    virtual bool getInhibtAltFire() { return m_inhibitAltFire; }
    virtual void setInhibtAltFire(bool on);
    // Set by the hand-held weapon when it is selected; message 22 clears it.
    void setJustEnabled(bool on) { m_justEnabled = on; }
    bool getJustEnabled() const { return m_justEnabled; }

    // ---- firing (FireArmsFiring.cpp) ----
    Mat4 getFireArmsTransformation() override;
    sarn::Pos3 getFireArmsPosition() override;
    Vec3 getActiveBarellOffset() override;

    void addFireCallback(FireArmsCallback* callback) override { m_callbacks.push_back(callback); }
    void removeFireCallback(FireArmsCallback* callback) override;
    int getAmmoType() const override;
    void setFakeFire(bool on) override { m_fakeFire = on; }
    bool getFakeFire() const override { return m_fakeFire; }
    const sarn::world::IObjectTemplate* getProjectileTemplate() const override { return m_projectileTemplate; }
    // IFireArmsState: the template's values a bot reads.
    const std::string& getProjectileTemplateName() const override;
    float getVelocity() const override;
    float getTemplateReloadTime() const override;
    bool getAutoReload() const override;
    Vec3 getProjectilePosition() const override;
    int getNumberOfBarrels() const override;
    bool getAsynchronyFire() const override;

    // One trigger pull's worth of firing; player may be null.
    void Fire(IPlayer* player);
    void fireBarrel(IPlayer* player, const Mat4& fireFrame, int barrel);
    // The projectile of one barrel shot, or null.
    IObject* createProjectile(const sarn::world::IObjectTemplate* t);

    void initProjectilePool();
    void releaseProjectilePool();
    void detonateProjectiles();
    int getNumProjectiles() const;
    int getNumAliveProjectiles() const;

    // State read by tests and the carriers.
    const std::vector<IObject*>& barrelObjects() const { return m_barrels; }
    const std::vector<IObject*>& dummyRounds() const { return m_dummies; }
    const std::vector<IObject*>& pool() const { return m_pool; }
    int nextPoolIndex() const { return m_nextPoolIndex; }
    int lastPoolIndex() const { return m_lastPoolIndex; }
    int getTracerCounter() const { return m_tracerCounter; }
    float getTotalSpread() const { return m_totalSpread; }
    float getFireSpread() const { return m_fireSpread; }
    float getFireTimer() const { return m_fireTimer; }
    void setFireTimer(float t) { m_fireTimer = t; }
    float getHeat() const override { return m_heat; }
    void setHeat(float h) { m_heat = h; }
    float getTimeBetweenShots() const { return m_timeBetweenShots; }
    int getActiveBarrel() const { return m_activeBarrel; }
    bool getBulletInChamber() const { return m_bulletInChamber; }
    bool getEjectRequested() const { return m_ejectRequested; }
    bool getClipLoaded() const { return m_clipLoaded; }
    bool getTriggerHeld() const { return m_triggerHeld; }
    bool getFireOnceLatch() const { return m_fireOnceLatch; }
    float getKeepAwakeTimer() const { return m_keepAwakeTimer; }
    float getKickTimeLeft() const { return m_kickTimeLeft; }
    FireArms* getChildFireArms() const { return m_childFireArms; }

private:
    // The hand-held weapon's select, put-away and spread rules work on the
    // firearm's own timers and latches.
    friend class HandFireArms;

    // The last weapon of the cached link chain.
    FireArms* timerHolder();
    // Whether a networked pool serves this weapon's shots.
    bool poolServes() const;
    // The parent when it is a soldier, else null.
    VHSoldier* carryingSoldier() const;
    // Message 9 without a player to a soldier parent, else to this weapon.
    void requestReload();
    // One step of the weapon's kick back along its forward axis.
    void kickStep(float dt);
    static int currentInputIndex();
    static bool isSoldier(const IObject* o);
    const FireArmsSettings& settings() const;
    void createAllDummyProjectiles();
    void createAllBarrels();
    // A child made from t at the barrel's position (the identity for -1).
    IObject* makeChild(sarn::world::IObjectTemplate* t, int barrel);
    // A replicated projectile that has no physics node is refused with one
    // warning per template.
    void warnOncePerTemplate(const char* text);
    void askForReload(IPlayer* player);
    // One draw of the tracer interval, times the barrels, truncated.
    int drawTracerCount() const;
    void launch(IObject* projectile, IPlayer* player, const Mat4& frame, Vec3 velocity, const Vec3& spin);
    // The frame a shot leaves from: the shooter's view with fireInCameraDof.
    Mat4 fireFrame(IPlayer* player);
    // This weapon's template while the shooter is on foot, else his vehicle's.
    u32 firingTemplateId(IPlayer* player) const;
    // A vehicle template as the round: the shooter rides it.
    void launchVehicle(IPlayer* player, const Mat4& frame);
    void placeScoutCamera(IPlayer* player);

    FireArmsTemplate* m_fireArmsTemplate;
    float m_reloadTimer = 0.0f;
    float m_ejectTimer = 0.0f;
    float m_fireTimer = 0.0f;
    float m_overheatTimer = 0.0f;
    std::vector<int> m_magazines;
    float m_totalSpread = 0.0f;
    float m_fireSpread = 0.0f;
    float m_aiSpread = 0.0f;
    // Held, so that a template deleted while the weapon lives stays until it goes.
    sarn::SmartPtr<sarn::world::IObjectTemplate> m_projectileTemplate;
    sarn::SmartPtr<sarn::world::IObjectTemplate> m_projectile2Template;
    sarn::SmartPtr<sarn::world::IObjectTemplate> m_tracerTemplate;
    sarn::SmartPtr<sarn::world::IObjectTemplate> m_dummyTemplate;
    sarn::SmartPtr<sarn::world::IObjectTemplate> m_barrelTemplate;
    std::vector<IObject*> m_barrels;
    std::vector<IObject*> m_dummies;
    int m_placedCameraId = -1;
    std::vector<IObject*> m_pool;
    int m_poolSize = 0;
    int m_nextPoolIndex = 0;
    int m_lastPoolIndex = 0;
    IPlayer* m_delayedFirePlayer = nullptr;
    float m_fireDelayTimer = 0.0f;
    float m_hideTimer = 0.0f;
    float m_zoomDelay = -1.0f;
    float m_zoomFov = -1.0f;
    float m_fovTarget = -1.0f;
    bool m_zoomed = false;
    bool m_justEnabled = false;
    float m_messageClock = 0.0f;
    float m_lastFireMessage = 0.0f;
    float m_lastAltFireMessage = 0.0f;
    bool m_fireOnceLatch = false;
    bool m_inhibitAltFire = false;
    float m_keepAwakeTimer = 0.0f;
    int m_tracerCounter = 0;
    std::vector<FireArmsCallback*> m_callbacks;
    bool m_triggerHeld = false;
    float m_timeBetweenShots = 0.1f;
    float m_heat = 0.0f;
    sarn::Random m_spreadGenerator{1973272912};
    float m_kickTime = 0.0f;
    float m_kickTimeLeft = 0.0f;
    bool m_captureRestPosition = true;
    Vec3 m_restPosition{0.0f, 0.0f, 0.0f};
    std::array<int, 10> m_recoilInputs{};
    int m_recoilRingPosition = 0;
    bool m_delayedFirePending = false;
    bool m_fakeFire = false;
    std::uint8_t m_activeBarrel = 0;
    bool m_bulletInChamber = true;
    int m_totalAmmoRecord = 0;
    int m_partialRounds = 0;
    bool m_localHumanUser = false;
    bool m_ejectRequested = false;
    bool m_clipLoaded = true;
    FireArms* m_linkedWeapon = nullptr;
    FireArms* m_childFireArms = nullptr;
};

static_assert(sizeof(FireArms) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
