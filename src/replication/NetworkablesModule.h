#pragma once
// The networkables module: registers the networkable classes and the
// networkable-info manager, makes the networkable pools and registers the
// console commands that set the prediction mode and configure infos.
#include <list>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::world {

class ObjTemplNetworkModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    // The info manager's singleton is declared by the I/O module.
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;

    static std::list<ConsoleObject*>& commandList();
};

// The spring networkable's process-wide switch, set by script: whether a
// received first update places the spring part.
inline bool g_springNetworkableUseSpringFix = true;

} // namespace kelv::sarn::world
