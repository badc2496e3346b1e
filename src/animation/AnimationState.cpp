/*
 * Holds what scripts configure for one animation state and decides which state follows it. Targets
 * are stored by name and turned into indices on first use, so a script may refer to states it
 * creates later. The input overload of checkTransitions picks a successor from player input, with
 * the return state or an idle as fallback, while update handles successors that depend on the
 * animation's progress. Both return state indices, and c_stateUnresolved from update means that
 * nothing changes.
 */
#include "animation/AnimationState.h"

#include <cmath>
#include <cstdlib>

#include "animation/AnimationManager.h"
#include "animation/AnimationStateMachine.h"
#include "animation/BoneAnimation.h"
#include "base/Debug.h"
#include "base/StringUtil.h"

namespace kelv::anim {

using sarn::Debug;

// Refuses NaN and infinity for every setting; with positive set, 0 and below as well. Plain speeds
// may therefore be zero or negative.
bool acceptedSetting(float value, bool positive, const char* command)
{
    if (std::isfinite(value) && (!positive || value > 0))
        return true;
    Debug(sarn::c_DTWarning) << "AnimationStateMachine." << command << " refused " << value
                             << (positive ? ": a rate must be finite and above 0" : ": a speed must be finite");
    return false;
}

AnimationState::AnimationState(AnimationStateMachine& machine, const std::string& name, std::int32_t index)
    : m_machine(machine), m_index(index), m_name(name)
{
}

// The pose name is recognised before any search. A failed search becomes c_stateNone rather than
// c_stateUnresolved, so it is not repeated on each query.
std::int32_t AnimationState::lookUp(const std::string& name) const
{
    if (name == c_poseName)
        return c_statePose;
    const std::int32_t index = m_machine.findState(name);
    return index < 0 ? c_stateNone : index;
}

void AnimationState::setAnimationGroup(const std::string& name)
{
    // The stored number is the count of animations so far, which is the slot the next one will
    // take. emplace keeps the first entry when a name is repeated.
    m_animationGroups.emplace(name, static_cast<int>(m_animations.size()));
}

bool AnimationState::addAnimation(const std::string& path, float speed, bool looping)
{
    // Two slots are all a state has; further animations are ignored and still reported as success.
    if (m_animations.size() >= 2)
        return true;
    if (!acceptedSetting(speed, false, "addAnimation"))
        return false;
    LoadedAnimationInfo* record = m_machine.getAnimation(path);
    if (!record)
        return false;
    // Changes the record's animation itself, not a copy, and uses the flags as they stand now, so
    // removeXYZonAnimations must be called beforehand.
    if ((m_removeX || m_removeY || m_removeZ) && record->m_animation)
        record->m_animation->removeAxisMovement(m_removeX, m_removeY, m_removeZ);
    m_animations.push_back({record, speed, looping});
    // A first-person animation given alone takes slot 1; slot 0 stays empty.
    if (m_animations.size() == 1 && path.find("1p") != std::string::npos) {
        // Copying the vector's own first element is allowed even if push_back reallocates.
        // Afterwards slot 0 keeps the speed and looping flag but has no record, and since both
        // slots now count as taken, a later addAnimation is ignored.
        m_animations.push_back(m_animations.front());
        m_animations.front().m_animation = nullptr;
    }
    // The match is case-sensitive and only reports; the animation stays in slot 1.
    if (m_animations.size() == 2 && m_animations[1].m_animation &&
        m_animations[1].m_animation->m_path.find("/3P") != std::string::npos)
        Debug(faultType()) << "3P animation used on 1P animation group error. path:"
                           << m_animations[1].m_animation->m_path << " state:" << m_name;
    return true;
}

void AnimationState::setAnimationInfo(int slot, float speed, bool looping)
{
    // The slot is tested first, so a bad slot is ignored silently while a bad speed gives a
    // warning. Neither changes anything.
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_animations.size() ||
        !acceptedSetting(speed, false, "setAnimationInfo"))
        return;
    m_animations[static_cast<std::size_t>(slot)].m_speed = speed;
    m_animations[static_cast<std::size_t>(slot)].m_looping = looping;
}

