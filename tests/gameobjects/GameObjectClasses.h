/*
 * Hands the game-object module to the shared helper that registers module classes for tests.
 */
#pragma once
#include "gameobjects/ObjTemplVHModule.h"
#include "support/ModuleClasses.h"

namespace vhtest::gameobjects {

inline void registerGameObjectClasses()
{
    registerModuleClassesOnce<kelv::vh::gameobjects::ObjTemplVHModule>();
}

} // namespace vhtest::gameobjects
