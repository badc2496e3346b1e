#pragma once
// The geometry base module: the template manager, template and height map
// classes, creatable by id and by registration name ("GeometryTemplate.create
// <type>" looks up "kelv.sarn.geom.GeometryTemplate.<type>").
#include "base/IModule.h"

namespace kelv::sarn::geom {

class GeometryBaseModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    // Makes and releases the pools the geometry instances come from.
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::geom
