#pragma once
// The one animation state machine of the process: the states the level's
// animation scripts build, by index and by name, and the store of their
// animations. Objects play it through their own instances.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationManager.h"
#include "animation/AnimationState.h"
#include "animation/IAnimationStateMachine.h"
#include "base/NoCaseStringCompare.h"

namespace kelv::anim {

// Replaces every occurrence, never searching a replacement again; false when
// nothing was replaced or an argument is empty or find equals replacement.
bool replaceSubString(std::string& text, const std::string& find, const std::string& replacement);

class AnimationStateMachine : public AnimationManager, public IAnimationStateMachine {
public:
    AnimationStateMachine();
    ~AnimationStateMachine() override;

    // Deletes the active machine and makes an empty one; refused with a
    // Warning while any instance exists, since instances hold its indexes.
    static bool init();
    // Deletes the active machine (at shutdown and between tests).
    static void shutdown();
    static AnimationStateMachine* getActiveAnimationStateMachine();
    static AnimationState* getActiveAnimationState();

    int getNumberOfStates() const override { return static_cast<int>(m_states.size()); }

    AnimationState* createState(const std::string& name);
    std::int32_t findState(const std::string& name, bool flag = false) const;
    AnimationState* getState(std::int32_t index) const;
    AnimationState* getActiveState() const;
    void setActiveState(const std::string& name);
    void addSpeakConnectionSymbol(const std::string& symbol);
    std::int32_t getSpeakConnectionState(int symbol) const;
    void copyState(const std::string& newToken, const std::string& oldToken, const std::string& token3p,
                   float speed3p, const std::string& token1p, float speed1p);
    void copyState2(const std::string& newToken, const std::string& oldToken);
    void list() {}
    bool saveAll(const std::string& path);
    void setDebugMode(bool on) { m_debugMode = on; }
    bool debugMode() const { return m_debugMode; }

    void setAnimationSpeed(const std::string& name, float speed3p, float speed1p);
    void set1pAnimationSpeed(const std::string& name, float speed) { setAnimationSpeed(name, c_keepSpeed, speed); }
    void set3pAnimationSpeed(const std::string& name, float speed) { setAnimationSpeed(name, speed, c_keepSpeed); }
    // The three tweak scripts, each the speeds of its kind of state.
    void writeAnimationSpeedChanges();
    bool writeAnimationSpeedChanges(const std::string& path);
    // The script text for one tweak path; clears the written states' change flags.
    std::string animationSpeedScript(const std::string& path);

    // A speed of this value leaves the slot's speed as it is.
    static constexpr float c_keepSpeed = 4711.0f;

private:
    bool m_debugMode = false;
    std::vector<std::unique_ptr<AnimationState>> m_states;
    std::int32_t m_speakConnections[256];
    std::map<std::string, std::int32_t, sarn::NoCaseStringCompare> m_stateIndexes;
    AnimationState* m_activeState = nullptr;
};

} // namespace kelv::anim
