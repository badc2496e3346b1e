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
    // Trigger -1 resets the shake state machine; others start the state the
    // soldier's template gives for them. The floats are not used.
    virtual void triggerCameraShake(int trigger, float, float) = 0;
    // Starts that shake state directly.
    virtual void triggerCameraShake(int state) = 0;
    virtual void updateCameraShake(float dt) = 0;
    virtual const sarn::Mat4& getCameraShakeMatrix() const = 0;
    // Object id of the kit the soldier wears.
    virtual int getKitId() const = 0;
    virtual void dropKit() = 0;
    virtual void setIsParachuting(bool on) = 0;

protected:
    ~IVHSoldier() override = default;
};

} // namespace kelv::vh::gameobjects
