/*
 * Keeps the shared table of animation states and carries out the script commands that build, copy
 * and tune them. States are appended to a vector and found by name through a map; the position in
 * the vector is the index other code stores, so a state must keep its place once something refers
 * to it. Creating a state makes it the active one, which the copy commands take as their source.
 * Speeds set here can be written back out as script lines, split by kind of state.
 */
#include "animation/AnimationStateMachine.h"

#include <cstdio>

#include "animation/AnimationStateMachineInstance.h"
#include "base/Debug.h"
#include "base/StringUtil.h"
#include "console/Console.h"
#include "io/InstallationPath.h"

namespace kelv::anim {

using sarn::Debug;

namespace {

AnimationStateMachine* s_active = nullptr;

void setActive(AnimationStateMachine* machine)
{
    s_active = machine;
    activeAnimationStateMachine = machine;
}

} // namespace

bool replaceSubString(std::string& text, const std::string& find, const std::string& replacement)
{
    if (text.empty() || find.empty() || replacement.empty() || find == replacement)
        return false;
    bool replaced = false;
    // The search resumes after the inserted text, so a replacement containing the searched text
    // cannot loop: "a" to "aa" in "ba" gives "baa", and the next search starts at 3.
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at)) {
        text.replace(at, find.size(), replacement);
        at += replacement.size();
        replaced = true;
    }
    return replaced;
}

AnimationStateMachine::AnimationStateMachine()
{
    for (std::int32_t& s : m_speakConnections)
        s = -1;
}

AnimationStateMachine::~AnimationStateMachine() = default;

bool AnimationStateMachine::init()
{
    if (AnimationStateMachineInstance::liveInstances() > 0) {
        Debug(sarn::c_DTWarning) << "AnimationStateMachine.init refused: " << AnimationStateMachineInstance::liveInstances()
                                 << " animation instances still play the machine";
        return false;
    }
    shutdown();
    setActive(new AnimationStateMachine);
    return true;
}

void AnimationStateMachine::shutdown()
{
    AnimationStateMachine* old = s_active;
    // The pointers are cleared before the delete, so nothing run by the destructor can reach the
    // dying machine through them.
    setActive(nullptr);
    delete old;
}

AnimationStateMachine* AnimationStateMachine::getActiveAnimationStateMachine()
{
    return s_active;
}

AnimationState* AnimationStateMachine::getActiveAnimationState()
{
    return s_active ? s_active->getActiveState() : nullptr;
}

AnimationState* AnimationStateMachine::createState(const std::string& name)
{
    if (findState(name) >= 0) {
        Debug(faultType()) << "createState. State already exists:" << name;
        // Met after loading, the operation is refused; the scripts keep
        // configuring the state that was active.
        if (faultType() != sarn::c_DTError)
            return nullptr;
    }
    const auto index = static_cast<std::int32_t>(m_states.size());
    // When a duplicate is let through under c_DTError, emplace leaves the existing entry alone:
    // the name keeps leading to the earlier state, while the new one becomes active and has its
    // own index.
    m_stateIndexes.emplace(name, index);
    m_states.push_back(std::make_unique<AnimationState>(*this, name, index));
    m_activeState = m_states.back().get();
    return m_activeState;
}

std::int32_t AnimationStateMachine::findState(const std::string& name, bool) const
{
    const auto it = m_stateIndexes.find(name);
    return it == m_stateIndexes.end() ? -1 : it->second;
}

AnimationState* AnimationStateMachine::getState(std::int32_t index) const
{
    return index < 0 || static_cast<std::size_t>(index) >= m_states.size() ? nullptr : m_states[static_cast<std::size_t>(index)].get();
}

AnimationState* AnimationStateMachine::getActiveState() const
{
    return m_states.empty() ? nullptr : m_activeState;
}

// Compares names exactly, unlike findState, which goes by the map's own ordering. Without a match
// the former active state stays, and the fault is reported only if the console has a working path.
void AnimationStateMachine::setActiveState(const std::string& name)
{
    for (const auto& state : m_states)
        if (state->getName() == name) {
            m_activeState = state.get();
            return;
        }
    const std::string path = sarn::io::mainConsole ? sarn::io::mainConsole->getWorkingPath() : std::string();
    if (!path.empty())
        Debug(faultType()) << path << " state not found: " << name;
}

void AnimationStateMachine::addSpeakConnectionSymbol(const std::string& symbol)
{
    const auto byte = static_cast<unsigned char>(symbol.empty() ? 0 : symbol[0]);
    if (byte >= 128) {
        Debug(faultType()) << "addSpeakConnectionSymbol not found:" << symbol;
        return;
    }
    if (m_states.empty()) {
        Debug(faultType()) << "addSpeakConnectionSymbol no active state for symbol:" << symbol;
        return;
    }
    // The symbol goes to the newest state, whichever one is active: with five states the stored
    // index is 4.
    m_speakConnections[byte] = static_cast<std::int32_t>(m_states.size()) - 1;
}

std::int32_t AnimationStateMachine::getSpeakConnectionState(int symbol) const
{
    // An unconnected symbol in range yields -1, but one outside 0 to 255 yields 0.
    return symbol >= 0 && symbol < 256 ? m_speakConnections[symbol] : 0;
}

