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

} // namespace kelv::vh::gameobjects
