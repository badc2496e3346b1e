#pragma once
// The soldier as the cameras see it (first- or third-person representation
// and the camera-shake states whose matrix the inside view looks through) and
// as its replication sees it: aim angles, movement input, animation layers,
// kit parts, items and its network state word.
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
    // Trigger -1 resets the shake state machine; others start the state the
    // soldier's template gives for them. The floats are not used.
    virtual void triggerCameraShake(int trigger, float, float) = 0;
    // Starts that shake state directly.
    virtual void triggerCameraShake(int state) = 0;
    virtual void updateCameraShake(float dt) = 0;
    virtual const sarn::Mat4& getCameraShakeMatrix() const = 0;

    // What replication reads and sets of the soldier.
    virtual float getPointUpDownAngle() const = 0;
    virtual void setPointUpDownAngle(float angle) = 0;
    virtual float getTurnLeftRightAngle() const = 0;
    virtual void setTurnLeftRightAngle(float angle) = 0;
    // The template's limits of each aim angle: (min, max).
    virtual sarn::Vec2 getPointUpDownAngleLimits() const = 0;
    virtual sarn::Vec2 getTurnLeftRightAngleLimits() const = 0;
    // The two movement-input bytes (-1, 0 or +1 each), index 0 and 1.
    virtual signed char getNetworkMovementInput(int index) const = 0;
    virtual void setNetworkMovementInput(int index, signed char value) = 0;
    // The moving object it stands on; null when none.
    virtual sarn::world::IObject* getSupport() const = 0;
    virtual bool getIsDead() const = 0;
    virtual void setIsDead(bool dead) = 0;
    // Layer 0 the lower body, 1 the upper body; null without one.
    virtual anim::IAnimationStateMachineInstance* getAnimationLayer(int layer) = 0;
    virtual const std::vector<IActiveKitPart*>& getActiveKitParts() const = 0;
    virtual std::uint16_t getStateBits() const = 0;
    virtual void setStateBits(std::uint16_t bits) = 0;
    virtual void networkForceAnimationState(int layer, int state) = 0;
    // Selects the item slot of a received active item index.
    virtual void enableItemForceNetwork(signed char item) = 0;
    virtual int getActiveItemIndex() const = 0;
    // The hit points lost (a negative amount heals).
    virtual void handleDamage(float hitPoints) = 0;

protected:
    ~IVHSoldier() override = default;
};

} // namespace kelv::vh::gameobjects
