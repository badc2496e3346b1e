#include "ai/commands/AIModule.h"

#include <memory>

#include "ai/core/AIIds.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/DummyObject.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/InformationPool.h"
#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::ai {

namespace {

struct Managers {
    std::unique_ptr<InformationManager> information;
    std::unique_ptr<AIConsole> console;
    std::unique_ptr<BotBehaviourManager> behaviours;
    std::unique_ptr<AISettings> settings;
};

// Not deleted at exit: the game and the services they reach are gone by then.
Managers& managers()
{
    static Managers* made = new Managers;
    return *made;
}

void publish()
{
    Managers& m = managers();
    informationManager = m.information.get();
    aiConsole = m.console.get();
    botBehaviourManager = m.behaviours.get();
    aiSettings = m.settings.get();
}

} // namespace

Module::Module() { createManagers(); }

void Module::createManagers()
{
    Managers& m = managers();
    if (!m.information) {
        m.information = std::make_unique<InformationManager>();
        m.information->pool = std::make_shared<InformationPool>();
    }
    if (!m.console)
        m.console = std::make_unique<AIConsole>();
    if (!m.behaviours)
        m.behaviours = std::make_unique<BotBehaviourManager>();
    if (!m.settings)
        m.settings = std::make_unique<AISettings>();
    publish();
}

void Module::getClassList(std::vector<sarn::ClassRegInfo>& list)
{
    list.push_back({CID_DummyObjectTemplate, "kelv.vh.ai.DummyObject",
                    &sarn::ClassFactory<DummyObjectTemplate>::create});
}

void Module::getSingletonList(std::vector<sarn::SingletonRegInfo>&) {}

bool Module::init()
{
    // The descriptors live as long as the process: registered once.
    static const bool registered = sarn::mainConsoleObjects.registerConsoleObjects(aiCommands());
    (void)registered;
    if (sarn::world::objectTemplateManager)
        sarn::world::objectTemplateManager->registerTemplateClass(CID_DummyObjectTemplate, "DummyObject");
    return true;
}

bool Module::close()
{
    sarn::mainConsoleObjects.unregisterConsoleObjects(aiCommands());
    return true;
}

std::string Module::kill()
{
    if (AILODManager::m_instance)
        AILODManager::m_instance->reset();
    if (core::IAISettings::instance)
        core::IAISettings::instance->reset();
    if (BotBehaviourManager::m_instance)
        BotBehaviourManager::m_instance->reset();
    Managers& m = managers();
    // The console goes first: the AI main object's teardown still reads the settings.
    m.console.reset();
    m.behaviours.reset();
    m.settings.reset();
    // AI objects that still hold the pool keep it; it goes with the last of them.
    m.information.reset();
    publish();
    return "AI shut down.";
}

std::string Module::reset()
{
    kill();
    Managers& m = managers();
    m.information = std::make_unique<InformationManager>();
    m.information->pool = std::make_shared<InformationPool>();
    m.behaviours = std::make_unique<BotBehaviourManager>();
    m.settings = std::make_unique<AISettings>();
    m.console = std::make_unique<AIConsole>();
    publish();
    if (IGameLink* game = AIServices::process().game)
        game->setIsAiLevel(false);
    return "AI reseted.";
}

} // namespace kelv::vh::ai
