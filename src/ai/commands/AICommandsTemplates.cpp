// Commands of the AI templates, their plug-ins and the weapon and kit templates.
#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/core/IAIObject.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AITemplateManager.h"
#include "world/IObjectManager.h"
#include "gameobjects/commands/KitTypeCodec.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;

AITemplateManager* theTemplates() { return AITemplateManager::m_instance; }
AITemplatePlugInManager* thePlugIns() { return AITemplatePlugInManager::m_instance; }
WeaponTemplateManager* theWeapons() { return WeaponTemplateManager::m_instance; }
KitTemplateManager* theKits() { return KitTemplateManager::m_instance; }
IAIObject* theActiveAIObject()
{
    return sarn::world::objectManager ? aiObjectOf(sarn::world::objectManager->getActiveObject()) : nullptr;
}

// The knowledge keeps a record per side from 0 to the number of sides.
void setSideInRange(IAIObject& object, int side)
{
    const int sides = core::IAISettings::instance ? core::IAISettings::instance->getNSides() : 0;
    if (side >= 0 && side <= sides)
        object.setSide(side);
}

const Target<AITemplateManager> templates{"AITemplateManager", &theTemplates};
const Target<AITemplatePlugInManager> plugIns{"AITemplatePlugInManager", &thePlugIns};
const Target<WeaponTemplateManager> weapons{"WeaponTemplateManager", &theWeapons};
const Target<KitTemplateManager> kits{"KitTemplateManager", &theKits};
const Target<IAIObject> activeAIObject{"getActiveObjectAIObjectComponent", &theActiveAIObject};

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

std::vector<sarn::cmd::CommandRow> objectRows()
{
    using namespace sarn::cmd;
    return {
        group("Object", sarn::fullAccess),
        property<"int">("aiSide", Dynamic, activeAIObject, accessors(&IAIObject::getSide, &setSideInRange)),
    };
}

} // namespace kelv::vh::ai
