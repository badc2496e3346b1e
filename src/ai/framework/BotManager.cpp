/*
 * Keeps the bots: adds them from a prebuilt pool or the factory, deactivates and reactivates them,
 * passes game events on to them and to their side's strategic AI, and answers lookups. BotInfo
 * entries in m_bots own the bots, and the methods here only append to it until reset, so an index
 * stays valid in the active, unspawned and deactivated lists. Events arrive by player id and find
 * their bot through m_playerIds. Damage is collected first and dealt out by updateDamages, and
 * buildObjectMap must run before a bot can be found by its vehicle.
 */
#include "ai/framework/BotManager.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotOrder.h"
#include "ai/bot/IBotFactory.h"
#include "ai/core/Bot.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIMain.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/GamePort.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/InformationPool.h"
#include "base/Debug.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

// Only the starting size: recordPlayer grows the table when a higher player id comes.
constexpr std::size_t c_playerIdsAtStart = 256;

// Without settings this is -1, which leaves the pool empty and makes addBot refuse.
int maxBots() { return core::IAISettings::instance ? core::IAISettings::instance->getMaxNBots() : -1; }

} // namespace

BotManager::BotInfo::BotInfo(Bot* b) : bot(b) {}

// The entry owns its bot, so clearing m_bots deletes the bots too.
BotManager::BotInfo::~BotInfo() { delete bot; }

BotManager::BotManager(const AIServices& services) : m_services(services)
{
    setTuningDefaults();
    // The test keeps -1 out of the cast, where it would turn into a huge size and make reserve
    // throw.
    if (maxBots() > 0)
        m_bots.reserve(static_cast<std::size_t>(maxBots()));
    // Asks for one bot for each id below the limit. An id the factory returns null for is simply
    // missing from the pool, and addBot then makes that bot on demand.
    if (m_services.bots)
        for (int i = 0; i < maxBots(); ++i)
            if (Bot* bot = m_services.bots->makePooledBot(static_cast<unsigned>(i)))
                m_pool.push_back(bot);
    m_playerIds.assign(c_playerIdsAtStart, -1);
    // Made last, when the pool and the player table are ready, because it is given a reference to
    // this manager.
    m_gameFace = makeBotManagerFace(*this);
}

BotManager::~BotManager()
{
    // The face refers to this manager, so it goes before the bots it could ask for.
    m_gameFace.reset();
    reset();
    // Deletes the bots never taken out. Those taken were erased from the pool and have already
    // gone with m_bots, so none is deleted twice.
    for (Bot* bot : m_pool)
        delete bot;
    m_pool.clear();
}

// Run by both the constructor and reset, so tuning changed in between does not survive a reset.
void BotManager::setTuningDefaults()
{
    setLodLevelTicks(3, 2, 1);
    setLodLevelPriority(3, 2, 1);
    setPlannedDecisionMakingThreshold(0.5, 1.0, 3.0);
    setUnplannedDecisionMakingThreshold(0.3, 0.8, 2.0);
    setDecisionMakingInterleave(2, 2);
    setSensingQuotient(1, 1);
    setSystemQuotient(20, 40, 40);
}

// ---- helpers --------------------------------------------------------------------

BotManager::BotInfo* BotManager::infoOf(unsigned index) const
{
    // Gives null for an index past the end, which the lookups and statistics built on it rely on.
    return index < m_bots.size() ? m_bots[index].get() : nullptr;
}

const BotManager::BotInfo* BotManager::getBotInfo(unsigned index) const { return infoOf(index); }

// Reads one BotInfo field through a pointer to member. For an unknown index it returns T{}, which
// is 0, 0.0 or false.
template <class T>
T BotManager::statOf(unsigned index, T BotInfo::*field) const
{
    const BotInfo* info = infoOf(index);
    return info ? info->*field : T{};
}

Bot* BotManager::getBot(unsigned index) const
{
    const BotInfo* info = infoOf(index);
    return info ? info->bot : nullptr;
}

ISAI* BotManager::saiOf(int side) const
{
    return core::IAIMain::instance ? core::IAIMain::instance->getSAI(side) : nullptr;
}

bool BotManager::saiEnabled() const { return core::IAIMain::instance && core::IAIMain::instance->getSAIEnable(); }

