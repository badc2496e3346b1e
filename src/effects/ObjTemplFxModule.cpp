/*
 * Connects the effect classes, their pools and their script commands to the engine. Each kind of
 * effect appends its own classes and command rows, and this module fixes the order and the groups.
 * The command table is built once, on first use, and both init and close go through it, so the
 * descriptors registered are the very ones taken out again. Closing removes the commands but
 * leaves the pools and the template type names in place.
 */
#include "effects/ObjTemplFxModule.h"

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "effects/EffectIds.h"
#include "effects/FxModuleParts.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

void ObjTemplFxModule::getClassList(std::vector<ClassRegInfo>& list)
{
    appendEffectBundleClasses(list);
    appendEmitterClasses(list);
    appendLightClasses(list);
    appendParticleClasses(list);
    appendSpriteParticleClasses(list);
    appendLensFlareClasses(list);
    appendDecalManagerClasses(list);
}

void ObjTemplFxModule::getSingletonList(std::vector<SingletonRegInfo>&)
{
}

bool ObjTemplFxModule::init()
{
    // The pools come first because effect objects are allocated from them; Particle::initMemory,
    // for one, keeps a pool that already exists.
    initParticleMemory();
    initEmitterMemory();
    initEffectBundleMemory();
    initSpriteParticleMemory();
    mainConsoleObjects.registerConsoleObjects(fxModuleCommands());
    // Without a template manager the type names are skipped and init still succeeds.
    if (objectTemplateManager) {
        objectTemplateManager->registerTemplateClass(CID_EffectBundleTemplate, "EffectBundle");
        objectTemplateManager->registerTemplateClass(CID_EmitterTemplate, "Emitter");
        objectTemplateManager->registerTemplateClass(CID_LensFlareTemplate, "LensFlare");
        objectTemplateManager->registerTemplateClass(CID_LightTemplate, "Light");
        objectTemplateManager->registerTemplateClass(CID_ParticleTemplate, "Particle");
        // Scripts create sprite particles by this name, not by the class's.
        objectTemplateManager->registerTemplateClass(CID_SpriteParticleNewTemplate, "SpriteParticle");
    }
    return true;
}

bool ObjTemplFxModule::close()
{
    mainConsoleObjects.unregisterConsoleObjects(fxModuleCommands());
    return true;
}

std::list<ConsoleObject*>& fxModuleCommands()
{
    // The pointer is static and the list is not deleted, so references to it stay valid until the
    // process ends. A group row has to precede the rows that belong to it: moving the skid mark
    // rows above their group would put them under "ObjectTemplate".
    static cmd::CommandList* list = [] {
        std::vector<cmd::CommandRow> rows;
        rows.push_back(cmd::group("ObjectTemplate", fullAccess));
        appendEmitterCommands(rows);
        appendParticleCommands(rows);
        appendSpriteParticleCommands(rows);
        appendEffectBundleCommands(rows);
        appendLightCommands(rows);
        rows.push_back(cmd::group("skidMark", fullAccess));
        appendSkidMarkCommands(rows);
        rows.push_back(cmd::group("Debug", fullAccess));
        appendDebugCommands(rows);
        return new cmd::CommandList(rows);
    }();
    return list->list();
}

} // namespace kelv::sarn::world
