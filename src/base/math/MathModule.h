#pragma once
// The math module: contributes no classes; at start-up it gives the vector
// types their console display names.
#include "base/Component.h"
#include "base/IModule.h"

namespace kelv::sarn {

class MathModule
    : public Component<Bases<IModule>, Answers<Itf<IModule, IID_IModule>, Itf<IClassServer, IID_IClassServer>>> {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>& list) override;
    // Registers "vec2", "vec3" and "vec4"; always true.
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn
