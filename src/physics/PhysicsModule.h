#pragma once
// The physics module: the pools of nodes and responses, the grip constants
// for scripts, and the classes behind the world module's physics singletons.
#include "base/IModule.h"
#include "physics/PhysicsComponentPools.h"

namespace kelv::sarn::physics {

class PhysicsModule : public ModuleComponent {
public:
    struct GripConstant {
        const char* name;
        u32 value;
    };
    static const GripConstant c_gripConstants[7];

    void getClassList(std::vector<ClassRegInfo>& list) override;
    // The physics singletons are the world module's.
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    // Makes the pools, then the grip constants; the templates draw their
    // components from here from then on.
    bool init() override;
    bool close() override;

private:
    PhysicsComponentPools m_pools;
};

} // namespace kelv::sarn::physics
