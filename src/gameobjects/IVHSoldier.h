#pragma once
// The soldier as the cameras see it (first- or third-person representation
// and the camera-shake states whose matrix the inside view looks through), as
// the spawn and kill rules see it (its kit and its parachute), and as its
// replication and the damage rules see it: aim angles, movement input,
// animation layers, kit parts, items, its network state word and pose.
#include <cstdint>
#include <vector>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::anim {
class IAnimationStateMachineInstance;
}
namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::gameobjects {

class IActiveKitPart;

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

    // What replication reads and sets of the soldier.
    virtual float getPointUpDownAngle() const { return 0.0f; }
    virtual void setPointUpDownAngle(float) {}
    virtual float getTurnLeftRightAngle() const { return 0.0f; }
    virtual void setTurnLeftRightAngle(float) {}
    // The template's limits of each aim angle: (min, max).
    virtual sarn::Vec2 getPointUpDownAngleLimits() const { return sarn::Vec2(0.0f, 0.0f); }
    virtual sarn::Vec2 getTurnLeftRightAngleLimits() const { return sarn::Vec2(0.0f, 0.0f); }
    // The two movement-input bytes (-1, 0 or +1 each), index 0 and 1.
    virtual signed char getNetworkMovementInput(int) const { return 0; }
    virtual void setNetworkMovementInput(int, signed char) {}
    // The moving object it stands on; null when none.
    virtual sarn::world::IObject* getSupport() const { return nullptr; }
    virtual bool getIsDead() const { return false; }
    virtual void setIsDead(bool) {}
    // Layer 0 the lower body, 1 the upper body; null without one.
    virtual anim::IAnimationStateMachineInstance* getAnimationLayer(int) { return nullptr; }
    virtual const std::vector<IActiveKitPart*>& getActiveKitParts() const
    {
        static const std::vector<IActiveKitPart*> none;
        return none;
    }
    virtual std::uint16_t getStateBits() const { return 0; }
    virtual void setStateBits(std::uint16_t) {}
    virtual void networkForceAnimationState(int, int) {}
    // Selects the item slot of a received active item index.
    virtual void enableItemForceNetwork(signed char) {}
    virtual int getActiveItemIndex() const { return 0; }
    // The hit points lost (a negative amount heals).
    virtual void handleDamage(float) {}

    // What the damage rules ask: 0 standing, 1 crouching, 2 lying.
    virtual int getPose() const { return 0; }
    virtual void triggerFallingAnimation() {}
    // The factor the worn kit parts put on fall damage.
    virtual float getDamageDampingFromActiveKitParts() const { return 1.0f; }

protected:
    ~IVHSoldier() override = default;
};

} // namespace kelv::vh::gameobjects