void AnimationState::addTransitionTwo(int input0, float min0, float max0, int input1, float min1, float max1,
                                      const std::string& target)
{
    // -1 and 1 stand for "no bound" on the first condition, on both ends alike.
    const auto widen = [](float v) { return v == -1.0f ? -999999.0f : v == 1.0f ? 999999.0f : v; };
    TransitionInfo t;
    t.m_inputs[0] = input0;
    t.m_inputs[1] = input1;
    // Bounds of 0.1 and 1 become 0.1 and 999999, so an input of 1.5 still satisfies the condition.
    t.m_min0 = widen(min0);
    t.m_max0 = widen(max0);
    // The second condition is stored as given: here -1 and 1 are real limits.
    t.m_min1 = min1;
    t.m_max1 = max1;
    t.m_targetName = target;
    m_transitions.push_back(std::move(t));
}

void AnimationState::addToLatestTransition(int input, float min, float max)
{
    // Without an earlier transition there is nothing to extend. Otherwise any second condition
    // already set is replaced, and its bounds are not widened.
    if (m_transitions.empty())
        return;
    TransitionInfo& t = m_transitions.back();
    t.m_inputs[1] = input;
    t.m_min1 = min;
    t.m_max1 = max;
}

void AnimationState::addTransitionWhenDone(const std::string& target)
{
    // Marks the index as stale so that update looks the new name up, even if an earlier target was
    // already resolved.
    m_whenDoneState = c_stateUnresolved;
    m_whenDoneName = target;
}

void AnimationState::addRandomTransition(const std::string& name)
{
    // Names and indices are parallel vectors: entry n of one belongs to entry n of the other, so
    // both must grow together.
    m_randomTransitionNames.push_back(name);
    m_randomTransitionStates.push_back(c_stateUnresolved);
}

void AnimationState::setOtherState(int slot, const std::string& name)
{
    if (slot != 0 && slot != 1)
        return;
    m_otherStateNames[slot] = name;
    m_otherStates[slot] = c_stateUnresolved;
}

std::int32_t AnimationState::getOtherState(int slot)
{
    if (slot != 0 && slot != 1)
        return c_stateUnresolved;
    // The lookup runs once per assigned name; setOtherState resets the slot to make it run again.
    if (m_otherStates[slot] == c_stateUnresolved) {
        const std::int32_t index = m_machine.findState(m_otherStateNames[slot]);
        m_otherStates[slot] = index < 0 ? c_stateNone : index;
    }
    return m_otherStates[slot];
}

void AnimationState::setMorphFactor(float rate)
{
    if (acceptedSetting(rate, true, "setMorphFactor"))
        m_morphFactor = rate;
}

void AnimationState::setSpeed(float forward, float turn, float strafe)
{
    // All three are checked before any is stored, so one bad value leaves the previous set intact.
    if (!acceptedSetting(forward, false, "setSpeed") || !acceptedSetting(turn, false, "setSpeed") ||
        !acceptedSetting(strafe, false, "setSpeed"))
        return;
    m_speeds[0] = forward;
    m_speeds[1] = turn;
    m_speeds[2] = strafe;
}

void AnimationState::removeXYZonAnimations(bool x, bool y, bool z)
{
    m_removeX = x;
    m_removeY = y;
    m_removeZ = z;
}

CameraShakeInfo* AnimationState::shakePhase(int phase)
{
    // Only phases 0 and 1 exist; for others the setters receive null and do nothing.
    return phase == 0 || phase == 1 ? &m_cameraShakes[phase] : nullptr;
}

namespace {

// The member pointers say which amplitude and frequency to write, so one body serves all six
// directions. Setting either pair also switches the phase's shake on.
void setShake(CameraShakeInfo* info, float CameraShakeInfo::*amplitude, float CameraShakeInfo::*frequency,
              float a, float f)
{
    if (!info)
        return;
    info->*amplitude = a;
    info->*frequency = f;
    info->m_enabled = true;
}

void setShake(CameraShakeInfo* info, float CameraShakeInfo::*value, float v)
{
    if (!info)
        return;
    info->*value = v;
    info->m_enabled = true;
}

} // namespace

