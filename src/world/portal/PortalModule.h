#pragma once
// The portal module: registers the portal manager class and its singleton,
// and the Portal console commands.
#include "base/IModule.h"

namespace kelv::sarn::world {

class PortalModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>& list) override;
    bool init() override;
    bool close() override { return true; }
};

} // namespace kelv::sarn::world
