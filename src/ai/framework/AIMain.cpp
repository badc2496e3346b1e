/*
 * Drives the AI once per simulation step and owns the parts it drives: up to two strategic AIs,
 * the bot manager, pathfinding, collision handling and debug drawing. A step is tick(), which
 * advances the AI clock, followed by action(), which turns the step length into a budget of
 * wall-clock seconds and hands it out in a fixed order. step() does nothing until init() has set
 * the flag, and reset() clears it again. New and deactivated bots are passed on from the bot
 * manager to their side's strategic AI. AIStage reaches the same tick and action through the
 * services of the step.
 */
#include "ai/framework/AIMain.h"

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAICollisionHandler.h"
#include "ai/core/IAIDebugRenderer.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIObject.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAISettings.h"
#include "ai/core/MapPos.h"
#include "ai/framework/AICollisionHandler.h"
#include "ai/framework/AIDebugRenderer.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIPathfinding.h"
#include "ai/framework/AIRadio.h"
#include "ai/framework/BotManager.h"
#include "ai/framework/GamePort.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/IKnowledgeFactory.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "base/WorldPref.h"
#include "io/Clock.h"
#include "io/Services.h"
#include "world/IAIMain.h"
#include "world/ICameraObject.h"
#include "world/IObject.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

sarn::io::IClock& clockOf(const AIServices& services)
{
    return services.clock ? *services.clock : sarn::io::systemClock();
}

} // namespace

AIMain::AIMain(const AIServices& services) : m_services(services)
{
    construct();
    if (AIRadio::m_instance)
        AIRadio::m_instance->setLastUpdateTime(m_gameTime);
    // Made last, over the finished object; the destructor drops it first, so the face is gone
    // before the parts are taken apart.
    m_gameFace = makeAIMainFace(*this);
}

AIMain::~AIMain()
{
    m_gameFace.reset();
    destroyParts();
}

void AIMain::construct()
{
    if (m_services.initCurves)
        m_services.initCurves();
    m_stepStart = clockOf(m_services).now();
    const core::IAISettings* settings = core::IAISettings::instance;
    // Map size and scale are static state of MapPos, which AIPathfinding reads when search maps
    // are added, so they are set before the parts are made. Without settings the size is worked
    // out from 0.
    MapPos::setSizeInBits(mapSizeInBits(settings ? settings->getWorldMapSizeX() : 0.0f), 32,
                          mapSizeInBits(settings ? settings->getWorldMapSizeZ() : 0.0f));
    MapPos::setScale(1.0f, 1.0f, 1.0f);
    m_collisionHandler = std::make_unique<AICollisionHandler>(m_services);
    auto pathfinding = std::make_unique<AIPathfinding>(m_services);
    // Taken before the move, while the concrete type is still at hand. It points into the object
    // m_pathfinding owns, so destroyParts() clears it together with that object.
    m_pathfindingSetup = pathfinding.get();
    m_pathfinding = std::move(pathfinding);
    m_debugRenderer = std::make_unique<AIDebugRenderer>();
    m_botManager = std::make_unique<BotManager>(m_services);
}

void AIMain::destroyParts()
{
    // The strategic AIs were given Bot pointers by addBot() and addUnspawnedBot(), so they go
    // while the bot manager is still there.
    for (auto& sai : m_sai)
        sai.reset();
    m_collisionHandler.reset();
    m_debugRenderer.reset();
    m_botManager.reset();
    m_pathfinding.reset();
    m_pathfindingSetup = nullptr;
}

int AIMain::sideCount() const
{
    return core::IAISettings::instance ? core::IAISettings::instance->getNSides() : 0;
}

double AIMain::getUpdateTime() const { return clockOf(m_services).now() - m_stepStart; }

// Must come before action(), which works out its budget from the m_timeIncrease stored here.
void AIMain::tick(float dt)
{
    m_timeIncrease = dt;
    m_gameTime = m_gameTime + dt;
}