void AnimationState::setCameraShakePitch(int phase, float amplitude, float frequency)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_pitchAmplitude, &CameraShakeInfo::m_pitchFrequency, amplitude,
             frequency);
}
void AnimationState::setCameraShakeYaw(int phase, float amplitude, float frequency)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_yawAmplitude, &CameraShakeInfo::m_yawFrequency, amplitude,
             frequency);
}
void AnimationState::setCameraShakeRoll(int phase, float amplitude, float frequency)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_rollAmplitude, &CameraShakeInfo::m_rollFrequency, amplitude,
             frequency);
}
void AnimationState::setCameraShakeUpDown(int phase, float amplitude, float frequency)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_upDownAmplitude, &CameraShakeInfo::m_upDownFrequency,
             amplitude, frequency);
}
void AnimationState::setCameraShakeLeftRight(int phase, float amplitude, float frequency)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_leftRightAmplitude, &CameraShakeInfo::m_leftRightFrequency,
             amplitude, frequency);
}
void AnimationState::setCameraShakeInOut(int phase, float amplitude, float frequency)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_inOutAmplitude, &CameraShakeInfo::m_inOutFrequency, amplitude,
             frequency);
}
void AnimationState::setCameraShakeFadeIn(int phase, float rate)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_fadeIn, rate);
}
void AnimationState::setCameraShakeFadeOut(int phase, float rate)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_fadeOut, rate);
}
void AnimationState::setCameraShakeMinFactor(int phase, float factor)
{
    setShake(shakePhase(phase), &CameraShakeInfo::m_minFactor, factor);
}
void AnimationState::setCameraShakeTimeToShake(int phase, float seconds)
{
    // Writes the duration directly, without switching the shake on as the other setters do.
    if (CameraShakeInfo* info = shakePhase(phase))
        info->m_timeToShake = seconds;
}

// Name, index and animations are not copied, so they remain this state's own.
void AnimationState::copyStateData(const AnimationState& source)
{
    m_removeX = source.m_removeX;
    m_removeY = source.m_removeY;
    m_removeZ = source.m_removeZ;
    m_transitionItem = source.m_transitionItem;
    m_useRandomStartTime = source.m_useRandomStartTime;
    m_randomTransitionNames = source.m_randomTransitionNames;
    m_randomTransitionStates = source.m_randomTransitionStates;
    m_flags = source.m_flags;
    m_morphFactor = source.m_morphFactor;
    m_returnState = source.m_returnState;
    m_returnToState = source.m_returnToState;
    m_cameraShakes[0] = source.m_cameraShakes[0];
    m_cameraShakes[1] = source.m_cameraShakes[1];
    m_whenDoneState = source.m_whenDoneState;
    m_whenDoneName = source.m_whenDoneName;
    for (int i = 0; i < 3; ++i)
        m_speeds[i] = source.m_speeds[i];
    m_idles = source.m_idles;
    m_transitions = source.m_transitions;
    m_animationGroups = source.m_animationGroups;
    for (int i = 0; i < 2; ++i) {
        m_otherStateNames[i] = source.m_otherStateNames[i];
        m_otherStates[i] = source.m_otherStates[i];
    }
}

void AnimationState::changeAnimationSpeed(float delta0, float delta1)
{
    // Set even when the state has no animations. The deltas are added, not multiplied: a speed of
    // 1 with a delta of 0.25 becomes 1.25.
    m_speedChanged = true;
    if (m_animations.size() > 0)
        m_animations[0].m_speed += delta0;
    if (m_animations.size() > 1)
        m_animations[1].m_speed += delta1;
}

