#pragma once
// The patch terrain module: the "PatchTerrain" geometry template class and
// the terrain commands.
#include "base/IModule.h"

namespace kelv::sarn::collision {

class PatchTerrainModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::collision
