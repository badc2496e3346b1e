#pragma once
// One object's player of the shared state machine: the state it is in, how
// far that state's animation has run, the animation being blended out after
// a change, the idle timer and a camera shake's clock and envelope. It owns
// nothing and refers to the active machine's states by index.
#include <cstdint>
#include <string>

#include "animation/AnimationState.h"
#include "animation/IAnimationStateMachineInstance.h"
#include "base/math/BaseMatrix4.h"
#include "io/Input.h"

namespace kelv::anim {

class Skeleton;

class AnimationStateMachineInstance : public IAnimationStateMachineInstance {
public:
    // Slot number meaning "the first-person slot where there is one".
    static constexpr int c_slotOwnView = 58;

    AnimationStateMachineInstance();
    ~AnimationStateMachineInstance() override;
    AnimationStateMachineInstance(const AnimationStateMachineInstance& other);
    AnimationStateMachineInstance& operator=(const AnimationStateMachineInstance&) = default;

    // How many instances exist: the machine is not re-made under them.
    static int liveInstances();

    bool setCurrentState(int index) override;
    bool setCurrentState(const std::string& name);
    void reset(std::int32_t index);
    int getCurrentState() const override { return m_currentState; }
    std::int32_t getCurrentState(float& speed0, float& speed1, float& speed2) const;
    std::uint32_t getCurrentStateFlags() const;
    std::int32_t getSoundTrigger();
    std::int32_t getOtherState(int slot) const;

    void checkTransitions(const sarn::io::PlayerInput& input, float& speed0, float& speed1, float& speed2);
    void checkTransitions();
    bool updateState(float timeStep, int slot, const std::string& suffix);
    void updateAnimations(Skeleton& skeleton, int slot, int depth);
    void forceUpdateAnimations(Skeleton& skeleton, int slot, int depth);
    bool getCameraShakeTransform(sarn::Mat4& matrix, float timeStep, float factor);
    void changeAnimationSpeed(float delta0, float delta1);

    float m_speed = 1.0f;
    bool m_fireHeld = false;
    float m_shakeTime = 0;
    float m_shakeClock = -20;
    float m_shakeEnvelope = 0;
    bool m_shakeFadingIn = false;
    std::int8_t m_shakePhase = 0;
    std::int32_t m_soundTrigger = 0;
    std::int32_t m_poseState = 0;
    std::int32_t m_currentState = c_stateNone;
    std::int32_t m_enteredState = c_stateUnresolved;
    float m_idleTimer = 10.0f;
    const AnimationState::AnimationInfo* m_currentAnimation = nullptr;
    float m_time = 0;
    float m_blend = 0;
    const AnimationState::AnimationInfo* m_previousAnimation = nullptr;
    float m_previousTime = 0;
    float m_syncTime = 0;

private:
    AnimationState* currentState() const;
    bool updateStateOnce(float timeStep, int slot, const std::string& suffix, bool& changed);
    // A state change past this many in one call means the states lead back
    // to each other at once; the instance stays where it is.
    bool withinBound(int changes);
    void restartSlot();
    void startShake();
    // The state a check's result leads to, or -1 when it changes nothing.
    std::int32_t changeFor(std::int32_t result) const;

    bool m_reportedLoop = false;
};

} // namespace kelv::anim
