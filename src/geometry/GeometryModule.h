#pragma once
// The geometry module: the null height map and null terrain classes, the
// template manager and height map singletons, and the template commands.
#include "base/IModule.h"

namespace kelv::sarn::geom {

class GeometryModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>& list) override;
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::geom
