#pragma once
// The animated bundle and active kit part template classes, their type words
// for "ObjectTemplate.create" and their template commands, for the game
// object module to register.
#include <vector>

#include "base/ConsoleCommandList.h"
#include "base/IModule.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

void animatedBundleClassList(std::vector<sarn::ClassRegInfo>& list);
void registerAnimatedBundleTypeWords(sarn::world::IObjectTemplateManager& templates);
// Group ObjectTemplate: the animated bundle template's commands, acting on
// the active template of that class or one derived from it, then the active
// kit part template's.
sarn::cmd::CommandList& animatedBundleCommands();

} // namespace kelv::vh::gameobjects
