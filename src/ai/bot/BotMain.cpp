/*
 * Builds and tears down a bot and keeps its identity, orders, behaviour factors and combat
 * bookkeeping. Morale, personality, global weights and the current order meet in calculateMods,
 * which writes one factor per behaviour slot; orders enter through acceptOrder, which triggers
 * that calculation itself. Shot events pass to the fire correction data, stamped with game time
 * where needed, while incoming shots are queued in lists the bot owns. The behaviour count must be
 * set before a bot is constructed, because its arrays are sized then.
 */
#include "ai/bot/BotMain.h"

#include <algorithm>

#include "ai/bot/BotOrder.h"
#include "ai/bot/WaypointList.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IAICollisionHandler.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPDebugger.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

VH_AI_POOL(BotSoundEmittingObject, 64)

namespace {

using sarn::io::PlayerInputMap;

// The channels a bot drives, and only these.
constexpr PlayerInputMap c_botChannels[] = {
    sarn::io::PIYaw,         sarn::io::PIPitch,       sarn::io::PIRoll,        sarn::io::PIThrottle,
    sarn::io::PIMouseLookX,  sarn::io::PIMouseLookY,  sarn::io::PIFire,        sarn::io::PIUse,
    sarn::io::PIMenuSelect1, sarn::io::PIMenuSelect2, sarn::io::PIMenuSelect3, sarn::io::PIMenuSelect4,
    sarn::io::PIMenuSelect5, sarn::io::PIMenuSelect6, sarn::io::PIMenuSelect7, sarn::io::PIMenuSelect8,
    sarn::io::PIMenuSelect9, sarn::io::PIAltFire,     sarn::io::PIReload,      sarn::io::PILie,
    sarn::io::PICrouch,
};

} // namespace

// The record lives in pool storage, so it is built with placement new. When the pool yields
// nothing, m_record stays null and the holder still exists, so users of a holder must allow for
// that.
BotMain::VisionMemoryObject::VisionMemoryObject() : m_record(nullptr)
{
    void* storage = SpottedObject::s_pool.allocate(sizeof(SpottedObject));
    if (storage == nullptr) {
        allocationFailed();
        return;
    }
    m_record = new (storage) SpottedObject();
}

BotMain::VisionMemoryObject::~VisionMemoryObject()
{
    // Mirrors the constructor: the destructor is called by hand, then the storage returns to the
    // pool it came from. A plain delete would bypass the pool here.
    if (m_record) {
        m_record->~SpottedObject();
        SpottedObject::s_pool.deallocate(m_record, sizeof(SpottedObject));
    }
}

BotMain::BotMain(AIPlayer* player, unsigned botId, float* basicBehaviourMods, float moralMod, float marksmanship,
                 int harmlessThrsh, float presentMoral, BotOrder* order, BotMoralAdmin* moralAdmin, BotMemory* memory,
                 PlanInterpreter* planInterpreter, int side, UrgencyGenerator* selector,
                 UrgencyGenerator** behaviourUrgencyGenerators)
    : m_botId(botId), m_basicBehaviourMods(basicBehaviourMods), m_moralMod(moralMod), m_marksmanship(marksmanship),
      m_harmlessThrsh(harmlessThrsh), m_side(side), m_presentMoral(presentMoral),
      m_memory(memory ? memory : new BotMemory), m_moralAdmin(moralAdmin), m_planInterpreter(planInterpreter),
      m_selector(selector), m_behaviourUrgencyGenerators(behaviourUrgencyGenerators), m_player(player),
      m_activePath(nullptr)
{
    m_fireCorrectionData = std::make_unique<FireCorrectionData>();
    m_pointPath = std::make_unique<Path>();
    m_pointPathAlt = std::make_unique<Path>();
    m_objectPath = std::make_unique<Path>();
    m_avoidPath = std::make_unique<Path>();
    // A plain pointer into one of the buffers owned above; the path getters in the header
    // dereference it without a check, so it must never be null.
    m_activePath = m_pointPath.get();
    m_obstruction = std::make_unique<ObstructionDetection>();
    m_objectsBelowTime = now();

    const unsigned n = mu8NBehaviours;
    m_defaultOrders.assign(n, 1.0f);
    m_currentOrders = m_defaultOrders.data();
    m_currentBehaviourMods.assign(n, 0.0f);
    m_behaviours.assign(n, nullptr);

    // -1 means no behaviour is active, which makes getActiveBehaviour return null. It is set even
    // on a memory handed in by the caller, whose old index would point into slots that are still
    // empty.
    m_memory->m_currentBehaviour = -1;
    m_memory->m_time = 0.0;
    // Comes before the order is offered: m_takingOrders starts false, so unless this call turns it
    // on, the order is refused and deleted. The administrator receives a bot whose arrays are
    // sized but whose player input, frustums and script context do not exist yet.
    if (m_moralAdmin)
        m_moralAdmin->moralUpdate(this);
    if (order)
        recieveOrder(order);
    // Matters when the order was refused: acceptOrder then returns before calculating, and the
    // factors could still be the zeros assigned above.
    if (m_moralAdmin && order)
        calculateMods();

    m_playerInput = std::make_unique<sarn::io::PlayerInput>();
    for (PlayerInputMap channel : c_botChannels)
        m_playerInput->setInputIsMapped(channel, true);
    m_visionFrustum = std::make_unique<sarn::Frustum>();
    m_updateFrustum = std::make_unique<sarn::Frustum>();
    m_visionMemoryCursor = m_visionMemory.end();
    m_scriptContext = std::make_unique<BAPContext>();
    m_senseCandidates.reserve(40);
}

