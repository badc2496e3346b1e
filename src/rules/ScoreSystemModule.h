#pragma once
// The score module: it registers the score manager's class and the
// "ScoreManager" commands, which set the points of each kind of event.
#include <list>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::vh::rules {

// The module's commands in table order, built once for the process.
std::list<sarn::ConsoleObject*>& scoreModuleCommands();

class ScoreSystemModule : public sarn::ModuleComponent {
public:
    void getClassList(std::vector<sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<sarn::SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override { return true; }
};

} // namespace kelv::vh::rules
