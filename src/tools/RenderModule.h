#pragma once
// The two render modules: the first registers the render side's console
// commands (none in the server), the second its classes: the render view and
// the memory vertex and index blocks.
#include <list>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::rend {

class Module : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>&) override {}
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;

private:
    std::list<ConsoleObject*> m_consoleObjects;
};

class MiscModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override { return true; }
    bool close() override { return true; }
};

} // namespace kelv::sarn::rend
