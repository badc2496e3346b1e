#pragma once
// Registers the standard resource and cache manager classes.
#include <list>

#include "base/Component.h"
#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::io {

class ResourceModule
    : public Component<Bases<IModule>, Answers<Itf<IModule, IID_IModule>, Itf<IClassServer, IID_IClassServer>>> {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;

private:
    std::list<ConsoleObject*> m_consoleObjects; // the module has no commands
};

} // namespace kelv::sarn::io
