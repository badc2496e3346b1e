#pragma once
// A world with the emitter template class under its type word, the emitters'
// pool, a game server that spawns what it is asked to, and an interpreter
// with the world's, the base templates' and the effects module's commands.
#include <string>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "base/Random.h"
#include "console/OldConsole.h"
#include "effects/Emitter.h"
#include "effects/EmitterTemplate.h"
#include "effects/FxModuleParts.h"
#include "effects/ObjTemplFxModule.h"
#include "support/FakeSpawnerServer.h"
#include "world/IGame.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"
#include "world/WorldFixture.h"

namespace vhtest::effects {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

class EmitterTest : public vhtest::world::WorldTest {
protected:
    EmitterTest()
    {
        static const bool once = [] {
            std::vector<ClassRegInfo> classes;
            appendEmitterClasses(classes);
            for (const ClassRegInfo& info : classes)
                classManager.registerClass(info);
            initEmitterMemory();
            return true;
        }();
        (void)once;
        m_templates->registerTemplateClass(CID_EmitterTemplate, "Emitter");
        for (auto* list : {&worldModuleCommands(), &ObjTemplBaseModule::commands(), &fxModuleCommands()})
            m_commands.registerConsoleObjects(*list);
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        Rand.setSeed(Random::c_defaultSeed);
        Emitter::mDebugNoParticles = false;
    }
    ~EmitterTest() override
    {
        kelv::vh::game = nullptr;
        Emitter::mDebugNoParticles = false;
        Emitter::m_intensityScale = nullptr;
    }

    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    // A new template, active from now on; the manager owns it.
    EmitterTemplate* makeTemplate(const std::string& name = "fx")
    {
        return dynamic_cast<EmitterTemplate*>(m_templates->createTemplate(CID_EmitterTemplate, name));
    }

    // A spawn effect ready to run; the world owns it.
    Emitter* makeEmitter(EmitterTemplate* t)
    {
        auto* e = static_cast<Emitter*>(t->createObject());
        e->init();
        return e;
    }

    FakeGame m_game;
    FakeSpawnerServer m_spawner;
    ConsoleObjects m_commands;
    io::OldConsole m_console{true, m_commands};
};

} // namespace vhtest::effects