// Makes a fresh order on each call, so no two bots share one. Each behaviour starts with weight 1.
BotOrder* BotManager::makeDefaultOrder() const
{
    auto* order = new BotOrder;
    const int behaviours = core::IAISettings::instance ? core::IAISettings::instance->getNBehaviours() : 0;
    order->weights.assign(static_cast<std::size_t>(std::max(behaviours, 0)), 1.0f);
    const int idle = BotBehaviourManager::m_instance ? BotBehaviourManager::m_instance->getBehaviourId("Idle") : -1;
    // The id has to fit a byte. An unknown "Idle" (-1), or an id above 255, becomes 255.
    order->behaviourId = idle >= 0 && idle <= 255 ? static_cast<std::uint8_t>(idle) : 255;
    return order;
}

// The value is a bot id, or -1 to clear the entry. The slot comes from the bot's present player
// id, so the player must be set on the bot before this is called.
void BotManager::recordPlayer(Bot* bot, int value)
{
    const int p = bot->getPlayerId();
    if (p < 0 || p >= c_playerIdLimit) {
        sarn::Debug(sarn::c_DTWarning) << "BotManager: player id " << p << " lies outside the bots' table";
        return;
    }
    // Grows just far enough: player id 300 in a table of 256 gives 301 entries, the new ones -1
    // for no bot.
    if (static_cast<std::size_t>(p) >= m_playerIds.size())
        m_playerIds.resize(static_cast<std::size_t>(p) + 1, -1);
    m_playerIds[static_cast<std::size_t>(p)] = value;
}

// Takes only the bot whose id equals the next index in m_bots, because the lists use the index and
// the id interchangeably. With three bots present it looks for id 3, and gives null if that one is
// not in the pool.
Bot* BotManager::takeFromPool()
{
    const auto id = static_cast<unsigned>(m_bots.size());
    const auto it = std::find_if(m_pool.begin(), m_pool.end(), [id](Bot* b) { return b->getBotId() == id; });
    if (it == m_pool.end())
        return nullptr;
    Bot* bot = *it;
    m_pool.erase(it);
    return bot;
}

// ---- life cycle ---------------------------------------------------------------

bool BotManager::addBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moralAdmin, float* personality,
                        sarn::world::IObject* vehicle)
{
    // The count is compared as signed. Compared as unsigned, a limit of -1 would become huge and
    // let every bot in.
    if (player == nullptr || static_cast<long>(m_bots.size()) >= maxBots())
        return false;
    // One player may drive only one bot, so a player already held by a bot is refused.
    for (const auto& info : m_bots)
        if (IAIPlayer* wrapper = info->bot->getPlayer(); wrapper && wrapper->getPlayer() == player)
            return false;
    m_lastCreated = nullptr;
    // The move comes before the next test, which looks at the vehicle the player is in by then.
    if (vehicle && !(m_services.game && m_services.game->putIntoVehicle(player, vehicle)))
        return false;
    // The player must be in a vehicle that has an AI object; otherwise no bot is made.
    if (aiObjectOf(player->getVehicle()) == nullptr)
        return false;
    const auto index = static_cast<unsigned>(m_bots.size());
    Bot* bot = takeFromPool();
    if (bot) {
        // A pooled bot was built without these values, so it is given here what makeBot receives
        // as arguments.
        if (IAIPlayer* wrapper = bot->getPlayer())
            wrapper->setPlayer(player);
        bot->setSide(side);
        bot->setMoralAdmin(moralAdmin);
        bot->setPersonality(personality);
        bot->moralUpdate(0.0f);
        bot->recieveOrder(makeDefaultOrder());
        bot->calculateMods();
    } else if (m_services.bots) {
        bot = m_services.bots->makeBot(player, index, personality, makeDefaultOrder(), moralAdmin, side, true);
    }
    if (bot == nullptr)
        return false;
    // Both updates come before the equipment is read, so that it reflects the vehicle the player
    // now has.
    bot->updateBotVehicle(nullptr);
    bot->updateBot();
    if (Information* information = resolveInformation(bot->getCurrentEquipment())) {
        // Raises the weight by 1 for this bot, on top of what the equipment already had.
        information->setWeight(information->getWeight() + 1.0f);
        if (m_services.bots)
            bot->setWaypoints(m_services.bots->makeEmptyWaypoints(information->getPosition()));
    }
    // Pushed before the BotInfo, but the index is the position the next line fills, so both agree.
    m_active.push_back(index);
    m_bots.push_back(std::make_unique<BotInfo>(bot));
    recordPlayer(bot, static_cast<int>(bot->getBotId()));
    m_lastCreated = bot;
    return true;
}

bool BotManager::addUnspawnedBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moralAdmin,
                                 float* personality)
{
    m_lastCreated = nullptr;
    if (player == nullptr || m_services.bots == nullptr)
        return false;
    const auto index = static_cast<unsigned>(m_bots.size());
    // Goes straight to the factory and never draws on the pool.
    Bot* bot = m_services.bots->makeBot(player, index, personality, makeDefaultOrder(), moralAdmin, side, false);
    if (bot == nullptr)
        return false;
    m_unspawned.push_back(index);
    m_bots.push_back(std::make_unique<BotInfo>(bot));
    recordPlayer(bot, static_cast<int>(bot->getBotId()));
    m_lastCreated = bot;
    return true;
}

