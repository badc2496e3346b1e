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
#include "io/Input.h"
#include "world/WorldIds.h"

namespace kelv::anim {
class IAnimationStateMachineInstance;
class Skeleton;
}
namespace kelv::sarn::world {
class IObject;
class IPlayer;
}

namespace kelv::vh::gameobjects {

class IActiveKitPart;

class IVHSoldier : public sarn::IBase {
public:
    virtual void setFirstPerson(bool on) = 0;
    // False while it fires or recoils: then it neither gets in nor picks up.
    virtual bool isNotFireingOrHaveRecoil() = 0;
    virtual void selectBestLoadedWeapon() = 0;
    virtual void triggerRefillAmmoSound() = 0;
    // Trigger -1 resets the shake state machine; others start the state the
    // soldier's template gives for them. The floats are not used.
    virtual void triggerCameraShake(int trigger, float, float) = 0;
    // Starts that shake state directly.
    virtual void triggerCameraShake(int state) = 0;
    virtual void updateCameraShake(float dt) = 0;
    virtual const sarn::Mat4& getCameraShakeMatrix() const = 0;
    // Object id of the kit the soldier wears, -1 for none.
    virtual int getKitId() const = 0;
    virtual void dropKit() = 0;
    virtual void setIsParachuting(bool on) = 0;

    // What replication reads and sets of the soldier.
    virtual float getPointUpDownAngle() const = 0;
    virtual void setPointUpDownAngle(float) = 0;
    virtual float getTurnLeftRightAngle() const = 0;
    virtual void setTurnLeftRightAngle(float) = 0;
    // The template's limits of each aim angle: (min, max).
    virtual sarn::Vec2 getPointUpDownAngleLimits() const = 0;
    virtual sarn::Vec2 getTurnLeftRightAngleLimits() const = 0;
    // The two movement-input bytes (-1, 0 or +1 each), index 0 and 1.
    virtual signed char getNetworkMovementInput(int) const = 0;
    virtual void setNetworkMovementInput(int, signed char) = 0;
    // The moving object it stands on; null when none.
    virtual sarn::world::IObject* getSupport() const = 0;
    virtual bool getIsDead() const = 0;
    virtual void setIsDead(bool) = 0;
    // The animated skeleton (not the hit skeleton); the items it holds pull
    // its bones with IK. Null without one.
    virtual anim::Skeleton* getSkeleton() const = 0;
    // Layer 0 the lower body, 1 the upper body; null without one.
    virtual anim::IAnimationStateMachineInstance* getAnimationLayer(int) = 0;
    virtual const std::vector<IActiveKitPart*>& getActiveKitParts() const = 0;
    // Refreshes the bits it mirrors from the selected weapon first.
    virtual std::uint16_t getStateBits() = 0;
    virtual void setStateBits(std::uint16_t) = 0;
    virtual void networkForceAnimationState(int, int) = 0;
    // Selects the item slot of a received active item index.
    virtual void enableItemForceNetwork(signed char) = 0;
    virtual int getActiveItemIndex() const = 0;
    // The hit points lost (a negative amount heals).
    virtual void handleDamage(float) = 0;
    // A projectile of the team hit the soldier: the friendly-hit notice.
    virtual void projectileHit(int team) = 0;

    // What the damage rules ask: 0 standing, 1 crouching, 2 lying.
    virtual int getPose() const = 0;
    // A hit on water wets a soldier only while it swims.
    virtual bool isSwimming() const = 0;
    // The input of its player's last input step, which a hand-held weapon's
    // spread follows.
    virtual const sarn::io::PlayerInput& getPlayerInput() const = 0;
    virtual void triggerFallingAnimation() = 0;
    // The factor the worn kit parts put on fall damage.
    virtual float getDamageDampingFromActiveKitParts() const = 0;

    // Where the player's client saw the soldier, for the lag-compensated hit
    // test of that player's shots.
    virtual sarn::Pos3 getLatencyPosition(sarn::world::IPlayer* player) = 0;

protected:
    ~IVHSoldier() override = default;
};

} // namespace kelv::vh::gameobjects
