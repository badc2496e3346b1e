#pragma once
// The effects module: the effect template classes and the decal manager by
// class id, the template type names scripts create them by, the pools of the
// effect objects and the commands that configure them.
#include <list>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::world {

class ObjTemplFxModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>& list) override;
    bool init() override;
    bool close() override;
};

// Kept for the process: descriptors outlive the module.
std::list<ConsoleObject*>& fxModuleCommands();

} // namespace kelv::sarn::world