bool AIMain::action()
{
    checkpointPassed("AI Begin");
    // A step of 0.05 s at the default quotient of 0.2 gives 0.01 s; the strategic AI and the bots
    // share 95% of that, 0.0095 s.
    const double budget = static_cast<double>(m_timeIncrease) * m_quotient;
    m_stepStart = clockOf(m_services).now();
    // Sides take turns; a side without a strategic AI lets its turn pass.
    const int sides = sideCount();
    if (m_saiEnabled && sides > 0) {
        checkpointPassed("SAI::updateBegin");
        // The turn counts from 0 and the sides from 1, so with two sides the calls go 1, 2, 1, 2.
        // Of a shared 0.0095 s, a strategic share of 0.125 gives this update 0.0011875 s.
        if (ISAI* sai = getSAI(static_cast<int>(m_nextStrategicSide) + 1))
            sai->update(static_cast<float>(budget * c_shareOfBudget * m_strategicShare));
        m_nextStrategicSide = (m_nextStrategicSide + 1) % static_cast<unsigned>(sides);
        checkpointPassed("SAI::updateEnd");
    }
    if (m_collisionHandler)
        m_collisionHandler->updateBotProjectiles();
    checkpointPassed("BotManager::actionBegin");
    // With the strategic AI switched off its share goes to the bots, who then get the whole 95%.
    if (m_botManager)
        m_botManager->action(m_saiEnabled ? budget * c_shareOfBudget * m_botShare : budget * c_shareOfBudget);
    checkpointPassed("BotManager::actionEnd");
    if (AILODManager* lod = AILODManager::m_instance) {
        checkpointPassed("AILODManager::updatePlayersBegin");
        lod->updatePlayers();
        checkpointPassed("AILODManager::updatePlayersEnd");
        checkpointPassed("AILODManager::updateBotsBegin");
        lod->updateBots();
        checkpointPassed("AILODManager::updateBotsEnd");
    }
    if (AIRadio* radio = AIRadio::m_instance) {
        checkpointPassed("AIRadio::updateRadioBegin");
        radio->update();
        checkpointPassed("AIRadio::updateRadioEnd");
    }
    // One reading serves both the check and what is left for the sounds.
    const double used = getUpdateTime();
    // Everything above has run by now whatever it cost; a spent budget only drops the sounds,
    // debug drawing and attached camera. Both paths return true, so the result does not tell a
    // caller that the step ran over.
    if (used > budget)
        return true;
    playSoundEffects(budget - used);
    if (m_debugRenderer) {
        m_debugRenderer->setEnable(isRenderStatsEnabled());
        checkpointPassed("AIDebugRenderer::updateBegin");
        m_debugRenderer->update();
        checkpointPassed("AIDebugRenderer::updateEnd");
    }
    updateAttachCamera();
    checkpointPassed("AI End");
    return true;
}

void AIMain::step(const sarn::world::SimulationStep& step)
{
    if (!step.playing || !m_initialised)
        return;
    tick(step.dt);
    action();
}

std::string AIMain::init(int)
{
    m_initialised = true;
    if (m_services.knowledge)
        m_environment = m_services.knowledge->makeEnvironment();
    return "AIMain initiated.";
}

void AIMain::setAISystemQuotient(const double& quotient)
{
    // A NaN fails both comparisons and is ignored like a value outside the range.
    if (quotient >= 0.0 && quotient <= 1.0)
        m_quotient = quotient;
}

void AIMain::setAISystemComponentsQuotient(unsigned bots, unsigned strategic)
{
    // Only the ratio counts: 7 and 1 give 0.875 and 0.125, and so do 70 and 10. Two zeros have no
    // ratio, so the old shares stay.
    const unsigned sum = bots + strategic;
    if (sum == 0)
        return;
    m_botShare = static_cast<double>(bots) / sum;
    m_strategicShare = static_cast<double>(strategic) / sum;
}

ISAI* AIMain::getSAI(int side) const { return side >= 1 && side <= 2 ? m_sai[side].get() : nullptr; }

void AIMain::createSAI()
{
    const int sides = sideCount();
    for (int s = 1; s <= sides && s <= 2; ++s) {
        ISAI* made = m_services.createSAI
                         ? m_services.createSAI(s, m_saiMapX, m_saiMapY, sarn::Vec2(0.0f, 0.0f),
                                                sarn::Vec2(sarn::WorldPref::mWorldMapSizeX, sarn::WorldPref::mWorldMapSizeZ))
                         : nullptr;
        // The slot takes ownership of the new object and deletes the old one. Without a createSAI
        // hook the pointer is null, which leaves the side with no strategic AI.
        m_sai[s].reset(made);
    }
}

void AIMain::setSAIMapXDimension(int n)
{
    // Kept for the strategic AIs that createSAI() makes later, and passed on to those that already
    // exist.
    m_saiMapX = n;
    for (auto& sai : m_sai)
        if (sai)
            sai->setMapXDimension(n);
}

