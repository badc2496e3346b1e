#pragma once
// The soldier as the cameras see it: first- or third-person representation
// and the camera-shake states whose matrix the inside view looks through;
// and as the spawn and kill rules see it: its kit and its parachute.
#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"

namespace kelv::vh::gameobjects {

// Our own id for this view of the soldier.
constexpr sarn::u32 IID_IVHSoldier = 50386;

class IVHSoldier : public sarn::IBase {
public:
    virtual void setFirstPerson(bool on) = 0;
    // False while it fires or recoils: then it neither gets in nor picks up.
    virtual bool isNotFireingOrHaveRecoil() { return true; }
    virtual void selectBestLoadedWeapon() {}
    virtual void triggerRefillAmmoSound() {}
    // Trigger -1 resets the shake state machine; others start the state the
    // soldier's template gives for them. The floats are not used.
    virtual void triggerCameraShake(int trigger, float, float) = 0;
    // Starts that shake state directly.
    virtual void triggerCameraShake(int state) = 0;
    virtual void updateCameraShake(float dt) = 0;
    virtual const sarn::Mat4& getCameraShakeMatrix() const = 0;
    // Object id of the kit the soldier wears, -1 for none.
    virtual int getKitId() const { return -1; }
    virtual void dropKit() {}
    virtual void setIsParachuting(bool on) { (void)on; }

    // What the damage rules ask: 0 standing, 1 crouching, 2 lying.
    virtual int getPose() const { return 0; }
    virtual void triggerFallingAnimation() {}
    // The factor the worn kit parts put on fall damage.
    virtual float getDamageDampingFromActiveKitParts() const { return 1.0f; }

protected:
    ~IVHSoldier() override = default;
};

} // namespace kelv::vh::gameobjects