bool BotManager::reactivateBot(sarn::world::IPlayer* player, int side, const std::string& name)
{
    if (m_deactivated.empty() || player == nullptr)
        return false;
    // Deactivated bots are added at the back and taken from the front, so the one waiting longest
    // returns first.
    const unsigned index = m_deactivated.front();
    Bot* bot = getBot(index);
    if (IAIPlayer* wrapper = bot->getPlayer())
        wrapper->setPlayer(player);
    bot->setSide(side);
    bot->setName(name);
    bot->setAsDeactivated(false);
    // Has to follow setPlayer, so that the entry is made under the new player's id.
    recordPlayer(bot, static_cast<int>(index));
    // The bot comes back as unspawned, not active.
    m_unspawned.push_back(index);
    // A side without a strategic AI has nobody to tell.
    if (ISAI* sai = saiOf(side))
        sai->addBot(bot);
    m_deactivated.pop_front();
    return true;
}

int BotManager::deactivateBot(int side)
{
    // Only unspawned bots are considered, and the first one of that side in list order is taken.
    const auto it = std::find_if(m_unspawned.begin(), m_unspawned.end(),
                                 [this, side](unsigned i) { return getBot(i)->getSide() == side; });
    if (it == m_unspawned.end())
        return -1;
    const unsigned index = *it;
    m_unspawned.erase(it);
    m_deactivated.push_back(index);
    Bot* bot = getBot(index);
    // Keeps the player id for later, as the table entry is cleared and the player detached right
    // after.
    m_lastDeactivatedPlayerId = bot->getPlayerId();
    recordPlayer(bot, -1);
    if (IAIPlayer* wrapper = bot->getPlayer())
        wrapper->setPlayer(nullptr);
    bot->setAsDeactivated(true);
    return static_cast<int>(index);
}

// Returns the bot's id, or -1 if nothing was changed. An unspawned bot can always be deactivated,
// an active one only while it is dead.
int BotManager::deactivateBotFromPlayerId(int playerId)
{
    Bot* bot = getBotFromPlayerId(playerId);
    if (bot == nullptr)
        return -1;
    const unsigned id = bot->getBotId();
    auto clearPlayer = [bot] {
        if (IAIPlayer* wrapper = bot->getPlayer())
            wrapper->setPlayer(nullptr);
    };
    if (const auto it = std::find(m_unspawned.begin(), m_unspawned.end(), id); it != m_unspawned.end()) {
        bot->setAsDeactivated(true);
        clearPlayer();
        m_unspawned.erase(it);
        m_deactivated.push_back(id);
    } else {
        // Refused before any list is touched, so a living bot stays exactly as it was.
        if (!bot->isDead())
            return -1;
        const auto active = std::find(m_active.begin(), m_active.end(), id);
        if (active == m_active.end())
            return -1;
        m_active.erase(active);
        m_deactivated.push_back(id);
        bot->setAsDeactivated(true);
        clearPlayer();
    }
    // The index lies within the table, since getBotFromPlayerId has just found a bot under it.
    m_playerIds[static_cast<std::size_t>(playerId)] = -1;
    return static_cast<int>(id);
}

// ---- events -------------------------------------------------------------------

void BotManager::setBotIsDead(int playerId)
{
    Bot* bot = getBotFromPlayerId(playerId);
    if (bot == nullptr)
        return;
    // Marks the time between death and the next spawn. setBotIsAlive ends it, and vehicle changes
    // during it do not reach the plan.
    bot->setIsInTransitionPhase(true);
    if (ISAI* sai = saiEnabled() ? saiOf(bot->getSide()) : nullptr)
        sai->setBotIsDead(static_cast<int>(bot->getBotId()));
}

void BotManager::setBotIsAlive(int playerId)
{
    Bot* bot = getBotFromPlayerId(playerId);
    // Acts only on a bot that setBotIsDead has marked, so a repeated call does nothing.
    if (bot == nullptr || !bot->isInTransitionPhase())
        return;
    bot->setIsInTransitionPhase(false);
    bot->updateBotVehicle(nullptr);
    bot->updateBot();
    // Read after the updates, so the spawn point is the position of the new equipment.
    if (Information* information = resolveInformation(bot->getCurrentEquipment()))
        bot->setSpawnCoord(information->getPosition());
    if (ISAI* sai = saiEnabled() ? saiOf(bot->getSide()) : nullptr)
        sai->setBotIsAlive(static_cast<int>(bot->getBotId()));
}