// Derives a new state from the active one by swapping oldToken for newToken in its name and in the
// state names it refers to, so that a group of states copied one by one can refer to its own
// members. Nothing happens if the name lacks the token or the new name is taken.
void AnimationStateMachine::copyState(const std::string& newToken, const std::string& oldToken,
                                      const std::string& token3p, float speed3p, const std::string& token1p,
                                      float speed1p)
{
    AnimationState* source = getActiveState();
    if (oldToken == newToken || !source)
        return;
    std::string name = source->getName();
    if (!replaceSubString(name, oldToken, newToken) || findState(name) >= 0)
        return;
    AnimationState* copy = createState(name);
    if (!copy)
        return;
    copy->copyStateData(*source);
    for (AnimationState::TransitionInfo& t : copy->m_transitions)
        replaceSubString(t.m_targetName, oldToken, newToken);
    for (CompoundStateInfo& idle : copy->m_idles)
        replaceSubString(idle.m_name, oldToken, newToken);
    replaceSubString(copy->m_returnToState, oldToken, newToken);
    replaceSubString(copy->m_whenDoneName, oldToken, newToken);
    replaceSubString(copy->m_otherStateNames[0], oldToken, newToken);
    replaceSubString(copy->m_otherStateNames[1], oldToken, newToken);

    // Slot 0 normally takes the third-person token and speed. In a source with a single animation
    // it takes token1p and speed1p instead, unless the new name starts with ub_ in any letter
    // case. Slot 1 is first person either way.
    const bool oneAnimation = source->m_animations.size() == 1;
    const bool upperBody = name.size() >= 3 && sarn::compareIgnoreCase(name, "ub_", 3) == 0;
    for (std::size_t slot = 0; slot < 2 && slot < source->m_animations.size(); ++slot) {
        const AnimationState::AnimationInfo& from = source->m_animations[slot];
        const bool thirdPerson = slot == 0 && !(oneAnimation && !upperBody);
        std::string path = from.m_animation ? from.m_animation->m_path : std::string();
        replaceSubString(path, oldToken, thirdPerson ? token3p : token1p);
        copy->addAnimation(path, thirdPerson ? speed3p : speed1p, from.m_looping);
    }
    // If no animation could be added although the source has some, the copy is withdrawn.
    // createState put it last, so pop_back removes exactly that state and no other index shifts.
    if (copy->m_animations.empty() && !source->m_animations.empty()) {
        m_stateIndexes.erase(name);
        m_states.pop_back();
    }
    // createState made the copy active. Restoring the source lets the next copy command start from
    // the same state and leaves no pointer to a copy just withdrawn.
    m_activeState = source;
}

void AnimationStateMachine::copyState2(const std::string& newToken, const std::string& oldToken)
{
    const AnimationState* source = getActiveState();
    if (!source)
        return;
    const auto speed = [&](std::size_t slot) {
        return slot < source->m_animations.size() ? source->m_animations[slot].m_speed : 0.0f;
    };
    copyState(newToken, oldToken, newToken, speed(0), newToken, speed(1));
}

bool AnimationStateMachine::saveAll(const std::string& path)
{
    // The machine keeps no script of its own: the file is left empty.
    return sarn::io::writeScriptFile(path, "AnimationStateMachine.saveAll", "");
}

void AnimationStateMachine::setAnimationSpeed(const std::string& name, float speed3p, float speed1p)
{
    AnimationState* state = getState(findState(name));
    // Both speeds are checked before either is stored, so one bad value leaves the state
    // untouched. c_keepSpeed skips the check as well as the assignment.
    if (!state || (speed3p != c_keepSpeed && !acceptedSetting(speed3p, false, "set3pAnimationSpeed")) ||
        (speed1p != c_keepSpeed && !acceptedSetting(speed1p, false, "set1pAnimationSpeed")))
        return;
    state->m_speedChanged = true;
    if (state->m_animations.size() > 0 && speed3p != c_keepSpeed)
        state->m_animations[0].m_speed = speed3p;
    if (state->m_animations.size() > 1 && speed1p != c_keepSpeed)
        state->m_animations[1].m_speed = speed1p;
}

std::string AnimationStateMachine::animationSpeedScript(const std::string& path)
{
    enum Kind { FirstPerson, ThirdPerson, Misc };
    const Kind kind = path == "Animations/MiscAnimationsTweaking.con" ? Misc
                      : path == "Animations/3pAnimationsTweaking.con" ? ThirdPerson
                                                                      : FirstPerson;
    std::string text;
    const auto line = [&text](const char* command, const std::string& name, float speed) {
        // Even the largest float prints as 39 digits plus sign and decimals, so 64 bytes suffice.
        // Two decimals turn 0.333 into 0.33.
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", static_cast<double>(speed));
        text += std::string("AnimationStateMachine.") + command + " " + name + " " + number + "\n";
    };
    for (const auto& state : m_states) {
        if (state->m_animations.empty())
            continue;
        const std::string& name = state->getName();
        // Letter case matters here. Lb_ or Ub_ anywhere in the name sends the state to the
        // third-person script; the other states with animations go to the Misc one.
        const bool bodyPart = name.find("Lb_") != std::string::npos || name.find("Ub_") != std::string::npos;
        if (kind == FirstPerson) {
            if (state->m_animations.size() == 2)
                line("set1pAnimationSpeed", name, state->m_animations[1].m_speed);
            state->m_speedChanged = false;
        } else if ((kind == Misc) != bodyPart) {
            line("set3pAnimationSpeed", name, state->m_animations[0].m_speed);
            state->m_speedChanged = false;
        }
    }
    return text;
}

bool AnimationStateMachine::writeAnimationSpeedChanges(const std::string& path)
{
    return sarn::io::writeScriptFile(path, "AnimationStateMachine.writeAnimationSpeedChanges",
                                     animationSpeedScript(path));
}

void AnimationStateMachine::writeAnimationSpeedChanges()
{
    writeAnimationSpeedChanges("Animations/1pAnimationsTweaking.con");
    writeAnimationSpeedChanges("Animations/3pAnimationsTweaking.con");
    writeAnimationSpeedChanges("Animations/MiscAnimationsTweaking.con");
}

} // namespace kelv::anim
