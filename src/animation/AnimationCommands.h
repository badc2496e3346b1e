#pragma once
// The console commands through which the animation scripts build the state
// machine, in registration order.
#include <list>

#include "base/ConsoleObject.h"

namespace kelv::anim {

std::list<sarn::ConsoleObject*>& animationModuleCommands();

} // namespace kelv::anim
