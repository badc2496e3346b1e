/*
 * Builds, publishes, empties and deletes the managers that the AI shares across the process. One
 * Managers struct owns them, and publish copies its raw pointers into globals, so a change of
 * ownership has to be followed by a publish. createManagers fills just the empty slots; kill
 * empties the managers and deletes most of them, and reset runs kill and builds that set again.
 * The landing zones, bot placements and query functions stay in their slots through both.
 */
#include "ai/commands/AIModule.h"

#include <memory>

#include "ai/core/AIIds.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AILandingZoneManager.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/AITemplateManager.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/BotPlacement.h"
#include "ai/framework/DummyObject.h"
#include "ai/framework/IGameLink.h"
#include "ai/framework/SmartFunctionContainer.h"
#include "ai/framework/StrategyManager.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/Strategies.h"
#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::ai {

namespace {

// A weapon template holds one strength value per combat strength type.
constexpr int c_strengthValues = 6;

// A null slot means "not made yet" or "killed", and createManagers treats the two alike.
struct Managers {
    std::unique_ptr<InformationManager> information;
    std::unique_ptr<AIConsole> console;
    std::unique_ptr<AITemplateManager> templates;
    std::unique_ptr<AITemplatePlugInManager> plugIns;
    std::unique_ptr<WeaponTemplateManager> weapons;
    std::unique_ptr<KitTemplateManager> kits;
    std::unique_ptr<BotBehaviourManager> behaviours;
    std::unique_ptr<AISettings> settings;
    // For the whole run.
    std::unique_ptr<SmartFunctionContainer> queries;
    std::unique_ptr<AILandingZoneManager> landingZones;
    std::unique_ptr<BotPlacementManager> placements;
};

// Not deleted at exit: the game and the services they reach are gone by then.
Managers& managers()
{
    static Managers* made = new Managers;
    return *made;
}

// Run after the slots change: following the deletes in kill it turns the globals null, where they
// would otherwise dangle. Landing zones and placements are not among these globals; createManagers
// sets their m_instance.
void publish()
{
    Managers& m = managers();
    informationManager = m.information.get();
    aiConsole = m.console.get();
    aiTemplateManager = m.templates.get();
    aiTemplatePlugInManager = m.plugIns.get();
    weaponTemplateManager = m.weapons.get();
    kitTemplateManager = m.kits.get();
    botBehaviourManager = m.behaviours.get();
    aiSettings = m.settings.get();
    smartFunctionContainer = m.queries.get();
}

void makeInformationPool(Managers& m)
{
    m.information = std::make_unique<InformationManager>();
    // Made together with its manager, so no InformationManager is published without a pool.
    m.information->pool = std::make_shared<InformationPool>();
}

// Empties a manager without deleting it. Accepting null is what lets kill run twice, as the second
// run finds empty slots.
template <class T>
void resetIf(T* manager)
{
    if (manager)
        manager->reset();
}

} // namespace

Module::Module() { createManagers(); }

// Tests slot by slot, so a repeated call leaves existing managers and their contents alone, and a
// call after kill makes just the ones kill deleted.
void Module::createManagers()
{
    Managers& m = managers();
    if (!m.information)
        makeInformationPool(m);
    if (!m.console)
        m.console = std::make_unique<AIConsole>();
    if (!m.templates)
        m.templates = std::make_unique<AITemplateManager>();
    if (!m.plugIns)
        m.plugIns = std::make_unique<AITemplatePlugInManager>();
    if (!m.weapons)
        m.weapons = std::make_unique<WeaponTemplateManager>(c_strengthValues);
    if (!m.kits)
        m.kits = std::make_unique<KitTemplateManager>();
    if (!m.behaviours)
        m.behaviours = std::make_unique<BotBehaviourManager>();
    if (!m.settings)
        m.settings = std::make_unique<AISettings>();
    if (!m.queries)
        m.queries = std::make_unique<SmartFunctionContainer>();
    if (!m.landingZones)
        m.landingZones = std::make_unique<AILandingZoneManager>();
    // This slot outlives kill and reset, so the game link is passed in once per run.
    if (!m.placements)
        m.placements = std::make_unique<BotPlacementManager>(AIServices::process().game);
    // The run's managers are the instances again, whatever was made beside them since.
    AILandingZoneManager::m_instance = m.landingZones.get();
    ILandingZones::instance = m.landingZones.get();
    BotPlacementManager::m_instance = m.placements.get();
    SmartFunctionContainer::m_instance = m.queries.get();
    // The strategic AI makes the strategies, unless a maker is there already.
    if (StrategyManager::getInstance()->getMaker() == nullptr)
        StrategyManager::getInstance()->setMaker(&StrategyMaker::process());
    AIStrategicObjectManager::getInstance();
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
    // Without an object template manager the registration is skipped, and init still reports
    // success.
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
    Managers& m = managers();
    // The console goes first, with the AI main object and its bots: their
    // teardown still reads the settings, behaviours, templates and areas.
    m.console.reset();
    // Emptying comes before deleting: these resets run while the managers other than the console
    // still exist. The landing zones are emptied here but not deleted.
    resetIf(m.landingZones.get());
    resetIf(AILODManager::m_instance);
    resetIf(core::IAISettings::instance);
    resetIf(m.templates.get());
    resetIf(m.plugIns.get());
    resetIf(BotBehaviourManager::m_instance);
    resetIf(m.kits.get());
    StrategyManager::getInstance()->reset();
    resetIf(m.weapons.get());
    AIStrategicObjectManager::getInstance()->reset();
    // From here on reset is the unique_ptr's own and deletes the manager, unlike the resetIf calls
    // above.
    m.templates.reset();
    m.plugIns.reset();
    m.weapons.reset();
    m.kits.reset();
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
    // No slot tests are needed, because kill has just emptied these slots.
    makeInformationPool(m);
    m.templates = std::make_unique<AITemplateManager>();
    m.plugIns = std::make_unique<AITemplatePlugInManager>();
    m.weapons = std::make_unique<WeaponTemplateManager>(c_strengthValues);
    m.kits = std::make_unique<KitTemplateManager>();
    m.behaviours = std::make_unique<BotBehaviourManager>();
    m.settings = std::make_unique<AISettings>();
    // Made last, mirroring kill, which deletes the console first.
    m.console = std::make_unique<AIConsole>();
    publish();
    // Clears the game's AI level flag along with the managers; without a game link the step is
    // skipped.
    if (IGameLink* game = AIServices::process().game)
        game->setIsAiLevel(false);
    return "AI reseted.";
}

} // namespace kelv::vh::ai
