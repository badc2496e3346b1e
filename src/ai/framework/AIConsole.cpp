#include "ai/framework/AIConsole.h"

#include <sstream>

#include "ai/core/IAISettings.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/IGameLink.h"

namespace kelv::vh::ai {

namespace {

// The level-of-detail manager lives for the rest of the run once made.
std::unique_ptr<AILODManager>& lodManager()
{
    static std::unique_ptr<AILODManager> made;
    return made;
}

} // namespace

AIConsole::AIConsole(const AIServices& services) : m_services(services) { m_instance = this; }

AIConsole::~AIConsole()
{
    m_main.reset();
    if (m_instance == this)
        m_instance = nullptr;
    if (m_services.game)
        m_services.game->setIsAiLevel(false);
}

AIMain* AIConsole::getActiveAIMain() { return dynamic_cast<AIMain*>(core::IAIMain::instance); }

void AIConsole::init(int n)
{
    if (getActiveAIMain())
        return;
    m_main = std::make_unique<AIMain>(m_services);
    m_main->init(n);
}

std::string AIConsole::createLODManager(float basicDistance, float speedFactor)
{
    if (AILODManager::m_instance)
        return "LODManager already created.";
    lodManager() = std::make_unique<AILODManager>(basicDistance, speedFactor, m_services);
    return "LODManager created.";
}

void AIConsole::destroyLODManager() { lodManager().reset(); }

std::string AIConsole::showAISettings() const
{
    const core::IAISettings* settings = core::IAISettings::instance;
    if (settings == nullptr)
        return {};
    const BotBehaviourManager* behaviours = BotBehaviourManager::m_instance;
    std::ostringstream out;
    out << "Number of vehicle types: " << settings->getNVehiclesTypes() << "\n"
        << "Maximum number of bots: " << settings->getMaxNBots() << "\n"
        << "Number of behaviours: " << settings->getNBehaviours() << "\n"
        << "World size (x,z): (" << settings->getWorldMapSizeX() << ", " << settings->getWorldMapSizeZ() << ")\n";
    for (int type = 0; type < settings->getNVehiclesTypes(); ++type) {
        out << "Vehicle '" << settings->getVehicle(type) << "'\n{\n";
        for (int id = 0; id < settings->getNBehaviours(); ++id)
            out << "  " << (behaviours ? behaviours->getBehaviourName(id) : std::string()) << ", "
                << (settings->getPlanGenerator(type, id) ? "HasGenerator=TRUE" : "HasGenerator=FALSE") << "\n";
    }
    return out.str();
}

} // namespace kelv::vh::ai