void AIMain::setSAIMapYDimension(int n)
{
    m_saiMapY = n;
    for (auto& sai : m_sai)
        if (sai)
            sai->setMapYDimension(n);
}

// ---- bots -------------------------------------------------------------------------

namespace {

// The A* searches grow with the bots, by half past seven of them.
unsigned searchesFor(unsigned bots, bool roundUp)
{
    // 7 bots get 7 searches; 9 get 4 when rounded down, as addBot() asks, or 5 when rounded up, as
    // addUnspawnedBot() asks.
    if (bots <= 7)
        return bots;
    return roundUp ? static_cast<unsigned>((bots + 1) * 0.5) : bots / 2;
}

} // namespace

bool AIMain::addBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moral, float* personality,
                    sarn::world::IObject* vehicle)
{
    if (!m_botManager || !m_botManager->addBot(player, side, moral, personality, vehicle))
        return false;
    Bot* bot = m_botManager->getBot(m_botManager->getBotCount() - 1);
    if (ISAI* sai = getSAI(side))
        sai->addBot(bot);
    if (IAIPathfindingSetup* setup = IAIPathfindingSetup::instance)
        setup->setNAStarResources(searchesFor(m_botManager->getBotCount(), false));
    return true;
}

bool AIMain::addUnspawnedBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moral, float* personality)
{
    // Without settings the limit is -1, which any count exceeds, so no bot is added. The cast to
    // long keeps the comparison signed; next to an unsigned count, -1 would turn into the largest
    // unsigned number.
    const int limit = core::IAISettings::instance ? core::IAISettings::instance->getMaxNBots() : -1;
    if (!m_botManager || static_cast<long>(m_botManager->getBotCount()) >= limit)
        return false;
    if (!m_botManager->addUnspawnedBot(player, side, moral, personality))
        return false;
    Bot* bot = m_botManager->getBot(m_botManager->getBotCount() - 1);
    if (ISAI* sai = getSAI(side))
        sai->addBot(bot);
    if (IAIPathfindingSetup* setup = IAIPathfindingSetup::instance)
        setup->setNAStarResources(searchesFor(m_botManager->getBotCount(), true));
    return true;
}

bool AIMain::activateBot(sarn::world::IPlayer* player, int side, const std::string& name)
{
    if (player == nullptr || !m_botManager)
        return false;
    // Reactivation is tried first. Only when it fails is a new bot added, with the standard values
    // of its side, or null for both where there are no settings.
    if (m_botManager->reactivateBot(player, side, name))
        return true;
    const core::IAISettings* settings = core::IAISettings::instance;
    return addUnspawnedBot(player, side, settings ? settings->getStandardMoralAdmin(side) : nullptr,
                           settings ? settings->getStandardPersonality(side) : nullptr);
}

bool AIMain::deactivateBot(int& playerId, int side)
{
    const int index = m_botManager ? m_botManager->deactivateBot(side) : -1;
    if (index == -1) {
        playerId = -1;
        return false;
    }
    // The bot is still found by its id after deactivation, which lets the strategic AI be told
    // whom to drop.
    Bot* bot = m_botManager->getBotFromId(static_cast<unsigned>(index));
    if (ISAI* sai = getSAI(side))
        sai->removeBot(bot);
    playerId = m_botManager->getLastDeactivatedPlayerId();
    return true;
}

bool AIMain::deactivateBot(int playerId)
{
    const int id = m_botManager ? m_botManager->deactivateBotFromPlayerId(playerId) : -1;
    if (id == -1)
        return false;
    Bot* bot = m_botManager->getBotFromId(static_cast<unsigned>(id));
    if (ISAI* sai = getSAI(bot->getSide()))
        sai->removeBot(bot);
    return true;
}

void AIMain::setPlayerExitedVehicle(IAIObject* vehicle)
{
    if (vehicle == nullptr || (vehicle->getFlags() & (1u << AIOFUnit)) == 0)
        return;
    if (auto* unit = plugInOf<IAIObjectUnit>(vehicle, AIOFUnit))
        unit->setTimeOfLastExit(m_gameTime);
}

void AIMain::updateAIObject(IAIObject* object)
{
    if (object)
        object->positionChanged();
}

// ---- display and camera ---------------------------------------------------------------

void AIMain::showAll(bool on)
{
    m_showBotUrgencies = m_showStrategies = m_showSAIStats = m_showBotStats = m_showStrategicAreas = on;
}

