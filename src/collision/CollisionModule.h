#pragma once
// Registers the collision mesh classes that mesh files name by class id.
#include "base/IModule.h"

namespace kelv::sarn::collision {

class CollisionModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override { return true; }
    bool close() override { return true; }
};

} // namespace kelv::sarn::collision