void BotManager::setBotChangedVehicle(int playerId, IAIObject* vehicle)
{
    Bot* bot = getBotFromPlayerId(playerId);
    if (bot == nullptr)
        return;
    // AIOFPhysical is a bit number, not a mask, hence the shift. This step comes before the
    // transition test, so it also happens for a dead bot.
    if (vehicle && (vehicle->getFlags() & (1u << AIOFPhysical)) != 0)
        if (auto* physical = plugInOf<IAIObjectPhysical>(vehicle, AIOFPhysical))
            physical->enablePhysics(vehicle->getSide());
    if (bot->isInTransitionPhase() || bot->isDead())
        return;
    bot->updateBotVehicle(nullptr);
    bot->updateBot();
    // The old plan was made in the previous vehicle, so it must not be carried on in this one.
    bot->invalidatePlan();
    if (ISAI* sai = saiEnabled() ? saiOf(bot->getSide()) : nullptr)
        sai->setBotHasChangedEquipment(static_cast<int>(bot->getBotId()));
}

void BotManager::playerRequestPlayerControlObject(sarn::world::IPlayer* requester, sarn::world::IPlayer* botPlayer)
{
    if (botPlayer == nullptr || !botPlayer->getIsAIPlayer() || requester == nullptr || m_services.game == nullptr)
        return;
    // Only a player of the bot's own team may make the request.
    if (m_services.game->getTeam(requester) != m_services.game->getTeam(botPlayer))
        return;
    Bot* bot = getBotFromPlayerId(botPlayer->getId());
    if (bot == nullptr || bot->isDead())
        return;
    bot->playerRequestPlayerControlObject(requester);
}

sarn::world::IObject* BotManager::getBotRequestedPlayerControlObject(sarn::world::IPlayer* botPlayer) const
{
    if (botPlayer == nullptr || !botPlayer->getIsAIPlayer())
        return nullptr;
    Bot* bot = getBotFromPlayerId(botPlayer->getId());
    if (bot == nullptr || bot->isDead())
        return nullptr;
    // Follows the bot's change target to its world object, giving null as soon as one link is
    // absent.
    Information* information = resolveInformation(bot->getChangeTarget());
    IAIObject* object = information ? information->getAIObject() : nullptr;
    return object ? object->getObject() : nullptr;
}

void BotManager::registerDamageOnBot(float damage, int botIndex, int sourceIndex)
{
    BotInfo* info = botIndex >= 0 ? infoOf(static_cast<unsigned>(botIndex)) : nullptr;
    // Damage that is not finite is dropped. Once a NaN is added, the sum stays NaN and fails the
    // test for more than zero, which would lose the real damage with it.
    if (info == nullptr || !std::isfinite(damage))
        return;
    info->damage += damage;
    // The last source is charged with the whole sum: 10 from bot 2 and then 5 from bot 4 becomes
    // 15 from bot 4.
    info->damageSource = sourceIndex;
}

void BotManager::updateDamages()
{
    for (const auto& info : m_bots) {
        if (!info->bot->isDead() && info->damage > 0.0f)
            if (IAIEnvironment* environment = IAIEnvironment::instance) {
                // A negative source index gives a null source, and the damage is still dealt.
                Bot* source = info->damageSource >= 0 ? getBot(static_cast<unsigned>(info->damageSource)) : nullptr;
                environment->giveDamage(resolveInformation(info->bot->getCurrentEquipment()), source, info->damage);
            }
        // Cleared even when nothing was dealt, so damage to a dead bot does not wait for its next
        // life.
        info->damage = 0.0f;
    }
}

void BotManager::buildObjectMap()
{
    // Built anew from the active bots, so vehicles they have left drop out.
    m_objects.clear();
    m_pathfinding = {};
    for (const unsigned index : m_active) {
        BotInfo* info = infoOf(index);
        IAIPlayer* wrapper = info->bot->getPlayer();
        IAIObject* vehicle = wrapper ? wrapper->getCurrentVehicle() : nullptr;
        if (vehicle == nullptr)
            continue;
        // A shared vehicle stays with the first bot in active order.
        m_objects.emplace(vehicle, index);
        // Such a bot stays in the map but is not queued for a second search.
        if (info->isPathfinding)
            continue;
        if ((vehicle->getFlags() & (1u << AIOFMobile)) != 0)
            m_pathfinding.push(info);
    }
}

// ---- lookups --------------------------------------------------------------------

