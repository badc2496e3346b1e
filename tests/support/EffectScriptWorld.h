#pragma once
// A process-wide world for the effects module's scripts, as the fuzz target
// and the benchmark run them: the object pools and the effect pools, a
// template and an object manager, the module's classes under its six type
// names, and a registry with the world's, the base templates' and the
// module's commands. Made once and kept to the end of the process.
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "base/SmartPtr.h"
#include "effects/EffectIds.h"
#include "effects/FxModuleParts.h"
#include "effects/ObjTemplFxModule.h"
#include "world/ObjectManager.h"
#include "world/ObjectMemory.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"
#include "world/templ/ObjectTemplateManager.h"

namespace vhtest {

struct EffectScriptWorld {
    struct TypeName {
        kelv::sarn::u32 classId;
        const char* name;
    };
    static constexpr TypeName c_typeNames[] = {
        {kelv::sarn::world::CID_EffectBundleTemplate, "EffectBundle"},
        {kelv::sarn::world::CID_EmitterTemplate, "Emitter"},
        {kelv::sarn::world::CID_LensFlareTemplate, "LensFlare"},
        {kelv::sarn::world::CID_LightTemplate, "Light"},
        {kelv::sarn::world::CID_ParticleTemplate, "Particle"},
        {kelv::sarn::world::CID_SpriteParticleNewTemplate, "SpriteParticle"},
    };

    kelv::sarn::world::ObjectTemplateManager* templates = nullptr;
    kelv::sarn::ConsoleObjects registry;

    EffectScriptWorld()
    {
        using namespace kelv::sarn;
        world::createObjectPools();
        world::initParticleMemory();
        world::initEmitterMemory();
        world::initEffectBundleMemory();
        world::initSpriteParticleMemory();
        templates = new world::ObjectTemplateManager;
        world::objectTemplateManager = templates;
        world::objectManager = new world::ObjectManager;
        std::vector<ClassRegInfo> classes;
        SmartPtr<world::ObjTemplFxModule>::adopt(new world::ObjTemplFxModule)->getClassList(classes);
        for (const ClassRegInfo& c : classes)
            classManager.registerClass(c);
        for (const TypeName& t : c_typeNames)
            templates->registerTemplateClass(t.classId, t.name);
        for (auto* list :
             {&world::worldModuleCommands(), &world::ObjTemplBaseModule::commands(), &world::fxModuleCommands()})
            registry.registerConsoleObjects(*list);
    }
};

} // namespace vhtest
