#pragma once
// The module of the base object templates: the template manager class, the
// bundle, camera, entry point, rotational bundle, simple object, spawn point
// and free camera template classes, the type words scripts create them by,
// and the template commands of the groups Game, Sound and ObjectTemplate.
#include <list>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::world {

class ObjTemplBaseModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    // Registers the commands (once for the process) and the template type
    // words with the template manager.
    bool init() override;
    bool close() override;

    // The module's descriptors in registration order; they live as long as
    // the process.
    static std::list<ConsoleObject*>& commands();
};

} // namespace kelv::sarn::world
