#pragma once
// The game-object module: the template classes of the game's own kinds of
// world object, the type words scripts create them by, and the module's
// command table. For now it carries the soldier and the firearm.
#include <list>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::vh::gameobjects {

class ObjTemplVHModule : public sarn::ModuleComponent {
public:
    void getClassList(std::vector<sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<sarn::SingletonRegInfo>&) override {}
    // Registers the commands (once for the process) and the type words.
    bool init() override;
    bool close() override;

    // The module's descriptors in registration order, kept for the process.
    static std::list<sarn::ConsoleObject*>& commands();
};

} // namespace kelv::vh::gameobjects
