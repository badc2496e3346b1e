#pragma once
// The module of the vehicle parts: the engine, floating bundle, spring, wing
// and landing gear template classes, their type words, the engine type
// constants and the part templates' commands.
#include <list>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::physics {

class ObjTemplVehicleModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    // Registers the commands (once for the process), the engine type
    // constants and the type words with the template manager.
    bool init() override;
    bool close() override;

    // The module's descriptors in registration order; they live as long as
    // the process.
    static std::list<ConsoleObject*>& commands();
};

} // namespace kelv::sarn::physics
