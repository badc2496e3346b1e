#pragma once
// The object module: registers the object classes, the object manager and
// the cullers, and owns the object memory pools.
#include "base/IModule.h"

namespace kelv::sarn::world {

class ObjectModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::world
