#pragma once
// The material system module: the armour and material manager classes, the
// "MaterialManager" commands, and the armours' pool from its start to its
// close, so every object of a template with armour gets one.
#include <list>

#include "base/ConsoleObject.h"
#include "base/IModule.h"
#include "rules/Armor.h"

namespace kelv::vh::rules {

// The module's commands in table order, built once for the process.
std::list<sarn::ConsoleObject*>& materialModuleCommands();

class VHMaterialSystemModule : public sarn::ModuleComponent {
public:
    void getClassList(std::vector<sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<sarn::SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;

private:
    ArmorPool m_armorPool;
};

} // namespace kelv::vh::rules