void AIMain::showStrategic(bool on) { m_showStrategies = m_showSAIStats = m_showStrategicAreas = on; }

void AIMain::showBot(bool on) { m_showBotUrgencies = m_showBotStats = on; }

void AIMain::setAttachCamera(bool on)
{
    const unsigned bots = m_botManager ? m_botManager->getBotCount() : 0;
    // Switching on needs at least one bot; with none the call changes nothing. An index at or past
    // the present count starts again at 0. Switching off needs no bot.
    if (!m_cameraAttached && on) {
        if (bots == 0)
            return;
        if (m_attachedBot >= bots)
            m_attachedBot = 0;
    }
    m_cameraAttached = on;
}

void AIMain::attachCameraCycle()
{
    const unsigned bots = m_botManager ? m_botManager->getBotCount() : 0;
    if (!m_cameraAttached)
        return;
    // With 3 bots the index goes 0, 1, 2, 0. With no bots left it falls back to 0.
    if (++m_attachedBot >= bots)
        m_attachedBot = 0;
}

void AIMain::updateAttachCamera()
{
    // A viewing aid: it needs a local player, which a dedicated server has not.
    if (!m_cameraAttached || !m_botManager || m_services.game == nullptr)
        return;
    Bot* bot = m_botManager->getBot(m_attachedBot);
    Information* information = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    IAIObject* equipment = information ? information->getAIObject() : nullptr;
    sarn::world::IObject* object = equipment ? equipment->getObject() : nullptr;
    sarn::world::IPlayer* local = m_services.game->getLocalHumanPlayer();
    sarn::world::ICameraObject* camera = local ? local->getCamera() : nullptr;
    auto* cameraObject = camera ? static_cast<sarn::world::IObject*>(camera->queryInterface(sarn::world::IID_IObject))
                                : nullptr;
    IAIPlayer* wrapper = bot ? bot->getPlayer() : nullptr;
    if (object == nullptr || cameraObject == nullptr || wrapper == nullptr)
        return;
    sarn::Mat4 view;
    wrapper->getCameraLookAtTransformation(view);
    // The view matrix brings a translation of its own, so the position is set after it. The camera
    // is moved back along row 2 by the object's bounding radius: translation (10, 2, 30), row (0,
    // 0, 1) and radius 4 give (10, 2, 26).
    cameraObject->setAbsoluteTransformation(view);
    cameraObject->setAbsolutePosition(view.getTranslation() - view.getRow(2) * object->getBoundingRadius());
}

// ---- life cycle -----------------------------------------------------------------------

void AIMain::reset()
{
    // The old parts go before construct() builds their successors. As m_initialised is cleared
    // too, init() has to be called again before step() does any work.
    destroyParts();
    m_initialised = false;
    m_saiEnabled = false;
    m_showBotUrgencies = false;
    m_validateDataStructures = false;
    m_cameraAttached = false;
    m_saiMapX = 32;
    m_saiMapY = 32;
    m_renderSide = 1;
    m_snoopBot = 0;
    m_attachedBot = 0;
    m_quotient = c_defaultQuotient;
    m_botShare = 0.75;
    m_strategicShare = 0.25;
    m_botStatisticUpdateSpeed = 3.0;
    m_gameTime = 0.0f;
    m_timeIncrease = 0.0f;
    m_nextStrategicSide = 0;
    construct();
    if (IAIDebugRenderer::instance)
        IAIDebugRenderer::instance->reset();
    if (IAIPathfinding::instance)
        IAIPathfinding::instance->reset();
    if (core::IBotManager::instance)
        core::IBotManager::instance->reset();
}

bool AIMain::resetLevel()
{
    bool ok = AIStrategicObjectManager::getInstance()->resetAreas();
    // The first failure ends the loop and is what the caller gets; the projectiles are removed
    // either way.
    for (int s = 1; ok && s <= sideCount() && s <= 2; ++s)
        if (ISAI* sai = getSAI(s))
            ok = sai->reset();
    if (m_collisionHandler)
        m_collisionHandler->removeAllProjectiles();
    return ok;
}

void AIStage::step(const sarn::world::SimulationStep& step)
{
    // The context's AI, through the face the game knows it by.
    const sarn::io::Services& services = step.services ? *step.services : sarn::io::Services::process();
    vh::ai::IAIMain* ai = services.ai;
    if (!step.playing || ai == nullptr || !ai->isInitialised())
        return;
    ai->tick(step.dt);
    ai->action();
}

} // namespace kelv::vh::ai
