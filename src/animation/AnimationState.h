#pragma once
// One state of the shared animation state machine: up to two animation slots
// (third person, first person) and the rules by which an object leaves it.
// Names are looked up on first use and their indexes kept in the records.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "io/Input.h"

namespace kelv::anim {

class AnimationStateMachine;
struct LoadedAnimationInfo;

// Special state indexes: stored "named, not yet looked up" / result "no
// change", "no such state", and the pose target the instance was reset to.
inline constexpr std::int32_t c_stateUnresolved = -1;
inline constexpr std::int32_t c_stateNone = -2;
inline constexpr std::int32_t c_statePose = 65535;
inline constexpr const char* c_poseName = "_POSE_";

// Flag bits of a state that owners read; the game scripts name them.
enum AsmFlag : std::uint32_t {
    c_AsmHideWeapon = 2,
    c_AsmLockFreeLook = 4,
    c_AsmIsSwimming = 8,
    c_AsmIsClimbing = 16,
    c_AsmIsCrouching = 32,
    c_AsmIsLying = 64,
};
// Slots of the other-state names.
inline constexpr int c_AsmFaceState = 0;
inline constexpr int c_AsmWeaponState = 1;

struct CameraShakeInfo {
    bool m_enabled = false;
    float m_timeToShake = 0;
    float m_pitchAmplitude = 0, m_pitchFrequency = 0;
    float m_yawAmplitude = 0, m_yawFrequency = 0;
    float m_rollAmplitude = 0, m_rollFrequency = 0;
    float m_upDownAmplitude = 0, m_upDownFrequency = 0;
    float m_leftRightAmplitude = 0, m_leftRightFrequency = 0;
    float m_inOutAmplitude = 0, m_inOutFrequency = 0;
    float m_fadeIn = 0;
    float m_fadeOut = 0;
    float m_minFactor = 0;
};

struct CompoundStateInfo {
    std::int32_t m_state = c_stateUnresolved;
    std::string m_name;
};

// A speed or rate from a script: false, after a Warning naming the command,
// when it is not finite (or, where it must be, not above 0).
bool acceptedSetting(float value, bool positive, const char* command);

class AnimationState {
public:
    struct AnimationInfo {
        LoadedAnimationInfo* m_animation = nullptr; // null in slot 0 of a first-person-only state
        float m_speed = 1.0f;
        bool m_looping = false;
    };

    struct TransitionInfo {
        std::int32_t m_inputs[2] = {-1, -1};
        float m_min0 = 0, m_max0 = 0, m_min1 = 0, m_max1 = 0;
        std::int32_t m_targetState = c_stateUnresolved;
        std::string m_targetName;
    };

    AnimationState(AnimationStateMachine& machine, const std::string& name, std::int32_t index);

    const std::string& getName() const { return m_name; }
    std::int32_t getIndex() const { return m_index; }

    void setAnimationGroup(const std::string& name);
    bool addAnimation(const std::string& path, float speed, bool looping);
    void setAnimationInfo(int slot, float speed, bool looping);
    void addTransitionTwo(int input0, float min0, float max0, int input1, float min1, float max1,
                          const std::string& target);
    void addTransitionOne(int input, float min, float max, const std::string& target)
    {
        addTransitionTwo(input, min, max, -1, 0, 0, target);
    }
    void addToLatestTransition(int input, float min, float max);
    void addTransitionWhenDone(const std::string& target);
    void returnToState(const std::string& name) { m_returnToState = name; }
    void addIdle(const std::string& name) { m_idles.push_back({c_stateUnresolved, name}); }
    void clearAllIdles() { m_idles.clear(); }
    void addRandomTransition(const std::string& name);
    void setOtherState(int slot, const std::string& name);
    std::int32_t getOtherState(int slot);
    void setSpeed(float forward, float turn, float strafe);
    void setFlag(int bits) { m_flags |= static_cast<std::uint32_t>(bits); }
    void setMorphFactor(float rate);
    void removeXYZonAnimations(bool x, bool y, bool z);

    void setCameraShakePitch(int phase, float amplitude, float frequency);
    void setCameraShakeYaw(int phase, float amplitude, float frequency);
    void setCameraShakeRoll(int phase, float amplitude, float frequency);
    void setCameraShakeUpDown(int phase, float amplitude, float frequency);
    void setCameraShakeLeftRight(int phase, float amplitude, float frequency);
    void setCameraShakeInOut(int phase, float amplitude, float frequency);
    void setCameraShakeFadeIn(int phase, float rate);
    void setCameraShakeFadeOut(int phase, float rate);
    void setCameraShakeMinFactor(int phase, float factor);
    void setCameraShakeTimeToShake(int phase, float seconds);

    void copyStateData(const AnimationState& source);
    void changeAnimationSpeed(float delta0, float delta1);

    // The automatic next state for the animation time (0 to 1 over the
    // animation); the suffix names an item state's successor.
    std::int32_t update(float time, const std::string& suffix);
    std::int32_t checkTransitions(float idleTimer);
    std::int32_t checkTransitions(const sarn::io::PlayerInput& input, float& speed0, float& speed1, float& speed2,
                                  float idleTimer);
    bool hasInputTransition(int input) const;

    std::int32_t m_soundTrigger = -1;
    bool m_resetSkeleton = false;
    bool m_speedChanged = false;
    bool m_removeX = false, m_removeY = false, m_removeZ = false;
    bool m_transitionItem = false;
    bool m_useRandomStartTime = false;
    std::vector<std::string> m_randomTransitionNames;
    std::vector<std::int32_t> m_randomTransitionStates;
    std::uint32_t m_flags = 0;
    float m_morphFactor = 5.0f;
    std::int32_t m_returnState = c_stateUnresolved;
    std::string m_returnToState;
    CameraShakeInfo m_cameraShakes[2];
    std::int32_t m_whenDoneState = c_stateNone;
    std::string m_whenDoneName;
    float m_speeds[3] = {1.0f, 1.0f, 1.0f};
    std::vector<CompoundStateInfo> m_idles;
    std::vector<TransitionInfo> m_transitions;
    std::vector<AnimationInfo> m_animations;
    std::map<std::string, int> m_animationGroups;
    std::string m_otherStateNames[2];
    std::int32_t m_otherStates[2] = {c_stateNone, c_stateNone};

private:
    CameraShakeInfo* shakePhase(int phase);
    std::int32_t lookUp(const std::string& name) const;

    AnimationStateMachine& m_machine;
    std::int32_t m_index;
    std::string m_name;
};

} // namespace kelv::anim
