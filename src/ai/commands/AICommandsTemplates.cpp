// Commands of the AI templates, their plug-ins and the weapon and kit templates.
#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/framework/AITemplateManager.h"
#include "gameobjects/commands/KitTypeCodec.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;

AITemplateManager* theTemplates() { return AITemplateManager::m_instance; }
AITemplatePlugInManager* thePlugIns() { return AITemplatePlugInManager::m_instance; }
WeaponTemplateManager* theWeapons() { return WeaponTemplateManager::m_instance; }
KitTemplateManager* theKits() { return KitTemplateManager::m_instance; }

const Target<AITemplateManager> templates{"AITemplateManager", &theTemplates};
const Target<AITemplatePlugInManager> plugIns{"AITemplatePlugInManager", &thePlugIns};
const Target<WeaponTemplateManager> weapons{"WeaponTemplateManager", &theWeapons};
const Target<KitTemplateManager> kits{"KitTemplateManager", &theKits};

} // namespace

std::vector<sarn::cmd::CommandRow> templateRows()
{
    using namespace sarn::cmd;
    return {
        group("AITemplate", sarn::fullAccess),
        method<"std::string", "std::string">("create", Dynamic, templates, &AITemplateManager::create),
        property<"std::string">("active", Dynamic, templates,
                                accessors(&AITemplateManager::getActive, &AITemplateManager::setActive)),
        method<"std::string", "std::string">("addPlugIn", Dynamic, templates, &AITemplateManager::addPlugIn),
        group("AITemplatePlugIn", sarn::fullAccess),
        method<"std::string", "std::string", "std::string">("create", Dynamic, plugIns,
                                                            &AITemplatePlugInManager::create),
        property<"std::string">("active", Dynamic, plugIns,
                                accessors(&AITemplatePlugInManager::getActive, &AITemplatePlugInManager::setActive)),
    };
}

std::vector<sarn::cmd::CommandRow> weaponAndKitRows()
{
    using namespace sarn::cmd;
    return {
        group("weaponTemplate", sarn::fullAccess),
        method<"std::string", "std::string">("create", Dynamic, weapons, &WeaponTemplateManager::create),
        property<"std::string">("active", Dynamic, weapons,
                                accessors(&WeaponTemplateManager::getActive, &WeaponTemplateManager::setActive)),
        group("kitTemplate", sarn::fullAccess),
        method<"std::string", "std::string", "KitType">("create", Dynamic, kits, &KitTemplateManager::create),
        property<"std::string">("active", Dynamic, kits,
                                accessors(&KitTemplateManager::getActive, &KitTemplateManager::setActive)),
    };
}

} // namespace kelv::vh::ai
