#pragma once
// The player module: registers the player manager and the standard player
// classes, and enters the standard player class with the player manager.
#include "base/IModule.h"

namespace kelv::sarn::world {

class PlayerModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override { return true; }
};

} // namespace kelv::sarn::world
