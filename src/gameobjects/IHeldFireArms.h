#pragma once
// The selected item as its soldier asks it: the firearm's readiness, zoom and
// alternative-fire state, ammunition, deviation and fire timing, and the
// template settings the soldier's aim and recoil read. An item that is no
// firearm does not answer it.
#include "base/IBase.h"
#include "base/RandomDistribution.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IHeldFireArms : public sarn::IBase {
public:
    // Firing allowed by the weapon's animation (no reload or eject running).
    virtual bool isAnimationReadyToUse() = 0;
    virtual bool isAltFireAnimationReadyToUse() = 0;
    virtual bool isReadyToUse() = 0;
    virtual bool isZoomed() = 0;
    virtual void setZoom(bool on) = 0;
    virtual bool getInhibtAltFire() = 0;
    virtual void setInhibtAltFire(bool on) = 0;
    // 0 when no ammunition is left.
    virtual int getTotalAmmo() = 0;
    // The current deviation factor, which scales every recoil step.
    virtual float getDevMod() = 0;
    virtual void updateDeviation(bool jumping) = 0;
    virtual float getTimeToFireFinished() = 0;
    // -1 when the weapon has none.
    virtual float getTimeToNotAllowChange() = 0;

    // Of the template; false, and none of the rest, without one.
    virtual bool hasTemplate() = 0;
    // Class of the template (hand firearms: CID_HandFireArmsTemplate).
    virtual sarn::u32 getTemplateClassID() = 0;
    // Look-input factor while zoomed.
    virtual float getZoomFov() = 0;
    virtual bool getChangeWeaponWhenNoAmmo() = 0;
    virtual bool getHasRecoilForce() = 0;
    virtual bool getGoBackOnRecoil() = 0;
    virtual const sarn::RandomDistribution& getRecoilForceUp() = 0;
    virtual const sarn::RandomDistribution& getRecoilForceLeftRight() = 0;

protected:
    ~IHeldFireArms() override = default;
};

} // namespace kelv::vh::gameobjects
