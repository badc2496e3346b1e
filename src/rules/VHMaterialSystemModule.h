#pragma once
// The material system module: the armours' pool exists from its start to its
// close, so every object of a template with armour gets one.
#include "base/IModule.h"
#include "rules/Armor.h"

namespace kelv::vh::rules {

class VHMaterialSystemModule : public sarn::ModuleComponent {
public:
    void getClassList(std::vector<sarn::ClassRegInfo>&) override {}
    void getSingletonList(std::vector<sarn::SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;

private:
    ArmorPool m_armorPool;
};

} // namespace kelv::vh::rules
