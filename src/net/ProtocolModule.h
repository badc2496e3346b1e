#pragma once
// The module of the protocol project: registers the network server's class.
#include "base/Component.h"
#include "base/IModule.h"

namespace kelv::sarn::io {

class ProtocolModule : public Component<Bases<IModule>, Answers<Itf<IClassServer, IID_IClassServer>, Itf<IModule, IID_IModule>>> {
public:
    // One class: the network server, "kelv.sarn.io.NetServer.Standard".
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override { return true; }
    bool close() override { return true; }
};

} // namespace kelv::sarn::io
