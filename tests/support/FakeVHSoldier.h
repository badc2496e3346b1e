/*
 * Plays back soldier state from fields and notes what the code under test orders. An order leaves
 * its trace as text passed to record, as a counter such as falls, or as a changed field such as
 * stateBits. Only those sent through record show their sequence relative to each other. No rule
 * links the fields, so setting dead or pose changes nothing else, and a test must set each answer
 * it relies on.
 */
#pragma once
// The soldier's face with every answer a field the test sets and every order
// it is given on record. It is abstract in IBase: the test's soldier adds the
// object it is and answers IID_IVHSoldier with this face.
#include <cstdint>
#include <string>
#include <vector>

#include "base/math/BaseMatrix4.h"
#include "gameobjects/IActiveKitPart.h"
#include "world/IVHSoldier.h"
#include "support/FakeAnimationLayer.h"

namespace vhtest {

class FakeVHSoldier : public kelv::vh::gameobjects::IVHSoldier {
public:
    using Mat4 = kelv::sarn::Mat4;
    using Vec2 = kelv::sarn::Vec2;
    using IActiveKitPart = kelv::vh::gameobjects::IActiveKitPart;

    // Cameras
    void setFirstPerson(bool on) override
    {
        firstPerson = on;
        record(on ? "firstPerson" : "thirdPerson");
    }
    void triggerCameraShake(int trigger, float, float) override { record("trigger " + std::to_string(trigger)); }
    // The leading word tells the two overloads apart in the log: the three-argument call gives
    // trigger 2, this one state 2.
    void triggerCameraShake(int state) override { record("state " + std::to_string(state)); }
    void updateCameraShake(float) override { record("update"); }
    const Mat4& getCameraShakeMatrix() const override { return shakeMatrix; }

    // Spawn, vehicle and kill rules
    bool isNotFireingOrHaveRecoil() override { return !firing; }
    void selectBestLoadedWeapon() override { ++weaponSelections; }
    void triggerRefillAmmoSound() override { ++refillSounds; }
    int getKitId() const override { return kitId; }
    void dropKit() override { record("dropKit"); }
    void setIsParachuting(bool on) override { record(on ? "parachute" : "noParachute"); }

    // Replication
    float getPointUpDownAngle() const override { return pointAngle; }
    // Stored as given: the limits are only reported by their getter and do not clamp the angle, so
    // 100 stays 100 although pointLimits starts out as -80 and 60.
    void setPointUpDownAngle(float a) override { pointAngle = a; }
    float getTurnLeftRightAngle() const override { return turnAngle; }
    void setTurnLeftRightAngle(float a) override { turnAngle = a; }
    Vec2 getPointUpDownAngleLimits() const override { return pointLimits; }
    Vec2 getTurnLeftRightAngleLimits() const override { return turnLimits; }
    // Only inputs 0 and 1 exist; another index reads as 0 and is ignored on writing, which keeps
    // the access inside the array.
    signed char getNetworkMovementInput(int i) const override { return i == 0 || i == 1 ? movementInput[i] : 0; }
    void setNetworkMovementInput(int i, signed char v) override
    {
        if (i == 0 || i == 1)
            movementInput[i] = v;
    }
    kelv::sarn::world::IObject* getSupport() const override { return support; }
    bool getIsDead() const override { return dead; }
    void setIsDead(bool d) override { dead = d; }
    kelv::anim::Skeleton* getSkeleton() const override { return skeleton; }
    kelv::anim::IAnimationStateMachineInstance* getAnimationLayer(int layer) override
    {
        // Any layer but 0 and 1 gives null. The pointers are to members, so they are good only
        // while this soldier lives.
        return layer == 0 ? &lower : layer == 1 ? &upper : nullptr;
    }
    const std::vector<IActiveKitPart*>& getActiveKitParts() const override { return kitParts; }
    std::uint16_t getStateBits() override { return stateBits; }
    void setStateBits(std::uint16_t bits) override { stateBits = bits; }
    void networkForceAnimationState(int layer, int state) override
    {
        record("force " + std::to_string(layer) + " " + std::to_string(state));
    }
    // to_string takes the signed char as an int, so the log shows the number, as in item 3, and
    // not a character.
    void enableItemForceNetwork(signed char item) override { record("item " + std::to_string(item)); }
    int getActiveItemIndex() const override { return activeItem; }
    // A float is written with six decimals, so 12.5 is logged as damage 12.500000 and expected
    // text must match that.
    void handleDamage(float hitPoints) override { record("damage " + std::to_string(hitPoints)); }
    void projectileHit(int team) override { record("hit by team " + std::to_string(team)); }

    // Damage rules
    int getPose() const override { return pose; }
    bool isSwimming() const override { return swimming; }
    const kelv::sarn::io::PlayerInput& getPlayerInput() const override { return playerInput; }
    void triggerFallingAnimation() override { ++falls; }
    float getDamageDampingFromActiveKitParts() const override { return damping; }
    kelv::sarn::Pos3 getLatencyPosition(kelv::sarn::world::IPlayer* player) override
    {
        // Only the last asker is kept; a null here can mean that nobody asked or that the caller
        // passed null.
        latencyAskedBy = player;
        return latencyPosition;
    }

    // Where the orders go; a test's object may send them to a log it shares.
    virtual void record(const std::string& what) { log.push_back(what); }

    // Filled by this class's record only, so it stays empty if a derived class overrides record
    // without calling it.
    std::vector<std::string> log;
    Mat4 shakeMatrix;
    bool firstPerson = false;
    bool firing = false;
    int weaponSelections = 0;
    int refillSounds = 0;
    int kitId = -1;
    float pointAngle = 0.0f;
    float turnAngle = 0.0f;
    Vec2 pointLimits{-80.0f, 60.0f};
    Vec2 turnLimits{-90.0f, 90.0f};
    signed char movementInput[2] = {0, 0};
    kelv::sarn::world::IObject* support = nullptr;
    bool dead = false;
    kelv::anim::Skeleton* skeleton = nullptr;
    FakeAnimationLayer lower;
    FakeAnimationLayer upper;
    std::vector<IActiveKitPart*> kitParts;
    std::uint16_t stateBits = 0;
    int activeItem = 0;
    int pose = 0;
    bool swimming = false;
    kelv::sarn::io::PlayerInput playerInput{};
    int falls = 0;
    float damping = 1.0f;
    kelv::sarn::Pos3 latencyPosition{0.0f, 0.0f, 0.0f};
    kelv::sarn::world::IPlayer* latencyAskedBy = nullptr;
};

} // namespace vhtest
