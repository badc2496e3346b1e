#pragma once
// The spawn system module, the last of the program's modules: the spawn
// point template and the team spawn point manager by class id, the
// "SpawnPoint" template kind in place of the engine's, and the commands.
#include <list>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::vh::rules {

class VHSpawnSystemModule : public sarn::ModuleComponent {
public:
    void getClassList(std::vector<sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<sarn::SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override { return true; }

    // Kept for the process.
    static std::list<sarn::ConsoleObject*>& commands();
};

} // namespace kelv::vh::rules
