#pragma once
// The module of the network project: sets up the state-mask pool.
#include "base/Component.h"
#include "base/IModule.h"

namespace kelv::sarn::io {

class NetworkModule : public Component<Bases<IModule>, Answers<Itf<IClassServer, IID_IClassServer>, Itf<IModule, IID_IModule>>> {
public:
    void getClassList(std::vector<ClassRegInfo>&) override {}
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override { return true; }
};

} // namespace kelv::sarn::io
