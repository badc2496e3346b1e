/*
 * Builds the table of console commands that lets scripts assemble the animation state machine.
 * Each entry ties a name and a signature to a callable and to one of two targets: the active
 * machine, or the state that is active when the command runs. A script therefore selects a state
 * first, and the state commands after it fill in that state without naming it. The table is built
 * on the first request and the same objects are handed out from then on.
 */
#include "animation/AnimationCommands.h"

#include "animation/AnimationStateMachine.h"
#include "base/ConsoleCommandList.h"

namespace kelv::anim {

namespace {

using Machine = AnimationStateMachine;
using State = AnimationState;

// The command target below stores this function's address, not its result, so the table can be
// built before any machine exists.
AnimationStateMachine* machine()
{
    return AnimationStateMachine::getActiveAnimationStateMachine();
}

// Which state this gives depends on what the script selected last, so moving a state command past
// a setActiveState in a script makes it change a different state.
AnimationState* activeState()
{
    return AnimationStateMachine::getActiveAnimationState();
}

} // namespace

// AnimModule calls this once to register and once to unregister, and relies on getting the very
// same objects both times.
std::list<sarn::ConsoleObject*>& animationModuleCommands()
{
    using namespace sarn::cmd;
    // The lambda is called on the spot and its result kept in a function-local static, so the
    // commands are created once, on the first call, and later calls skip straight to the return.
    static CommandList* list = [] {
        const Target<Machine> theMachine{"animationStateMachine", &machine};
        // Commands bound to this target receive the state as their first argument, either as the
        // object of a member function or as the reference parameter of a lambda.
        const Target<State> state{"activeAnimationState", &activeState};
        // The quoted types give the result and then the parameters, and must agree with the
        // callable: addAnimation is declared with a string, a float and a bool, as its lambda
        // takes them. Lambdas stand where a field is set directly or where a result is dropped, as
        // with addAnimation's bool. Scripts must respect some order: removeXYZonAnimations acts
        // only on animations added after it, setAnimationInfo needs its slot filled already, and
        // addToLatestTransition changes the transition added last. The list is made with new and
        // never deleted here, so it lasts until the process ends.
        return new CommandList{
            group("AnimationStateMachine", sarn::fullAccess),
            method<"void">("init", Static, always, [] { AnimationStateMachine::init(); }),
            method<"void">("saveAnimationCache", Dynamic, theMachine, [](Machine& m) { m.saveCache(); }),
            method<"void", "std::string">("addSpeakConnectionSymbol", Dynamic, theMachine,
                                          &Machine::addSpeakConnectionSymbol),
            method<"void">("writeAnimationSpeedChanges", Dynamic, theMachine,
                           [](Machine& m) { m.writeAnimationSpeedChanges(); }),
            method<"void", "std::string">("createState", Dynamic, theMachine,
                                          [](Machine& m, const std::string& name) { m.createState(name); }),
            method<"void", "std::string", "std::string", "std::string", "float", "std::string", "float">(
                "copyState", Dynamic, theMachine, &Machine::copyState),
            method<"void", "std::string", "std::string">("copyState2", Dynamic, theMachine, &Machine::copyState2),
            method<"void", "std::string">("setActiveState", Dynamic, theMachine, &Machine::setActiveState),
            method<"void", "std::string">("saveAll", Dynamic, theMachine,
                                          [](Machine& m, const std::string& path) { m.saveAll(path); }),
            method<"void", "bool">("debugMode", Dynamic, theMachine, &Machine::setDebugMode),
            method<"void">("resetSkeleton", Dynamic, state, [](State& s) { s.m_resetSkeleton = true; }),
            method<"void", "std::string">("setAnimationGroup", Dynamic, state, &State::setAnimationGroup),
            method<"void", "std::string", "float", "bool">(
                "addAnimation", Dynamic, state,
                [](State& s, const std::string& path, float speed, bool looping) { s.addAnimation(path, speed, looping); }),
            method<"void", "bool", "bool", "bool">("removeXYZonAnimations", Dynamic, state,
                                                   &State::removeXYZonAnimations),
            method<"void", "int", "float", "float", "std::string">("addTransitionOne", Dynamic, state,
                                                                   &State::addTransitionOne),
            method<"void", "int", "float", "float">("addToLatestTransition", Dynamic, state,
                                                    &State::addToLatestTransition),
            method<"void", "std::string">("addTransitionWhenDone", Dynamic, state, &State::addTransitionWhenDone),
            method<"void", "int", "std::string">("setOtherState", Dynamic, state, &State::setOtherState),
            method<"void", "std::string">("returnToState", Dynamic, state, &State::returnToState),
            method<"void", "std::string">("addIdle", Dynamic, state, &State::addIdle),
            method<"void">("clearAllIdles", Dynamic, state, &State::clearAllIdles),
            method<"void", "float", "float", "float">("setSpeed", Dynamic, state, &State::setSpeed),
            method<"void", "std::string">("addRandomTransition", Dynamic, state, &State::addRandomTransition),
            method<"void", "float">("setMorphFactor", Dynamic, state, &State::setMorphFactor),
            method<"void", "int", "float", "bool">("setAnimationInfo", Dynamic, state, &State::setAnimationInfo),
            method<"void", "int">("setFlag", Dynamic, state, &State::setFlag),
            method<"void">("addTransitionItem", Dynamic, state, [](State& s) { s.m_transitionItem = true; }),
            method<"void", "bool">("setUseRandomStartTime", Dynamic, state,
                                   [](State& s, bool on) { s.m_useRandomStartTime = on; }),
            method<"void", "int">("setSoundTrigger", Dynamic, state, [](State& s, int t) { s.m_soundTrigger = t; }),
            method<"void", "int", "float", "float">("setCameraShakePitch", Dynamic, state,
                                                    &State::setCameraShakePitch),
            method<"void", "int", "float", "float">("setCameraShakeYaw", Dynamic, state, &State::setCameraShakeYaw),
            method<"void", "int", "float", "float">("setCameraShakeRoll", Dynamic, state, &State::setCameraShakeRoll),
            method<"void", "int", "float", "float">("setCameraShakeLeftRight", Dynamic, state,
                                                    &State::setCameraShakeLeftRight),
            method<"void", "int", "float", "float">("setCameraShakeUpDown", Dynamic, state,
                                                    &State::setCameraShakeUpDown),
            method<"void", "int", "float", "float">("setCameraShakeInOut", Dynamic, state,
                                                    &State::setCameraShakeInOut),
            method<"void", "int", "float">("setCameraShakeFadeIn", Dynamic, state, &State::setCameraShakeFadeIn),
            method<"void", "int", "float">("setCameraShakeFadeOut", Dynamic, state, &State::setCameraShakeFadeOut),
            method<"void", "int", "float">("setCameraShakeMinFactor", Dynamic, state,
                                           &State::setCameraShakeMinFactor),
            method<"void", "int", "float">("setCameraShakeTimeToShake", Dynamic, state,
                                           &State::setCameraShakeTimeToShake),
            method<"void">("list", Dynamic, theMachine, &Machine::list),
            method<"void", "std::string", "float">("set1pAnimationSpeed", Dynamic, theMachine,
                                                   &Machine::set1pAnimationSpeed),
            method<"void", "std::string", "float">("set3pAnimationSpeed", Dynamic, theMachine,
                                                   &Machine::set3pAnimationSpeed),
        };
    }();
    // The caller gets a reference to the list inside the static object, not a copy, so changes to
    // it persist.
    return list->list();
}

} // namespace kelv::anim
