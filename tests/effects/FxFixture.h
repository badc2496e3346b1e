/*
 * Builds the world in which the effects tests run script lines and inspect the bundles and
 * templates that result. Constructing the fixture registers the module's classes once per process,
 * then gives each test's own template manager its type names and fills a fresh command list. Lines
 * passed to run go through the console to those commands and act on the templates, from which
 * makeBundle builds initialised objects. Static switches on the bundle template and the emitter
 * are shared by all tests, so they are reset for each one.
 */
#pragma once
// A world with the effects module's classes, type names, bundle pool and
// commands, the world's template commands, a console of its own and fake
// emitter templates to put into bundles.
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "effects/EffectBundle.h"
#include "effects/EffectBundleTemplate.h"
#include "effects/Emitter.h"
#include "effects/FxModuleParts.h"
#include "effects/ObjTemplFxModule.h"
#include "support/FakeEmitterTemplate.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"
#include "world/WorldFixture.h"

namespace vhtest::effects {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

class FxTest : public vhtest::world::WorldTest {
protected:
    FxTest()
    {
        // The class manager and the bundle pool outlive a single test, so this part runs only for
        // the first fixture made. The type names below belong to the test's own world and are
        // registered each time.
        static const bool once = [] {
            auto module = SmartPtr<ObjTemplFxModule>::adopt(new ObjTemplFxModule);
            std::vector<ClassRegInfo> classes;
            module->getClassList(classes);
            classes.push_back({c_fakeEmitterClass, "test.ObjectTemplate.FakeEmitter",
                               &ClassFactory<FakeEmitterTemplate>::create});
            for (const ClassRegInfo& info : classes)
                classManager.registerClass(info);
            initEffectBundleMemory();
            return true;
        }();
        (void)once;
        m_templates->registerTemplateClass(CID_EffectBundleTemplate, "EffectBundle");
        m_templates->registerTemplateClass(CID_LightTemplate, "Light");
        m_templates->registerTemplateClass(c_fakeEmitterClass, "FakeEmitter");
        // Static state that an earlier test may have changed; a leftover value would make results
        // depend on the order of tests.
        BundleTemplate::setLevelLoading(false);
        BundleTemplate::mActiveMemberId = 0;
        Emitter::mDebugNoParticles = false;
        for (auto* list : {&worldModuleCommands(), &ObjTemplBaseModule::commands(), &fxModuleCommands()})
            m_commands.registerConsoleObjects(*list);
    }
    ~FxTest() override { Emitter::mDebugNoParticles = false; }

    std::string run(const std::string& line)
    {
        std::string result;
        // Both access bits are passed, so a row is not refused because it needs one or the other.
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }
    void script(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            run(line);
    }

    EffectBundleTemplate* bundleTemplate(const std::string& name)
    {
        return dynamic_cast<EffectBundleTemplate*>(m_templates->getTemplate(name));
    }
    FakeEmitterTemplate* emitter(const std::string& name, bool startAtCreation = false, bool spawnEffect = false)
    {
        auto* t = dynamic_cast<FakeEmitterTemplate*>(m_templates->createTemplate("FakeEmitter", name));
        t->startAtCreation = startAtCreation;
        t->isSpawnEffect = spawnEffect;
        return t;
    }
    // A bundle of the named template, initialised; the world keeps it.
    EffectBundle* makeBundle(const std::string& name)
    {
        auto* bundle = static_cast<EffectBundle*>(bundleTemplate(name)->createObject());
        bundle->init();
        return bundle;
    }
    // The recording members of a bundle, in child order.
    static std::vector<FakeEmitterObject*> members(IObject* bundle)
    {
        // Children that are not recording fakes are left out, so the result can be shorter than
        // the child list.
        std::vector<FakeEmitterObject*> out;
        for (IObject* child = bundle->getChild(); child; child = child->m_nextSibling)
            if (auto* member = dynamic_cast<FakeEmitterObject*>(child))
                out.push_back(member);
        return out;
    }
    std::string scriptOfTemplate(const std::string& name)
    {
        return scriptOf(static_cast<io::IConsoleSaveable*>(
            m_templates->getTemplate(name)->queryInterface(io::IID_IConsoleSaveable)));
    }

    // Declared ahead of the console, which is constructed with a reference to it and has to be
    // destroyed first.
    ConsoleObjects m_commands;
    io::OldConsole m_console{true, m_commands};
};

} // namespace vhtest::effects