BotMain::~BotMain()
{
    // The bot's plan goes with it: nothing else holds it any more.
    delete m_plan;
    delete m_waypoints;
    // A shared administrator may serve other bots, so only an unshared one is deleted.
    if (m_moralAdmin && !m_moralAdmin->isShared())
        delete m_moralAdmin;
    m_scriptContext->clear();
    if (m_player) {
        if (m_player->getPlayer())
            m_player->removePlayerFromGame();
        delete m_player;
    }
    if (m_aStarResource >= 0 && IAIPathfinding::instance)
        releaseAStar();
    for (auto& [key, holder] : m_visionMemory)
        delete holder;
    for (auto& [time, record] : m_hearingMemory)
        delete record;
    for (FireObject* fire : m_incommingFire)
        delete fire;
}

float BotMain::now() const { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

double BotMain::updateTime() const { return IAITimer::instance ? IAITimer::instance->getUpdateTime() : 0.0; }

// Looks the handle up on each call instead of keeping a pointer; callers test the result for null.
Information* BotMain::equipment() const { return resolveInformation(m_currentEquipment); }

IAIPlayer* BotMain::getPlayer() { return m_player; }

int BotMain::getPlayerId()
{
    sarn::world::IPlayer* p = m_player ? m_player->getPlayer() : nullptr;
    return p ? p->getId() : -1;
}

void BotMain::setSide(int side)
{
    // The side is held in three places, the equipment's object, the bot and the player, and they
    // must change together.
    if (Information* own = equipment())
        if (IAIObject* object = own->getAIObject())
            object->setSide(side);
    m_side = side;
    if (m_player)
        m_player->setSide(side);
}

void BotMain::setName(const std::string& name)
{
    if (m_player && m_player->getPlayer())
        m_player->getPlayer()->setName(name);
}

std::string BotMain::getName() const { return m_player && m_player->getPlayer() ? m_player->getName() : ""; }

bool BotMain::isDead()
{
    // Deactivation wins over the player's state: a deactivated bot counts as dead even while its
    // player is alive.
    if (m_deactivated)
        return true;
    return !(m_player && m_player->getIsAlive());
}

KitType BotMain::getSpawnKit() { return static_cast<KitType>(m_player ? m_player->getSpawnKit() : 0); }

int BotMain::getSpawnPoint() const { return m_player ? m_player->getSpawnGroup() : -1; }

bool BotMain::isJustSpawned()
{
    // Returns true while the player is missing or dead, and once more on the first call after it
    // comes alive. That call clears the flag, so a second caller in the same life gets false. A
    // bot never polled while dead reports false from the start.
    if (!(m_player && m_player->getIsAlive())) {
        m_wasNotAlive = true;
        return true;
    }
    if (m_wasNotAlive) {
        m_wasNotAlive = false;
        return true;
    }
    return false;
}

// ---- morale and orders

void BotMain::calculateMods()
{
    for (unsigned i = 0; i < m_currentBehaviourMods.size(); ++i) {
        // The factors multiply, and a missing array counts as 1. With morale 2, personality 0.5,
        // global weight 1 and order 1.5 the result is 1.5; a single 0 switches the slot to 0
        // whatever the others say.
        float w = (m_currentMoralMods ? m_currentMoralMods[i] : 1.0f) *
                  (m_basicBehaviourMods ? m_basicBehaviourMods[i] : 1.0f) * (maBasicWeights ? maBasicWeights[i] : 1.0f);
        if (m_takingOrders && m_currentOrders)
            w *= m_currentOrders[i];
        m_currentBehaviourMods[i] = w;
    }
}

void BotMain::moralUpdate(float delta)
{
    // The change is scaled by the bot's own modifier first: with 0.5, a delta of 10 adds 5. The
    // administrator is called afterwards so that it sees the new value.
    m_presentMoral += m_moralMod * delta;
    if (m_moralAdmin)
        m_moralAdmin->moralUpdate(this);
}

void BotMain::setMoralAdmin(BotMoralAdmin* admin)
{
    // Setting the same administrator again must not delete the one about to be kept.
    if (admin == m_moralAdmin)
        return;
    if (m_moralAdmin && !m_moralAdmin->isShared())
        delete m_moralAdmin;
    m_moralAdmin = admin;
}

bool BotMain::acceptOrder(BotOrder* order, const std::list<unsigned>* objects)
{
    // The order belongs to the bot from the call on, so a refusal deletes it and the caller must
    // not touch it afterwards.
    if (!m_takingOrders || order == nullptr) {
        delete order;
        return false;
    }
    // An order with fewer factors than behaviours counts 1 for the rest.
    order->weights.resize(m_currentBehaviourMods.size(), 1.0f);
    // Frees the previous order together with the weights m_currentOrders pointed at, so that
    // pointer must be redirected before anything reads it. It is taken after the resize, which may
    // move the storage.
    m_order.reset(order);
    m_currentOrders = m_order->weights.data();
    m_orderedBehaviour = order->behaviourId;
    m_orderedObjects.clear();
    if (objects)
        m_orderedObjects = *objects;
    calculateMods();
    return true;
}

void BotMain::recieveOrder(BotOrder* order) { acceptOrder(order, nullptr); }

bool BotMain::recieveOrder(BotOrder* order, const std::list<unsigned>& objects) { return acceptOrder(order, &objects); }

std::list<unsigned>* BotMain::getOrderList(unsigned char behaviour)
{
    // Never null: for a behaviour without the order, the caller gets a separate list that nothing
    // here fills.
    return behaviour == m_orderedBehaviour ? &m_orderedObjects : &m_noOrderedObjects;
}

bool BotMain::isOrderedObject(unsigned handle, BotBehaviour* behaviour) const
{
    if (!m_takingOrders || m_orderedObjects.empty() || behaviour == nullptr ||
        behaviour->getId() != m_orderedBehaviour)
        return false;
    return std::find(m_orderedObjects.begin(), m_orderedObjects.end(), handle) != m_orderedObjects.end();
}

void BotMain::setWaypoints(WaypointList* waypoints)
{
    if (waypoints == m_waypoints)
        return;
    delete m_waypoints;
    m_waypoints = waypoints;
}

void BotMain::enableBotScriptDebugger(bool on)
{
    if (on && !m_debugger)
        m_debugger = std::make_unique<BAPDebugger>();
    else if (!on)
        m_debugger.reset();
}

BotBehaviour* BotMain::getBehaviour(unsigned number)
{
    return number < m_behaviours.size() ? m_behaviours[number] : nullptr;
}

BotBehaviour* BotMain::getActiveBehaviour()
{
    const int current = m_memory->m_currentBehaviour;
    return current >= 0 && static_cast<unsigned>(current) < m_behaviours.size() ? m_behaviours[static_cast<unsigned>(current)]
                                                                          : nullptr;
}

// ---- combat events and inclinations

void BotMain::setFiringTarget(unsigned handle)
{
    // Repeating the current target keeps its start time and the corrections gathered so far; only
    // a real change starts over.
    if (handle == m_firingTarget)
        return;
    m_firingTarget = handle;
    m_firingTargetTime = now();
    m_fireCorrectionData->newTarget(handle);
    m_fireCorrectionData->m_hasProjectileData = false;
    if (core::IAICollisionHandler::instance)
        core::IAICollisionHandler::instance->removeBotProjectile(static_cast<int>(m_botId));
}

const sarn::Vec3& BotMain::event_firing(bool& track, int shotId, const sarn::Vec3& firePosition)
{
    m_lastFiringTime = now();
    // Must run before the return, which hands out a reference into the correction data, not a
    // copy.
    track = m_fireCorrectionData->fired(shotId, firePosition);
    return m_fireCorrectionData->m_targetPoint;
}

void BotMain::event_projectile(FireObject* fire, unsigned attacker)
{
    if (fire) {
        // The two lists run in parallel, one attacker per shot, so they must grow and shrink
        // together. The bot now owns the shot and deletes it at the latest in its destructor.
        m_incommingFire.push_back(fire);
        m_incommingFireAttackers.push_back(attacker);
    }
}

void BotMain::event_shotHit(int shotId, sarn::world::IObject* hitObject, const sarn::Vec3& position)
{
    // Hitting something other than what the correction data accepts as its target is handled as a
    // miss at that position.
    if (!m_fireCorrectionData->hitTarget(hitObject))
        event_shotMissed(shotId, position);
}

void BotMain::event_shotMissed(int shotId, const sarn::Vec3& position)
{
    m_fireCorrectionData->missed(shotId, position, now(), core::IAICollisionHandler::instance,
                                 static_cast<int>(m_botId));
}

void BotMain::event_shotTimeOut(int shotId)
{
    m_fireCorrectionData->timedOut(shotId, core::IAICollisionHandler::instance, static_cast<int>(m_botId));
}

void BotMain::stepMoveInclination()
{
    // Smooths the sum gathered since the last step: 80 percent old value, 20 percent new. From 0
    // with a sum of 1 it becomes 0.2, and after a step with nothing added, 0.16. The sum is
    // cleared so each contribution counts once.
    m_moveInclination = 0.8f * m_moveInclination + 0.2f * m_moveInclinationSum;
    m_moveInclinationSum = 0.0f;
}

void BotMain::stepFireInclination()
{
    // Same smoothing as for movement, on its own sum, so the two can be stepped independently.
    m_fireInclination = 0.8f * m_fireInclination + 0.2f * m_fireInclinationSum;
    m_fireInclinationSum = 0.0f;
}

} // namespace kelv::vh::ai
