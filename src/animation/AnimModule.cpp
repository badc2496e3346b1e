/*
 * Starts and stops the animation code with its host: init registers the console commands, sets up
 * the skeleton memory and publishes the script constants. Closing runs in the reverse sense,
 * withdrawing the commands first and releasing the skeleton memory last.
 */
#include "animation/AnimModule.h"

#include "animation/AnimationCommands.h"
#include "animation/AnimationState.h"
#include "animation/AnimationStateMachine.h"
#include "animation/Skeleton.h"
#include "base/ConsoleObjects.h"
#include "console/ConsoleUtils.h"

namespace kelv::anim {

const AnimModule::Constant AnimModule::c_constants[13] = {
    {"c_True", 1},
    {"c_False", 0},
    {"c_AsmLooping", 1},
    {"c_AsmPlayOnce", 0},
    {"c_AsmHideWeapon", c_AsmHideWeapon},
    {"c_AsmLockFreeLook", c_AsmLockFreeLook},
    {"c_AsmIsSwimming", c_AsmIsSwimming},
    {"c_AsmIsClimbing", c_AsmIsClimbing},
    {"c_AsmIsCrouching", c_AsmIsCrouching},
    {"c_AsmIsLying", c_AsmIsLying},
    {"c_AsmPlayLooping", 1},
    {"c_AsmFaceState", c_AsmFaceState},
    {"c_AsmWeaponState", c_AsmWeaponState},
};

bool AnimModule::init()
{
    sarn::mainConsoleObjects.registerConsoleObjects(animationModuleCommands());
    Skeleton::initMemory();
    for (const Constant& constant : c_constants)
        sarn::io::addConstantHelper(constant.name, constant.value);
    return true;
}

bool AnimModule::close()
{
    // The commands reach the state machine through its active instance, so they are withdrawn
    // before the shutdown below.
    sarn::mainConsoleObjects.unregisterConsoleObjects(animationModuleCommands());
    // The machine goes with the module; instances are gone by now.
    AnimationStateMachine::shutdown();
    // Follows the machine's shutdown, so the skeleton memory is still there while the machine
    // goes.
    Skeleton::closeMemory();
    return true;
}

} // namespace kelv::anim
