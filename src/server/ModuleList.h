#pragma once
// The engine's modules in start-up order. Each subsystem's module joins the
// list here; the order is the order of registration and init, and shutdown
// closes them in reverse.
#include <string>
#include <vector>

#include "base/IModule.h"

namespace kelv::vh {

struct ModuleEntry {
    std::string name;
    sarn::IModule* module; // the construction reference, released by its owner
};

// A new instance of every module, each with a reference count of 1.
std::vector<ModuleEntry> createModules();

} // namespace kelv::vh
