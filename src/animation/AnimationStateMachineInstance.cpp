/*
 * Plays the shared state machine for one object, holding that object's state index, animation
 * clock, blend weight and camera-shake progress. A transition merely records a new index; the next
 * updateState sees that it differs from the entered state, picks an animation slot and sets the
 * clock. Later updates advance the clock and follow automatic successors, updateAnimations poses a
 * skeleton from the result, and getCameraShakeTransform runs the state's shake on separate clocks.
 * The live-instance count lets the machine refuse to be replaced while it is being played.
 */
#include "animation/AnimationStateMachineInstance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "animation/AnimationStateMachine.h"
#include "animation/BoneAnimation.h"
#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"

namespace kelv::anim {

using sarn::Debug;
using sarn::Mat4;

namespace {

int s_liveInstances = 0;

constexpr int c_fireInput = 8;

void apply(const AnimationState::AnimationInfo& slot, Skeleton& skeleton, float time, float weight, int depth)
{
    // A script's huge speed can run the time past every float.
    if (!slot.m_animation || !slot.m_animation->m_animation || !std::isfinite(time))
        return;
    BoneAnimation& animation = *slot.m_animation->m_animation;
    animation.setLooping(slot.m_looping);
    animation.applyOnSkeleton(skeleton, time, weight, depth);
}

} // namespace

AnimationStateMachineInstance::AnimationStateMachineInstance()
{
    ++s_liveInstances;
}

AnimationStateMachineInstance::AnimationStateMachineInstance(const AnimationStateMachineInstance& other)
    : AnimationStateMachineInstance()
{
    *this = other;
}

AnimationStateMachineInstance::~AnimationStateMachineInstance()
{
    --s_liveInstances;
}

int AnimationStateMachineInstance::liveInstances()
{
    return s_liveInstances;
}

AnimationState* AnimationStateMachineInstance::currentState() const
{
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    return machine ? machine->getState(m_currentState) : nullptr;
}

// Records the change without entering the state, which is left to updateStateOnce. Clearing
// m_currentAnimation matters when the index returns to the entered one: going 3, 5, 3 between
// updates makes m_currentState equal m_enteredState again, yet the missing animation still leads
// into the entry branch, unless the state has m_resetSkeleton.
bool AnimationStateMachineInstance::setCurrentState(int index)
{
    // A value below -10 means the clock is not loaded, so a timed shake takes its full
    // m_timeToShake again, even when the same state is set twice.
    m_shakeClock = -20;
    if (index == m_currentState)
        return false;
    m_currentState = index;
    m_idleTimer = 1000;
    if (!m_previousAnimation) {
        m_previousAnimation = m_currentAnimation;
        m_previousTime = m_time;
    }
    m_currentAnimation = nullptr;
    startShake();
    return true;
}

void AnimationStateMachineInstance::startShake()
{
    m_shakeFadingIn = true;
    m_shakePhase = 0;
    m_shakeEnvelope = 0;
}

bool AnimationStateMachineInstance::setCurrentState(const std::string& name)
{
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    const std::int32_t index = machine ? machine->findState(name) : -1;
    return index >= 0 && setCurrentState(index);
}

void AnimationStateMachineInstance::reset(std::int32_t index)
{
    m_currentState = index;
    m_poseState = index;
    m_enteredState = c_stateUnresolved;
    m_soundTrigger = 0;
    m_fireHeld = false;
    m_shakeTime = 0;
    m_shakeClock = -1;
    m_idleTimer = 10;
    m_currentAnimation = nullptr;
    m_previousAnimation = nullptr;
    startShake();
    m_time = 0;
}

std::int32_t AnimationStateMachineInstance::getCurrentState(float& speed0, float& speed1, float& speed2) const
{
    const AnimationState* state = currentState();
    if (!state)
        return -1;
    speed0 = state->m_speeds[0];
    speed1 = state->m_speeds[1];
    speed2 = state->m_speeds[2];
    return m_currentState;
}

std::uint32_t AnimationStateMachineInstance::getCurrentStateFlags() const
{
    const AnimationState* state = currentState();
    return state ? state->m_flags : 0;
}

std::int32_t AnimationStateMachineInstance::getSoundTrigger()
{
    const AnimationState* state = currentState();
    if (!state || state->m_soundTrigger < 0)
        return 0;
    m_soundTrigger = state->m_soundTrigger;
    return m_soundTrigger;
}

std::int32_t AnimationStateMachineInstance::getOtherState(int slot) const
{
    AnimationState* state = currentState();
    return state ? state->getOtherState(slot) : -1;
}

// More changes in a row than there are states means some state came up twice, so the chain is cut:
// with 3 states, changes 1 to 3 pass and the fourth is refused. m_reportedLoop limits this to one
// Warning per instance.
bool AnimationStateMachineInstance::withinBound(int changes)
{
    const AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    if (machine && changes <= machine->getNumberOfStates())
        return true;
    if (!m_reportedLoop) {
        m_reportedLoop = true;
        const AnimationState* state = currentState();
        Debug(sarn::c_DTWarning) << "Animation states lead back to each other at once; staying in state "
                                 << (state ? state->getName() : std::string("?"));
    }
    return false;
}

// Reduces a transition result to a real change or -1. With pose state 0 and current state 4,
// c_statePose gives 0, while c_stateNone, c_stateUnresolved and 4 itself give -1.
std::int32_t AnimationStateMachineInstance::changeFor(std::int32_t result) const
{
    if (result == c_statePose)
        result = m_poseState;
    return result < 0 || result == m_currentState ? -1 : result;
}

void AnimationStateMachineInstance::restartSlot()
{
    m_time = m_currentAnimation && m_currentAnimation->m_speed < 0 ? 1.0f : 0.0f;
}

// One pass: enter the current state or advance its animation, then ask the state for its
// successor. The result is true only on the pass that enters a state with m_resetSkeleton; later
// passes return early, so such a state can name a successor only during that first pass.
bool AnimationStateMachineInstance::updateStateOnce(float timeStep, int slot, const std::string& suffix,
                                                    bool& changed)
{
    changed = false;
    AnimationState* state = currentState();
    if (!state)
        return false;
    const bool entered = m_currentState == m_enteredState;
    if (entered && state->m_resetSkeleton)
        return false;
    bool result = false;
    if (entered && m_currentAnimation) {
        m_time += timeStep * m_currentAnimation->m_speed * m_speed;
        m_blend += timeStep * state->m_morphFactor;
        if (m_blend >= 1.0f) {
            m_blend = 1.0f;
            m_previousAnimation = nullptr;
        } else if (m_previousAnimation) {
            m_previousTime += timeStep * m_previousAnimation->m_speed;
        }
    } else {
        result = !entered && state->m_resetSkeleton;
        m_enteredState = m_currentState;
        m_idleTimer = static_cast<float>(4 + std::rand() % 4);
        const int count = static_cast<int>(state->m_animations.size());
        // The own view uses slot 1, but a state with a single animation plays slot 0. With no
        // animations the choice is 1, which fails the range check below.
        const int chosen = slot == c_slotOwnView ? (count == 1 ? 0 : 1) : slot;
        if (chosen >= 0 && chosen < count) {
            m_currentAnimation = &state->m_animations[static_cast<std::size_t>(chosen)];
            m_previousAnimation = nullptr;
            m_blend = state->m_morphFactor > 1000.0f ? 1.0f : 0.0f;
            // A one-shot animation restarts. A looping one takes a random time from 0 to 1 if
            // asked to, else the sync time if that is above 0, else keeps m_time from the former
            // state, so consecutive loops continue in step.
            if (!m_currentAnimation->m_looping)
                restartSlot();
            else if (state->m_useRandomStartTime)
                m_time = static_cast<float>(std::rand() % 256) / 255.0f;
            else if (m_syncTime > 0)
                m_time = m_syncTime;
        } else {
            m_currentAnimation = nullptr;
            m_previousAnimation = nullptr;
            // No animation to finish: a when-done target fires at once.
            m_time = 100.0f;
        }
    }
    m_idleTimer -= timeStep;
    std::int32_t next = state->update(m_time, suffix);
    // A missing successor falls back to the pose state here, whereas changeFor treats c_stateNone
    // as no change. c_stateUnresolved passes through and fails the next test.
    if (next == c_statePose || next == c_stateNone)
        next = m_poseState;
    if (next >= 0 && next != m_currentState) {
        setCurrentState(next);
        // Arriving at the pose state ends the chain; it is entered on the next updateState.
        changed = next != m_poseState;
    }
    return result;
}

// Repeats the pass while the state keeps changing. Each change has cleared the current animation,
// so the repeats do not add timeStep to the animation clock a second time.
bool AnimationStateMachineInstance::updateState(float timeStep, int slot, const std::string& suffix)
{
    bool changed = false;
    const bool result = updateStateOnce(timeStep, slot, suffix, changed);
    // The new state is entered and evaluated within the same call.
    for (int changes = 1; changed && withinBound(changes); ++changes)
        updateStateOnce(timeStep, slot, suffix, changed);
    return result;
}

void AnimationStateMachineInstance::checkTransitions(const sarn::io::PlayerInput& input, float& speed0,
                                                     float& speed1, float& speed2)
{
    for (int changes = 1;; ++changes) {
        AnimationState* state = currentState();
        if (!state || state->m_resetSkeleton)
            return;
        if (m_currentState != m_enteredState)
            m_idleTimer = 1000;
        // A new press of input 8 restarts a one-shot animation if the state has a transition on
        // that input. m_fireHeld limits this to the press itself, so holding the input lets the
        // animation play out.
        if (m_currentAnimation && !m_currentAnimation->m_looping && state->hasInputTransition(c_fireInput)) {
            const float fire = input.isInputMapped(static_cast<sarn::io::PlayerInputMap>(c_fireInput))
                                   ? input.values[c_fireInput]
                                   : 0.0f;
            if (!m_fireHeld && fire > 0)
                restartSlot();
            m_fireHeld = fire > 0;
        }
        const std::int32_t next = changeFor(state->checkTransitions(input, speed0, speed1, speed2, m_idleTimer));
        if (next < 0)
            return;
        // Chains of transitions complete in one call, up to the bound.
        if (!withinBound(changes))
            return;
        setCurrentState(next);
    }
}

void AnimationStateMachineInstance::checkTransitions()
{
    AnimationState* state = currentState();
    if (!state)
        return;
    if (m_currentState != m_enteredState)
        m_idleTimer = 1000;
    const std::int32_t next = changeFor(state->checkTransitions(m_idleTimer));
    if (next >= 0)
        setCurrentState(next);
}

// The slot only has to exist in the state; what is applied is the animation chosen on entry.
// Nothing is posed between a state change and the next updateState.
void AnimationStateMachineInstance::updateAnimations(Skeleton& skeleton, int slot, int depth)
{
    const AnimationState* state = currentState();
    if (!state || !m_currentAnimation || slot < 0 || static_cast<std::size_t>(slot) >= state->m_animations.size())
        return;
    if (m_previousAnimation)
        apply(*m_previousAnimation, skeleton, m_previousTime, 1.0f - m_blend, depth);
    apply(*m_currentAnimation, skeleton, m_time, m_blend, depth);
}

void AnimationStateMachineInstance::forceUpdateAnimations(Skeleton& skeleton, int slot, int depth)
{
    const AnimationState* state = currentState();
    if (!state || slot < 0 || static_cast<std::size_t>(slot) >= state->m_animations.size())
        return;
    apply(state->m_animations[static_cast<std::size_t>(slot)], skeleton, m_time, 1.0f, depth);
}

// Each call advances the shake by timeStep, so a second call in the same step would speed it up.
// On false the matrix is the identity. State 0 does not shake; it is where a timed shake returns
// when its clock runs out.
bool AnimationStateMachineInstance::getCameraShakeTransform(Mat4& matrix, float timeStep, float factor)
{
    matrix.identity();
    AnimationState* state = m_currentState > 0 ? currentState() : nullptr;
    if (!state || m_shakePhase < 0)
        return false;
    // Phase -1 silences the shake until startShake runs again. A state with no animations,
    // transitions, return state or item transition has nothing left to play, so the object goes
    // back to state 0.
    const auto end = [&] {
        m_shakeTime = 0;
        m_shakeClock = -20;
        m_shakePhase = -1;
        const bool pureShake = state->m_animations.empty() && state->m_transitions.empty() &&
                               state->m_returnState == c_stateUnresolved && !state->m_transitionItem;
        if (pureShake)
            reset(0);
        return false;
    };
    // A shake past its last phase ends like a phase that is not enabled.
    if (m_shakePhase > 1)
        return end();
    const CameraShakeInfo& shake = state->m_cameraShakes[m_shakePhase];
    if (!shake.m_enabled)
        return end();
    if (shake.m_timeToShake > 0 && m_shakeClock < -10)
        m_shakeClock = shake.m_timeToShake;
    m_shakeTime += timeStep;
    m_shakeClock -= timeStep;
    if (shake.m_timeToShake > 0 && m_shakeClock <= 0) {
        reset(0);
        return false;
    }
    // The envelope rises first and can fall only from the following call on. A fade-in rate of 2
    // with a step of 0.1 adds 0.2 per call; a rate of 0 or less gives full strength at once.
    if (m_shakeFadingIn) {
        if (shake.m_fadeIn <= 0)
            m_shakeEnvelope = 1;
        else
            m_shakeEnvelope = std::min(1.0f, m_shakeEnvelope + shake.m_fadeIn * timeStep);
        if (m_shakeEnvelope >= 1)
            m_shakeFadingIn = false;
    } else if (shake.m_fadeOut > 0) {
        m_shakeEnvelope -= shake.m_fadeOut * timeStep;
        if (m_shakeEnvelope < 0.001f) {
            m_shakeEnvelope = 0;
            ++m_shakePhase;
            m_shakeFadingIn = true;
        }
    }
    // The floor is applied after the phase test. With a floor of 0.2, a fade-out rate of 1 and a
    // step of 0.1, each call drops to 0.1 and is lifted back to 0.2, so the phase holds there
    // until the clock expires or the state changes.
    if (m_shakeEnvelope < shake.m_minFactor)
        m_shakeEnvelope = shake.m_minFactor;
    const float strength = m_shakeEnvelope * factor;
    const auto wave = [&](float amplitude, float frequency) {
        return std::sin(frequency * m_shakeTime) * amplitude * strength;
    };
    const auto rotate = [&](float amplitude, float frequency, Mat4& (*setRotation)(Mat4&, float)) {
        if (amplitude == 0)
            return;
        Mat4 rotation;
        setRotation(rotation, wave(amplitude, frequency));
        Mat4 product;
        product.mult(matrix, rotation);
        matrix = product;
    };
    rotate(shake.m_pitchAmplitude, shake.m_pitchFrequency, &sarn::setRotateXDeg<float>);
    rotate(shake.m_yawAmplitude, shake.m_yawFrequency, &sarn::setRotateYDeg<float>);
    rotate(shake.m_rollAmplitude, shake.m_rollFrequency, &sarn::setRotateZDeg<float>);
    if (shake.m_leftRightAmplitude != 0)
        matrix[3].x += wave(shake.m_leftRightAmplitude, shake.m_leftRightFrequency);
    if (shake.m_upDownAmplitude != 0)
        matrix[3].y += wave(shake.m_upDownAmplitude, shake.m_upDownFrequency);
    if (shake.m_inOutAmplitude != 0)
        matrix[3].z += wave(shake.m_inOutAmplitude, shake.m_inOutFrequency);
    return true;
}

// Changes the shared state itself, so every instance playing that state is affected.
void AnimationStateMachineInstance::changeAnimationSpeed(float delta0, float delta1)
{
    if (AnimationState* state = currentState())
        state->changeAnimationSpeed(delta0, delta1);
}

} // namespace kelv::anim
