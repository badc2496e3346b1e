/*
 * Builds on the world fixture so that a test can create particle templates by type name and drive
 * them through console lines. Class registration and pool set-up run once per process, while type
 * names and commands are registered for each fixture built. The constructor does all of this, so a
 * derived fixture can already create templates in its initialiser list.
 */
#pragma once
// A world with the particle and sprite particle template classes, their pools
// and their type names, and the world's and the effects module's commands on
// a real interpreter.
#include <string>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "effects/EffectIds.h"
#include "effects/FxModuleParts.h"
#include "effects/ObjTemplFxModule.h"
#include "world/WorldFixture.h"
#include "world/commands/WorldModule.h"

namespace vhtest::effects {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

class ParticleTest : public vhtest::world::WorldTest {
protected:
    ParticleTest()
    {
        // The function-local static runs its initialiser for the first fixture only; later tests
        // in the same process find classes and pools in place.
        static const bool once = [] {
            std::vector<ClassRegInfo> classes;
            appendParticleClasses(classes);
            appendSpriteParticleClasses(classes);
            for (const ClassRegInfo& info : classes)
                classManager.registerClass(info);
            initParticleMemory();
            initSpriteParticleMemory();
            return true;
        }();
        (void)once;
        m_templates->registerTemplateClass(CID_ParticleTemplate, "Particle");
        m_templates->registerTemplateClass(CID_SpriteParticleNewTemplate, "SpriteParticle");
        m_commands.registerConsoleObjects(worldModuleCommands());
        m_commands.registerConsoleObjects(fxModuleCommands());
    }

    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    // Each line of the text in turn.
    void runScript(const std::string& script)
    {
        std::size_t from = 0;
        // Only text ended by a newline is run: of "a\nb" the loop runs "a" and stops, as no
        // newline follows "b".
        for (std::size_t end; (end = script.find('\n', from)) != std::string::npos; from = end + 1)
            run(script.substr(from, end - from));
    }

    std::string scriptOfTemplate(const std::string& name)
    {
        IObjectTemplate* t = m_templates->getTemplate(name);
        return t ? scriptOf(static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable))) : "";
    }

    ConsoleObjects m_commands;
    // Declared after m_commands because it is constructed from it, and members are initialised in
    // declaration order.
    io::OldConsole m_console{true, m_commands};
};

} // namespace vhtest::effects
