#pragma once
// The module of the engine's I/O project: the control map, null device,
// null resource and null cache classes, and the I/O singletons (the file
// manager, the file-change watcher, the resource and cache managers, the
// multi-streamer, the input device and control map managers), which the
// class registry creates into their globals.
#include <list>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::io {

class Module : public kelv::sarn::ModuleComponent {
public:
    void getClassList(std::vector<kelv::sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<kelv::sarn::SingletonRegInfo>& list) override;
    // Registers the module's commands and restarts the exact clock.
    bool init() override;
    bool close() override;

private:
    std::list<kelv::sarn::ConsoleObject*> m_consoleObjects;
};

} // namespace kelv::sarn::io
