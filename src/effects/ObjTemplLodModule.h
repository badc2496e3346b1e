#pragma once
// The level-of-detail module: the template classes of level-of-detail
// objects and of the four selector kinds, the selector template manager as a
// singleton, the selector pool and the commands that configure them.
#include "base/IModule.h"

namespace kelv::sarn::world {

class ObjTemplLodModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>& list) override;
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::world
