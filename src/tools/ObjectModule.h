#pragma once
// The tool object module: the Object and ObjectTemplate commands of the
// object administration. It registers no class and no singleton.
#include <list>
#include <string>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::tool {

// The module's commands in table order, built once for the process.
std::list<ConsoleObject*>& objectModuleCommands();

class ObjectModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>&) override {}
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::tool
