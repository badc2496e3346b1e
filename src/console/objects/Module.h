#pragma once
// The console object model's module: registers the display name of the
// standard string type.
#include "base/Component.h"
#include "base/IModule.h"

namespace kelv::sarn::console {

class Module : public Component<Bases<IModule>, Answers<Itf<IModule, IID_IModule>, Itf<IClassServer, IID_IClassServer>>> {
public:
    void getClassList(std::vector<ClassRegInfo>&) override {}
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override { return true; }
};

} // namespace kelv::sarn::console