std::int32_t AnimationState::update(float time, const std::string& suffix)
{
    if (m_whenDoneState == c_stateUnresolved)
        m_whenDoneState = lookUp(m_whenDoneName);
    // With no usable when-done state, the item transition and then the random ones are tried, and
    // neither looks at time.
    if (m_whenDoneState < 0) {
        if (m_transitionItem) {
            // The successor's name is built from this state's: "Use" with suffix "Knife" looks for
            // "UseKnife".
            const std::int32_t index = m_machine.findState(m_name + suffix);
            return index < 0 ? c_stateNone : index;
        }
        if (!m_randomTransitionNames.empty()) {
            const std::size_t pick = static_cast<std::size_t>(std::rand()) % m_randomTransitionNames.size();
            // A reference, so the index found is kept for the next time this entry is drawn.
            // Entries not yet drawn stay unresolved.
            std::int32_t& state = m_randomTransitionStates[pick];
            if (state == c_stateUnresolved)
                state = m_machine.findState(m_randomTransitionNames[pick]);
            return state;
        }
        return c_stateUnresolved;
    }
    // Progress counts as finished only outside 0 to 1: 1.02 and -0.01 lead on, exactly 1 does not.
    return time > 1.0f || time < 0.0f ? m_whenDoneState : c_stateUnresolved;
}

std::int32_t AnimationState::checkTransitions(float idleTimer)
{
    // Runs on the first query, when the script has had time to create the other states. Returning
    // to its own index means staying in this state.
    if (m_returnState == c_stateUnresolved) {
        if (!m_transitionItem && !m_returnToState.empty()) {
            m_returnState = lookUp(m_returnToState);
            if (m_returnState == c_stateNone)
                Debug(faultType()) << "return to " << m_returnToState << " not found";
        } else {
            m_returnState = m_index;
        }
        for (auto it = m_idles.begin(); it != m_idles.end();) {
            it->m_state = m_machine.findState(it->m_name);
            // Unknown idles are dropped, so the random pick below cannot draw one. erase yields
            // the following element, hence no step after it.
            it = it->m_state < 0 ? m_idles.erase(it) : it + 1;
        }
    }
    // An idle is chosen only once the timer is below 0 and the state would otherwise stay where it
    // is.
    if (idleTimer < 0 && m_returnState == m_index && !m_idles.empty())
        return m_idles[static_cast<std::size_t>(std::rand()) % m_idles.size()].m_state;
    return m_returnState;
}

namespace {

float inputValue(const sarn::io::PlayerInput& input, int n)
{
    // Keeps n inside the values array. Invalid and unmapped inputs both read 0, so a range such as
    // 0 to 0.5 holds for them.
    if (n < 0 || n > 54)
        return 0.0f;
    const auto index = static_cast<sarn::io::PlayerInputMap>(n);
    return input.isInputMapped(index) ? input.values[n] : 0.0f;
}

bool holds(float value, float min, float max)
{
    // Both ends are included, and a NaN input fails.
    return min <= value && value <= max;
}

} // namespace

std::int32_t AnimationState::checkTransitions(const sarn::io::PlayerInput& input, float& speed0, float& speed1,
                                              float& speed2, float idleTimer)
{
    speed0 = m_speeds[0];
    speed1 = m_speeds[1];
    speed2 = m_speeds[2];
    // Evaluated before the transitions, so the return state and idles get resolved even when a
    // transition wins. The speeds above are likewise written whatever the outcome.
    const std::int32_t fallback = checkTransitions(idleTimer);
    for (TransitionInfo& t : m_transitions) {
        if (t.m_targetState == c_stateNone)
            continue;
        if (t.m_targetState == c_stateUnresolved) {
            const std::int32_t index = m_machine.findState(t.m_targetName);
            t.m_targetState = index < 0 ? c_stateNone : index;
            // The name is gone after this; from here on only the index identifies the target.
            t.m_targetName.clear();
        }
        // A first input of -1 turns the whole transition off, whereas -1 as the second input only
        // means there is no second condition.
        if (t.m_inputs[0] == -1)
            continue;
        if (!holds(inputValue(input, t.m_inputs[0]), t.m_min0, t.m_max0))
            continue;
        if (t.m_inputs[1] != -1 && !holds(inputValue(input, t.m_inputs[1]), t.m_min1, t.m_max1))
            continue;
        // The first match wins, so the order in which scripts add transitions is their priority.
        return t.m_targetState;
    }
    return fallback;
}

bool AnimationState::hasInputTransition(int input) const
{
    for (const TransitionInfo& t : m_transitions)
        if (t.m_inputs[0] == input || (t.m_inputs[0] != -1 && t.m_inputs[1] == input))
            return true;
    return false;
}

} // namespace kelv::anim