unsigned BotManager::getNumberOfActiveBots() const
{
    // Unspawned bots count as active here: ten bots with three deactivated give 7.
    return static_cast<unsigned>(m_bots.size() - m_deactivated.size());
}

Bot* BotManager::getBotFromPlayerId(int playerId) const
{
    if (playerId < 0 || static_cast<std::size_t>(playerId) >= m_playerIds.size())
        return nullptr;
    const int id = m_playerIds[static_cast<std::size_t>(playerId)];
    return id < 0 ? nullptr : getBotFromId(static_cast<unsigned>(id));
}

Bot* BotManager::getBotFromName(const std::string& name) const
{
    for (const auto& info : m_bots) {
        IAIPlayer* wrapper = info->bot->getPlayer();
        // Bots without a player, such as deactivated ones, are passed over before their name is
        // asked for.
        if (wrapper && wrapper->getPlayer() && wrapper->getName() == name)
            return info->bot;
    }
    return nullptr;
}

Bot* BotManager::getBot(IAIObject* vehicle) const
{
    // Answers from the last buildObjectMap, so a vehicle change since then is not seen.
    const auto it = m_objects.find(vehicle);
    return it == m_objects.end() ? nullptr : getBot(it->second);
}

bool BotManager::reset()
{
    // Deletes the bots. The pathfinding queue holds raw BotInfo pointers, so it has to be emptied
    // in the same call. The pool is not refilled: if bots 0 to 2 came from it, the next addBot
    // finds no pooled bot 0 and asks the factory.
    m_bots.clear();
    m_plannedDecisions = {};
    m_unplannedDecisions = {};
    m_sensing = {};
    m_pathfinding = {};
    m_active.clear();
    m_unspawned.clear();
    m_deactivated.clear();
    m_pendingPathfinding.clear();
    m_objects.clear();
    m_selection.clear();
    m_lastCreated = nullptr;
    setTuningDefaults();
    m_hearingCursor = 0;
    return true;
}

void BotManager::enableBotScriptDebugger(bool on)
{
    // Reaches deactivated bots too, but not those still in the pool.
    for (const auto& info : m_bots)
        info->bot->enableBotScriptDebugger(on);
}

// ---- statistics -------------------------------------------------------------------

void BotManager::resetStatistics()
{
    for (unsigned i = 0; i < m_bots.size(); ++i)
        resetStatistics(i);
}

void BotManager::resetStatistics(unsigned index)
{
    // Clears the counters and run times only; collected damage and the pathfinding results stay.
    // An unknown index is ignored.
    if (BotInfo* info = infoOf(index)) {
        info->decisionMakingBehaviourUpdateCount = 0;
        info->planExecutionUpdateCount = 0;
        info->decisionMakingUpdateCount = 0;
        info->sensingUpdateCount = 0;
        info->planExecutionRunTime = 0.0;
        info->decisionMakingRunTime = 0.0;
        info->sensingRunTime = 0.0;
    }
}

// A zero can mean that nothing was counted or that the index has no bot.
unsigned BotManager::getPlanExecutionUpdateCount(unsigned index) const { return statOf(index, &BotInfo::planExecutionUpdateCount); }
unsigned BotManager::getDecisionMakingUpdateCount(unsigned index) const { return statOf(index, &BotInfo::decisionMakingUpdateCount); }
unsigned BotManager::getSensingUpdateCount(unsigned index) const { return statOf(index, &BotInfo::sensingUpdateCount); }
unsigned BotManager::getDecisionMakingBehaviourUpdateCount(unsigned index) const { return statOf(index, &BotInfo::decisionMakingBehaviourUpdateCount); }
double BotManager::getPlanExecutionRunTime(unsigned index) const { return statOf(index, &BotInfo::planExecutionRunTime); }
double BotManager::getDecisionMakingRunTime(unsigned index) const { return statOf(index, &BotInfo::decisionMakingRunTime); }
double BotManager::getSensingRunTime(unsigned index) const { return statOf(index, &BotInfo::sensingRunTime); }
bool BotManager::isPathfinding(unsigned index) const { return statOf(index, &BotInfo::isPathfinding); }
// False is no proof of a failed search: it is also the answer for an unknown index.
bool BotManager::getLastPathfindingSucceeded(unsigned index) const { return statOf(index, &BotInfo::lastPathfindingSucceeded); }
bool BotManager::getPathfindingStall(unsigned index) const { return statOf(index, &BotInfo::pathfindingStall); }
double BotManager::getLastPathfindingRunTime(unsigned index) const { return statOf(index, &BotInfo::lastPathfindingRunTime); }

} // namespace kelv::vh::ai
