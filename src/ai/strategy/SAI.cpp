/*
 * Runs one side's strategic commander as a state machine that update() advances within a time
 * budget per call. A cycle gathers battle strengths, updates the side's map, sweeps the strategic
 * objects, picks a strategy by weighted chance and then hands bots out to attack and defend. Each
 * bot has a record in m_botInfos, and the BotInfo methods move its id between the free and
 * assigned sets held here and the present, available and assigned sets held by the objects. Those
 * sets and the record's positions describe the same bot, so they have to change together. Births,
 * deaths, vehicle changes and strategy changes all go through these methods for that reason.
 */
#include "ai/strategy/SAI.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/BotSpawner.h"
#include "ai/strategy/Strategy.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

using SC = StrategyConditionEnums;
using Status = StatusMapEnums::Status;

// Without a timer the time is 0, so time differences come out as 0 instead of failing.
float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

// The pointer is dereferenced untested, so the manager has to exist before anything here runs.
AIStrategicObjectManager& objects() { return *AIStrategicObjectManager::getInstance(); }

// Also serves as the validity test for stored positions: a record holding -1 stands at, or is
// ordered to, no object, and callers branch on the null result.
AIStrategicObject* objectOf(int id) { return objects().getStrategicObject(id); }

// Accepts null, so callers can pass the result of resolveInformation straight in.
bool isUnit(Information* information)
{
    return information && (information->getPlugInFlags() & (1u << IPKUnit)) != 0;
}

class UnitPredicate final : public IAIInformationGridPredicate {
public:
    bool includeInformation(Information* record) const override { return isUnit(record); }
};

// Slot 3 is read as the unit plug-in. A record without an object, or an object without that
// plug-in, counts as unoccupied and so adds no strength.
bool unitOccupied(Information* information)
{
    AIObject* object = information->aiObject();
    auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr;
    return unit && unit->isOccupied();
}

// The result indexes tables of six, so it has to stay within 0 to 5. A missing physical plug-in or
// a type outside that range, such as 6 or -1, falls back to 0.
int strengthTypeOf(Information* information)
{
    auto* physical = plugInOf<IPIPhysical>(information, IPKPhysical);
    const int type = physical ? physical->getStrengthType() : 0;
    return type >= 0 && type < 6 ? type : 0;
}

// The status is the one seen by the given side, so the same neighbour can be Owned for one side
// and Hostile for the other. Null neighbours are skipped.
bool hasNeighbourWithStatus(const AIStrategicObject& object, Status status, int side)
{
    for (const AIStrategicObject* n : object.getNeighbours())
        if (n && n->getStatus(side) == status)
            return true;
    return false;
}

// Over the areas that lead here, not those this one leads to.
bool hasNeighbouringObjectWithStatus(const AIStrategicObject& object, Status status, int side)
{
    for (const AIStrategicObject* n : object.getNeighbouringObjects())
        if (n && n->getStatus(side) == status)
            return true;
    return false;
}

} // namespace

// ---- roster records -------------------------------------------------------------------------

int SAI::BotInfo::id() const { return static_cast<int>(m_bot->getBotId()); }

// Puts the bot at the object with no order and into the free set. Nothing is cleared first, so a
// bot that may still be listed elsewhere has to go through remove() beforehand, as setBotIsAlive
// does.
void SAI::BotInfo::respawn(AIStrategicObject* object, SAI* sai)
{
    currentPos = object->getId();
    orderedPos = -1;
    object->setAsPresentUnit(id(), sai->m_side);
    sai->m_freeBots.insert(id());
}

// Does nothing, not even to currentPos, when the bot is not listed as present at the object it is
// said to leave.
void SAI::BotInfo::occupy(AIStrategicObject* from, AIStrategicObject* to, SAI* sai)
{
    BotSet& present = from->getPresentUnits(sai->m_side);
    auto it = present.find(id());
    if (it != present.end())
        occupy(it, from, to, sai);
}

// Moves the presence and, if the bot was available at the old object, the same role to the new
// one. An order under way stays untouched. The two objects must differ, because the bot is taken
// out of the old one after it was entered in the new one; handleChangingBot checks this.
void SAI::BotInfo::occupy(BotSet::iterator& presentIt, AIStrategicObject* from, AIStrategicObject* to, SAI* sai)
{
    const int side = sai->m_side;
    to->setAsPresentUnit(id(), side);
    if (from->unregisterAvailableAttacker(id(), side))
        to->registerAvailableAttacker(id(), side);
    else if (from->unregisterAvailableDefender(id(), side))
        to->registerAvailableDefender(id(), side);
    from->removeAsPresentUnit(presentIt, side);
    currentPos = to->getId();
}

// Only a free bot can be assigned; for any other the call has no effect.
void SAI::BotInfo::assign(bool attack, SAI* sai)
{
    auto it = sai->m_freeBots.find(id());
    if (it != sai->m_freeBots.end())
        assign(it, attack, sai);
}

// Turns a free bot into an available attacker or defender at the object where it stands; it has no
// target yet. The iterator comes back on the next free bot, so a caller can go on walking
// m_freeBots.
void SAI::BotInfo::assign(BotSet::iterator& freeIt, bool attack, SAI* sai)
{
    const int bot = id();
    if (AIStrategicObject* at = objectOf(currentPos)) {
        if (attack)
            at->registerAvailableAttacker(bot, sai->m_side);
        else
            at->registerAvailableDefender(bot, sai->m_side);
    }
    freeIt = sai->m_freeBots.erase(freeIt);
    sai->m_assignedBots.insert(bot);
}

// Looks the bot up among those available in the given role at its current object. A bot that
// stands nowhere, or is available only in the other role, gets no order.
void SAI::BotInfo::assignToObject(AIStrategicObject* target, bool attack, SAI* sai)
{
    AIStrategicObject* at = objectOf(currentPos);
    if (at == nullptr)
        return;
    BotSet& available = at->getAvailableBots(attack, sai->m_side);
    auto it = available.find(id());
    if (it != available.end())
        assignToObject(it, target, attack, sai);
}

// Turns an available bot into one ordered to the target: it leaves the available set of its
// current object and enters the target's assigned set. It stays in m_assignedBots and currentPos
// does not move, since the order does not mean arrival. The iterator must belong to the current
// object's available set for this same role.
void SAI::BotInfo::assignToObject(BotSet::iterator& availableIt, AIStrategicObject* target, bool attack, SAI* sai)
{
    const int side = sai->m_side;
    orderedPos = lastOrderedPos = target->getId();
    orderTime = gameTime();
    if (AIStrategicObject* at = objectOf(currentPos)) {
        if (attack)
            at->unregisterAvailableAttacker(availableIt, side);
        else
            at->unregisterAvailableDefender(availableIt, side);
    }
    target->getAssignedUnits(side).insert(id());
}

// Does nothing if the bot is not among the units assigned to this object.
void SAI::BotInfo::removeAssigned(AIStrategicObject* object, bool release, SAI* sai)
{
    BotSet& assigned = object->getAssignedUnits(sai->m_side);
    auto it = assigned.find(id());
    if (it != assigned.end())
        removeAssigned(object, it, release, sai);
}

// Cancels an order and moves the iterator to the next assigned bot. With release the bot leaves
// m_assignedBots but is not yet in m_freeBots, so callers that keep it follow with free(false).
// Without release it becomes available again at its current object, in the role the cancelled
// object had. lastOrderedPos survives either way.
void SAI::BotInfo::removeAssigned(AIStrategicObject* object, BotSet::iterator& assignedIt, bool release, SAI* sai)
{
    const int side = sai->m_side;
    assignedIt = object->getAssignedUnits(side).erase(assignedIt);
    if (release) {
        sai->m_assignedBots.erase(id());
    } else if (AIStrategicObject* at = objectOf(currentPos)) {
        if (object->isAttack(side))
            at->registerAvailableAttacker(id(), side);
        else
            at->registerAvailableDefender(id(), side);
    }
    orderedPos = -1;
    orderTime = 0.0f;
}

// Pass release as true for a bot that is still assigned but has no order: it is then withdrawn
// from the available sets and from m_assignedBots. Pass false after removeAssigned with release,
// which has done the assigned part already.
void SAI::BotInfo::free(bool release, SAI* sai)
{
    orderedPos = -1;
    if (release) {
        // A bot is available in one role at most, so the defenders are tried only when it was not
        // among the attackers.
        if (AIStrategicObject* at = objectOf(currentPos))
            if (!at->unregisterAvailableAttacker(id(), sai->m_side))
                at->unregisterAvailableDefender(id(), sai->m_side);
        sai->m_assignedBots.erase(id());
    }
    sai->m_freeBots.insert(id());
}

// For walks over an object's available set. The unregister call receives the iterator itself, and
// the loop in changeStrategy has no step of its own, so it relies on the iterator being moved on
// here.
void SAI::BotInfo::free(AIStrategicObject* object, bool attack, BotSet::iterator& availableIt, SAI* sai)
{
    const int bot = id();
    if (attack)
        object->unregisterAvailableAttacker(availableIt, sai->m_side);
    else
        object->unregisterAvailableDefender(availableIt, sai->m_side);
    sai->m_assignedBots.erase(bot);
    sai->m_freeBots.insert(bot);
}

// Takes the bot out of every set, whichever state it is in: ordered, available or free. The record
// itself stays, with its currentPos unchanged.
void SAI::BotInfo::remove(SAI* sai)
{
    if (AIStrategicObject* target = objectOf(orderedPos))
        removeAssigned(target, true, sai);
    else if (objectOf(currentPos) && sai->m_assignedBots.count(id()))
        free(true, sai);
    if (AIStrategicObject* at = objectOf(currentPos))
        at->removeAsPresentUnit(id(), sai->m_side);
    // Must come last, because free(true) above has just put the bot into the free set.
    sai->m_freeBots.erase(id());
}

// Only clears the record's own fields. The sets are emptied by remove(), which needs the positions
// and therefore has to run before this.
void SAI::BotInfo::setAsDead()
{
    orderedPos = lastOrderedPos = currentPos = -1;
    aliveTime = 0.0f;
}

// Notes a destination and the time without giving an order: orderedPos and the assigned sets stay
// as they are.
void SAI::BotInfo::setLastOrderedSquare(int objectId)
{
    lastOrderedPos = objectId;
    orderTime = gameTime();
}

// ---- the commander ------------------------------------------------------------------------

SAI::SAI(int side, int, int, sarn::Vec2 corner1, sarn::Vec2 corner2)
    : m_map(std::make_unique<SAIMap>(side, 1, 1, corner1, corner2, nullptr, mapClock ? mapClock() : nullptr)),
      m_side(side),
      m_friendMask(side >= 0 && side < 31 ? 1 << side : 0), m_enemyMask(side == 1 ? 4 : 2)
{
    // The roster gets its size once, here, and is indexed by bot id. With a maximum of 32, ids 0
    // to 31 have a slot and a bot with id 32 is passed over in prepareUpdate. Without settings
    // there are no slots at all.
    const core::IAISettings* settings = core::IAISettings::instance;
    const int bots = settings ? settings->getMaxNBots() : 0;
    m_botInfos.resize(bots > 0 ? static_cast<std::size_t>(bots) : 0);
}

SAI::~SAI() = default;

// Returns a plain new object, so the caller owns it.
ISAI* SAI::create(int side, int mapX, int mapY, sarn::Vec2 corner1, sarn::Vec2 corner2)
{
    return new SAI(side, mapX, mapY, corner1, corner2);
}

// Null for a negative id, an id beyond the roster and a slot without a bot, so callers need only
// one test.
SAI::BotInfo* SAI::getBotInfo(int botId) const
{
    return botId >= 0 && static_cast<std::size_t>(botId) < m_botInfos.size()
               ? m_botInfos[static_cast<std::size_t>(botId)].get()
               : nullptr;
}

// Does as many steps as fit in the budget and leaves the rest to later calls. m_phase and the
// sweep cursor hold the place between calls.
void SAI::update(float budget)
{
    IAITimer* timer = IAITimer::instance;
    const double t0 = timer ? timer->getUpdateTime() : 0.0;
    // A twentieth of the budget is held back: 10 becomes 9.5. The time is looked at between steps
    // and not inside them, so a single long step can still run past the limit.
    const double limit = 0.95 * static_cast<double>(budget);
    auto left = [&] { return (timer ? timer->getUpdateTime() : 0.0) - t0 <= limit; };
    checkpointPassed("SAIUpdate_4");
    const float dt = timer ? timer->getTimeIncrease() : 0.0f;
    for (auto& info : m_botInfos)
        if (info)
            info->aliveTime += dt;
    checkpointPassed("SAIUpdate_5");
    checkpointPassed("SAIUpdate_5_1");
    checkpointPassed("SAIUpdate_5_2");

    auto bracket = [](const char* begin, const char* end, auto&& work) {
        checkpointPassed(begin);
        work();
        checkpointPassed(end);
    };
    // The case numbers are labels, not an order. A cycle runs 18, 2, 1, 3, 5, 6, 7, 8, 9, 10 and
    // then either 11, 12, 13 or 14, and ends at 18 again. A finished step sets the next phase
    // before the time is tested, so it is not repeated when the budget runs out.
    for (bool running = true; running;) {
        switch (m_phase) {
        case 18:
        case 0:
            m_phase = 2;
            running = left();
            break;
        case 2:
            updateStrengths();
            m_phase = 1;
            running = left();
            break;
        case 1:
            checkpointPassed("SAIMap::update Begin");
            m_mapUpdated = m_map->update(this, static_cast<float>(limit));
            checkpointPassed("SAIMap::update End");
            // The phase stays at 1, so the next call goes on with the map before anything else is
            // done.
            if (!m_mapUpdated) {
                running = false;
                break;
            }
            m_phase = 3;
            running = left();
            break;
        case 3: {
            const float frequency = core::IAISettings::instance ? core::IAISettings::instance->getSAIUpdateFrequency() : 0.0f;
            // The setting is used as the least time between two cycle starts, not as a rate. Until
            // it has passed, each call returns here and the later steps wait.
            if (gameTime() - m_cycleStartTime <= frequency) {
                running = false;
                break;
            }
            prepareUpdate();
            m_phase = 5;
            running = left();
            break;
        }
        case 5: {
            checkpointPassed("SAI::updateStrategicObjects Begin");
            bool done = false;
            // One object is handled per round, with the time tested before each. If time runs out,
            // the phase stays at 5 and the cursor keeps its place for the next call.
            while (!done) {
                if (!left())
                    break;
                done = updateStrategicObjects();
            }
            checkpointPassed("SAI::updateStrategicObjects End");
            if (!done) {
                running = false;
                break;
            }
            m_phase = 6;
            running = left();
            break;
        }
        case 6:
            bracket("SAI::chooseStrategy Begin", "SAI::chooseStrategy End", [&] { chooseStrategy(); });
            m_phase = 7;
            running = left();
            break;
        case 7:
            bracket("SAI::modifyStrategicObjectsTemperatures Begin", "SAI::modifyStrategicObjectsTemperatures End",
                    [&] { modifyStrategicObjectsTemperatures(); });
            m_phase = 8;
            running = left();
            break;
        case 8:
            bracket("SAI::updateBotPos Begin", "SAI::updateBotPos End", [&] { updateBotPositions(); });
            m_phase = 9;
            running = left();
            break;
        case 9:
            bracket("SAI::updateDistr Begin", "SAI::updateDistr End", [&] { updateDistribution(); });
            m_phase = 10;
            running = left();
            break;
        case 10:
            bracket("SAI::distributeResources Begin", "SAI::distributeResources End", [&] { distributeResources(); });
            // A side that holds no area skips the defence and attack steps and goes to the
            // distribution made for that case.
            m_phase = m_map->getFriendlyStates()[SC::NumberOfFriendlyAreas] == 0.0f ? 14 : 11;
            running = left();
            break;
        case 11:
            bracket("SAI::distributeDefence Begin", "SAI::distributeDefence End", [&] { distributeDefence(); });
            m_phase = 12;
            running = left();
            break;
        case 12:
            bracket("SAI::distributeAttack Begin", "SAI::distributeAttack End", [&] { distributeAttack(); });
            m_phase = 13;
            running = left();
            break;
        case 13:
            bracket("SAI::distributeArtillery Begin", "SAI::distributeArtillery End", [] {});
            m_phase = 18;
            running = false;
            break;
        case 14:
            bracket("SAI::distributeWNA Begin", "SAI::distributeWNA End", [&] { distributeWithNoAreas(); });
            m_phase = 18;
            running = false;
            break;
        default:
            running = false;
            break;
        }
    }
    checkpointPassed("SAIUpdate_6");
}

// Handles one object per call and returns true once the sweep is through. An empty list is through
// after a single call.
bool SAI::updateStrategicObjects()
{
    AIStrategicObjectManager& manager = objects();
    // A list that changed under the sweep is swept again from its start.
    if (m_restartObjects || manager.getObjectCount() != m_sweepCount) {
        m_objectsChanged = false;
        m_restartObjects = false;
        m_objectCursor = 0;
        m_sweepCount = manager.getObjectCount();
    }
    if (AIStrategicObject* object = manager.getStrategicObject(m_objectCursor)) {
        bool changed = false;
        object->update(m_side, m_map.get(), this, changed);
        if (changed)
            m_objectsChanged = true;
    }
    ++m_objectCursor;
    if (m_objectCursor < manager.getObjectCount())
        return false;
    // A change in one object affects them all: each is marked dirty and gives up its assigned
    // resources, so the distribution later in the cycle starts afresh. This waits for the end of
    // the sweep, when the flag covers the whole list.
    if (m_objectsChanged)
        for (int i = 0; i < manager.getObjectCount(); ++i)
            if (AIStrategicObject* object = manager.getStrategicObject(i)) {
                object->setAsDirty(m_side);
                object->releaseAssignedResources(m_side);
            }
    m_restartObjects = true;
    return true;
}

void SAI::modifyStrategicObjectsTemperatures()
{
    Strategy* strategy = getActiveStrategy();
    AIStrategicObjectManager& manager = objects();
    for (int i = 0; i < manager.getObjectCount(); ++i)
        if (AIStrategicObject* object = manager.getStrategicObject(i))
            object->updateTemperature(strategy, m_side);
}

// Clears heats, strength tables and progress but keeps the roster, the strategies and the active
// choice. With the old heats at 0, any strategy that has heat at the next choice counts as changed
// and forces a new draw.
bool SAI::reset()
{
    for (StrategyContainer& c : m_strategies)
        c.heat = c.currentHeat = 0.0f;
    for (float* table : {m_enemyStrengths, m_enemyTypes, m_ownStrengths, m_ownTypes})
        for (int i = 0; i < 6; ++i)
            table[i] = 0.0f;
    m_mapUpdated = false;
    // Far enough in the past that the wait in phase 3 is over at once for any update interval
    // below 1000.
    m_cycleStartTime = -1000.0f;
    m_phase = 18;
    m_attackTally = m_defenceTally = 0;
    return true;
}

// ---- strengths ----------------------------------------------------------------------------

void SAI::updateStrengths()
{
    // Adds what the side knows of all units to the tables, then halves them, so older sightings
    // fade out. A steady strength of 8 starting from 0 gives 4, then 6, then 7, and approaches 8.
    // A unit no longer seen fades by half each cycle.
    IAIEnvironment* environment = IAIEnvironment::instance;
    IAIInformationGrid* grid = environment ? environment->getInformationGrid(m_side, true) : nullptr;
    if (grid) {
        std::vector<unsigned> handles;
        const UnitPredicate units;
        grid->getAllInformation(handles, &units, nullptr);
        for (const unsigned handle : handles) {
            Information* first = resolveInformation(handle);
            if (first == nullptr)
                continue;
            // Every side other than this one counts as enemy.
            const bool own = first->getSide() == m_side;
            float* strengths = own ? m_ownStrengths : m_enemyStrengths;
            float* types = own ? m_ownTypes : m_enemyTypes;
            // Counts a record in proportion to its security: at 0.5 a battle strength of 8 adds 4,
            // and the type count grows by 0.5. The unit test is repeated here because secondary
            // objects did not pass the grid's predicate.
            auto add = [&](Information* r) {
                if (!isUnit(r) || !unitOccupied(r))
                    return;
                const float w = r->getSecurity();
                if (auto* unit = plugInOf<IPIUnit>(r, IPKUnit)) {
                    const float* battle = unit->getBattleStrengths();
                    for (int i = 0; i < 6; ++i)
                        strengths[i] += w * battle[i];
                }
                types[strengthTypeOf(r)] += w;
            };
            add(first);
            AIObject* object = first->aiObject();
            // The cursor value -1 marks the end of the secondary objects. It is tested before each
            // further fetch, so the last one is still counted and nothing is asked for after it.
            int it = -1;
            for (AIObject* secondary = object ? object->getFirstSecondaryObject(it) : nullptr; secondary;
                 secondary = it == -1 ? nullptr : object->getSecondaryObject(it)) {
                // The walk over this object's secondaries ends at the first one this side has no
                // information on. Those already added stay counted, in the same table as the main
                // object.
                Information* next = resolveInformation(secondary->getInformation(m_side));
                if (next == nullptr)
                    break;
                add(next);
            }
        }
    }
    for (float* table : {m_enemyStrengths, m_enemyTypes, m_ownStrengths, m_ownTypes})
        for (int i = 0; i < 6; ++i)
            table[i] *= 0.5f;
}

// Replaces the faded own tables with an exact count over the roster, unweighted. Each living bot
// in a unit adds its full battle strengths and 1 to its type. It runs in prepareUpdate, after
// updateStrengths, so the exact figures are the ones the spawn search sees.
void SAI::recountOwnStrengths()
{
    for (int i = 0; i < 6; ++i)
        m_ownStrengths[i] = m_ownTypes[i] = 0.0f;
    for (auto& info : m_botInfos) {
        if (!info || info->getBot()->isDead())
            continue;
        Information* r = resolveInformation(info->getBot()->getCurrentEquipment());
        if (!isUnit(r))
            continue;
        if (auto* unit = plugInOf<IPIUnit>(r, IPKUnit)) {
            const float* battle = unit->getBattleStrengths();
            for (int i = 0; i < 6; ++i)
                m_ownStrengths[i] += battle[i];
        }
        m_ownTypes[strengthTypeOf(r)] += 1.0f;
    }
}

// Fills two views of the same situation: F as this side sees it and E as the other side does. Both
// arrays are indexed by the strategy condition entries, which the strategies' prerequisites are
// later computed from.
void SAI::updateStates(float* F, float* E)
{
    const int other = m_side == 1 ? 2 : 1;
    IAIEnvironment* environment = IAIEnvironment::instance;
    F[SC::Ticket] = environment ? static_cast<float>(environment->getTickets(m_side)) : 0.0f;
    E[SC::Ticket] = environment ? static_cast<float>(environment->getTickets(other)) : 0.0f;
    F[SC::ControlPoint] = environment ? static_cast<float>(environment->getNumberOfControlPoints(m_side)) : 0.0f;
    E[SC::ControlPoint] = environment ? static_cast<float>(environment->getNumberOfControlPoints(other)) : 0.0f;
    F[SC::Time] = E[SC::Time] = gameTime();
    // The age of the active strategy, not a point in time; 0 while there is none.
    F[SC::StartTime] = hasActive() ? gameTime() - m_strategies[m_active].startTime : 0.0f;
    E[SC::StartTime] = 0.0f;
    F[SC::Attacks] = F[SC::Defences] = 0.0f;
    for (const int entry : {SC::NumberOfFriendlyAreas, SC::NumberOfNeutralAreas, SC::NumberOfHostileAreas,
                            SC::FrontNeutral, SC::Front, SC::Safe, SC::EnemyObject, SC::UnReachable})
        F[entry] = E[entry] = 0.0f;

    struct TypeEntry {
        int type;
        int entry;
        int front;
        float add;
    };
    using T = AIStrategicObjectEnums;
    // Each row gives the type bit, the entry to raise, the entry for areas at the front or -1 for
    // none, and the weight. Routes and bridges weigh 2.
    static constexpr TypeEntry c_types[] = {
        {T::Flank, SC::Flank, SC::FrontFlank, 1.0f},     {T::Base, SC::Base, SC::FrontBase, 1.0f},
        {T::Close, SC::Close, SC::FrontClose, 1.0f},     {T::Centre, SC::Centre, SC::FrontCentre, 1.0f},
        {T::Remote, SC::Remote, SC::FrontRemote, 1.0f},  {T::Route, SC::Route, -1, 2.0f},
        {T::Bridge, SC::Bridge, -1, 2.0f},               {T::North, SC::North, -1, 1.0f},
        {T::West, SC::West, -1, 1.0f},                   {T::South, SC::South, -1, 1.0f},
        {T::East, SC::East, -1, 1.0f}};
    // An object can have several types and is counted under each. One flagged Flank and Bridge at
    // the front adds 1 to Flank, 1 to FrontFlank and 2 to Bridge.
    auto countTypes = [&](const AIStrategicObject& object, float* V, bool front) {
        const int flags = object.getObjectTypeFlags();
        for (const TypeEntry& t : c_types)
            if ((flags >> t.type & 1) != 0) {
                V[t.entry] += t.add;
                if (front && t.front >= 0)
                    V[t.front] += 1.0f;
            }
    };

    AIStrategicObjectManager& manager = objects();
    std::set<int> attacked;
    std::set<int> defended;
    for (int i = 0; i < manager.getObjectCount(); ++i) {
        AIStrategicObject* object = manager.getStrategicObject(i);
        if (object == nullptr)
            continue;
        // Only objects of type 0 are counted as areas. The assigned units below are looked at for
        // every type.
        if (object->getType() == 0) {
            switch (object->getStatus(m_side)) {
            case StatusMapEnums::Owned: {
                F[SC::NumberOfFriendlyAreas] += 1.0f;
                E[SC::NumberOfHostileAreas] += 1.0f;
                // Each area is entered in both views. An owned area beside a hostile one is a
                // friendly area and Front in F, and a hostile area and EnemyObject in E. Without a
                // hostile neighbour it is Safe in F and UnReachable in E.
                const bool front = hasNeighbourWithStatus(*object, StatusMapEnums::Hostile, m_side);
                F[front ? SC::Front : SC::Safe] += 1.0f;
                E[front ? SC::EnemyObject : SC::UnReachable] += 1.0f;
                countTypes(*object, F, front);
                break;
            }
            case StatusMapEnums::Hostile: {
                F[SC::NumberOfHostileAreas] += 1.0f;
                E[SC::NumberOfFriendlyAreas] += 1.0f;
                const bool front = hasNeighbourWithStatus(*object, StatusMapEnums::Owned, m_side);
                E[front ? SC::Front : SC::Safe] += 1.0f;
                F[front ? SC::EnemyObject : SC::UnReachable] += 1.0f;
                countTypes(*object, E, front);
                break;
            }
            case StatusMapEnums::Neutral:
                F[SC::NumberOfNeutralAreas] += 1.0f;
                E[SC::NumberOfNeutralAreas] += 1.0f;
                // A neutral area can lie at the front of both sides at once, so the two tests do
                // not exclude each other.
                if (hasNeighbouringObjectWithStatus(*object, StatusMapEnums::Owned, m_side))
                    F[SC::FrontNeutral] += 1.0f;
                if (hasNeighbouringObjectWithStatus(*object, StatusMapEnums::Hostile, m_side))
                    E[SC::FrontNeutral] += 1.0f;
                break;
            default:
                break;
            }
        }
        if (object->getNumberOfAssignedUnits(m_side) > 0)
            (object->isAttack(m_side) ? attacked : defended).insert(object->getId());
    }
    E[SC::Attacks] = static_cast<float>(attacked.size());
    E[SC::Defences] = static_cast<float>(defended.size());
}

// ---- strategies ---------------------------------------------------------------------------

void SAI::addStrategy(Strategy* strategy)
{
    m_strategies.push_back(StrategyContainer{0.0f, 0.0f, 0.0f, 1, strategy});
    m_active = 0;
}

Strategy* SAI::getActiveStrategy() { return hasActive() ? m_strategies[m_active].strategy : nullptr; }

// Without an active strategy the three outputs are set to 0, so callers never read stale values.
Strategy* SAI::getActiveStrategy(float& heat, float& currentHeat, float& startTime)
{
    if (!hasActive()) {
        heat = currentHeat = startTime = 0.0f;
        return nullptr;
    }
    const StrategyContainer& c = m_strategies[m_active];
    heat = c.heat;
    currentHeat = c.currentHeat;
    startTime = c.startTime;
    return c.strategy;
}

// The first value is the heat used in the last draw, the second the heat computed most recently. A
// number beyond the list gives two zeros.
sarn::Vec2 SAI::getStrategyHeat(unsigned number)
{
    if (number >= m_strategies.size())
        return sarn::Vec2(0.0f, 0.0f);
    return sarn::Vec2(m_strategies[number].heat, m_strategies[number].currentHeat);
}

// The printed number is the index getStrategyHeat takes. An entry without a strategy is left out
// but keeps its number, so the list can have gaps.
std::string SAI::listStrategies()
{
    std::string out;
    for (std::size_t i = 0; i < m_strategies.size(); ++i)
        if (m_strategies[i].strategy)
            out += std::to_string(i) + " " + m_strategies[i].strategy->getName() + "\n";
    return out;
}

// The result depends on the active strategy as well as on both state arrays, so the same strategy
// can have another heat after a change.
float SAI::heatOf(const StrategyContainer& container) const
{
    if (container.strategy == nullptr)
        return 0.0f;
    const Strategy* current = hasActive() ? m_strategies[m_active].strategy : nullptr;
    return container.strategy->calculatePrerequisite(m_map->getFriendlyStates(), m_map->getEnemyStates(), current,
                                                     m_side);
}

void SAI::chooseStrategy()
{
    if (Strategy* forced = forcedStrategy ? forcedStrategy(m_side) : nullptr) {
        (void)heatOf(StrategyContainer{0.0f, 0.0f, 0.0f, 1, forced});
        // A forced strategy takes effect only if it is in the list; otherwise the active one
        // stays. No draw takes place in either case.
        for (std::size_t i = 0; i < m_strategies.size(); ++i)
            if (m_strategies[i].strategy == forced)
                changeStrategy(i);
        return;
    }
    bool redraw = false;
    for (StrategyContainer& c : m_strategies) {
        c.currentHeat = std::max(heatOf(c), 0.0f);
        // Compares the heat of the last draw with the present one. A rise from 1.0 to 1.25 gives
        // 0.8 and a fall from 1.0 to 0.8 gives 1.25, and both force a draw; a rise to 1.1 gives
        // 0.91 and does not. With a present heat of 0 the division is avoided: 0 before as well
        // means no change, anything else means a change.
        const float ratio = c.currentHeat == 0.0f ? (c.heat == 0.0f ? 1.0f : 0.0f) : c.heat / c.currentHeat;
        if (ratio <= 0.83f || ratio >= 1.2f)
            redraw = true;
    }
    if (!hasActive())
        return;
    if (!redraw) {
        StrategyContainer& a = m_strategies[m_active];
        const float limit = a.strategy ? a.strategy->getTimeLimit() : 0.0f;
        // Stretches the time limit with each timeout, towards twice its length. A limit of 60 runs
        // out at 60, then 90, then 105 after the strategy's start, approaching 120. The start time
        // moves only when the strategy changes, so these are ages and not pauses between draws.
        const float factor = 1.0f + 2.0f * (0.5f - std::pow(0.5f, static_cast<float>(a.timeoutCount)));
        if (gameTime() - a.startTime < limit * factor)
            return;
        ++a.timeoutCount;
    }
    float sum = 0.0f;
    for (StrategyContainer& c : m_strategies) {
        c.heat = c.currentHeat;
        if (c.heat > 0.0f)
            sum += c.heat;
    }
    // Draws a strategy with a chance in proportion to its heat. With heats 1, 3 and 0 the sum is
    // 4; a draw of 0.5 gives 2, which the first heat lowers to 1 and the second to -2, so the
    // second is chosen. If all heats are 0, the first is taken.
    float pick = sarn::Random::toUniform(sarn::Rand.getRaw()) * sum;
    // Catches rounding that could leave a small positive rest after the last subtraction.
    std::size_t chosen = m_strategies.size() - 1;
    for (std::size_t i = 0; i < m_strategies.size(); ++i) {
        pick -= std::max(m_strategies[i].heat, 0.0f);
        if (pick <= 0.0f) {
            chosen = i;
            break;
        }
    }
    changeStrategy(chosen);
}

// Choosing the strategy that is already active changes nothing: the bots keep their orders, and
// the start time and timeout count go on.
void SAI::changeStrategy(std::size_t container)
{
    if (container >= m_strategies.size() || container == m_active)
        return;
    m_active = container;
    StrategyContainer& c = m_strategies[container];
    m_map->setTemperatureTreeModifiers(c.strategy ? c.strategy->getTemperatureTreeModifiers() : nullptr);
    AIStrategicObjectManager& manager = objects();
    for (int i = 0; i < manager.getObjectCount(); ++i) {
        AIStrategicObject* object = manager.getStrategicObject(i);
        if (object == nullptr)
            continue;
        // Frees the bots with orders to this object; the loop below frees those that stand here
        // available. After the last object, both kinds are in m_freeBots for the next
        // distribution.
        releaseUnitsFromObject(object->getId(), m_side);
        for (const bool attack : {true, false}) {
            BotSet& available = object->getAvailableBots(attack, m_side);
            for (auto it = available.begin(); it != available.end();) {
                BotInfo* info = getBotInfo(*it);
                if (info) {
                    info->free(object, attack, it, this);
                } else {
                    // A bot without record leaves the set all the same, or the walk would not end.
                    it = available.erase(it);
                }
            }
        }
    }
    c.startTime = gameTime();
    c.timeoutCount = 1;
}

// ---- roster -------------------------------------------------------------------------------

void SAI::addBot(Bot* bot)
{
    if (bot)
        m_botsToAdd.push_back(bot);
}

// A missing record gives -22, which differs from the -1 of a record that stands at no object.
int SAI::getBotCurrentPos(int botId)
{
    const BotInfo* info = getBotInfo(botId);
    return info ? info->currentPos : -22;
}

// Here -44 means no record, while -1 means a record without an order.
int SAI::getBotOrderedPos(int botId)
{
    const BotInfo* info = getBotInfo(botId);
    return info ? info->orderedPos : -44;
}

int SAI::getBotLastOrderedPos(int botId)
{
    const BotInfo* info = getBotInfo(botId);
    return info ? info->lastOrderedPos : -1;
}

int SAI::getSpawnsToPoint(int point)
{
    auto it = m_spawnsToPoints.find(point);
    return it == m_spawnsToPoints.end() ? 0 : it->second;
}

// Sets the counts to 0 but keeps the points in the map; getSpawnsToPoint answers 0 for an unknown
// point as well.
void SAI::clearSpawnsToPoints()
{
    for (auto& entry : m_spawnsToPoints)
        entry.second = 0;
}

void SAI::removeBot(Bot* bot)
{
    if (bot == nullptr)
        return;
    const int id = static_cast<int>(bot->getBotId());
    // A bot still queued leaves the queue too, or the next cycle would take a deleted bot in.
    std::erase(m_botsToAdd, bot);
    for (auto it = m_deadBots.begin(); it != m_deadBots.end(); ++it)
        if (it->first == id) {
            m_deadBots.erase(it);
            break;
        }
    // Taken out of every set even when listed dead: no object keeps a bot whose record goes.
    BotInfo* info = getBotInfo(id);
    // The record has to leave the sets before it is destroyed below, since remove() reads the
    // bot's id and positions from it.
    if (info)
        info->remove(this);
    if (info)
        m_botInfos[static_cast<std::size_t>(id)].reset();
}

// Null when the bot has no unit as its current equipment. The vehicle type and landing unit are
// part of the search; each is -1 when its plug-in or template is missing.
AIStrategicObject* SAI::closestObjectFor(Bot* bot) const
{
    Information* r = resolveInformation(bot->getCurrentEquipment());
    if (!isUnit(r))
        return nullptr;
    AIObject* object = r->aiObject();
    auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr;
    const int vehicleType = unit && unit->getTemplate() ? unit->getTemplate()->m_equipmentType : -1;
    auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(2)) : nullptr;
    const int landingUnit = mobile && mobile->getTemplate() ? mobile->getTemplate()->m_vehicleNumber : -1;
    return objects().getClosestObject(r->getPosition(), vehicleType, landingUnit, m_side);
}

void SAI::setBotIsAlive(int botId)
{
    BotInfo* info = getBotInfo(botId);
    if (info == nullptr || info->getBot()->isDead())
        return;
    // Looked up before anything is altered, so a bot for which no object is found keeps its sets
    // and its entry in the dead list.
    AIStrategicObject* closest = closestObjectFor(info->getBot());
    if (closest == nullptr)
        return;
    // Alive twice without a death in between: the bot leaves where it was first.
    if (objectOf(info->currentPos) || m_freeBots.count(botId) || m_assignedBots.count(botId))
        info->remove(this);
    info->respawn(closest, this);
    for (auto it = m_deadBots.begin(); it != m_deadBots.end(); ++it)
        if (it->first == botId) {
            m_deadBots.erase(it);
            break;
        }
}

void SAI::handleDeadBot(int botId)
{
    BotInfo* info = getBotInfo(botId);
    if (info == nullptr)
        return;
    // Read before remove(), which resets the order. The dead list keeps it so that the spawn
    // search can take the bot's last target into account.
    const int ordered = info->orderedPos;
    info->remove(this);
    // A second death report finds the bot listed already: one entry is enough.
    const bool listed =
        std::any_of(m_deadBots.begin(), m_deadBots.end(), [botId](const auto& e) { return e.first == botId; });
    if (!listed)
        m_deadBots.emplace_back(botId, ordered);
    info->setAsDead();
}

// Handled as a death followed by a spawn at another group, so the bot gives up its order and
// position. With no suitable group, marked by 0, it stays as it is.
void SAI::handleTeleportingBot(int botId)
{
    BotInfo* info = getBotInfo(botId);
    if (info == nullptr)
        return;
    const int group = BotSpawner::findSuitableSpawnGroup(m_side);
    if (group == 0)
        return;
    Bot* bot = info->getBot();
    bot->setIsInTransitionPhase(true);
    handleDeadBot(botId);
    if (IAIPlayer* player = bot->getPlayer()) {
        player->setSpawnGroup(group);
        if (IAIEnvironment* environment = IAIEnvironment::instance)
            environment->teleportBot(dynamic_cast<AIPlayer*>(player));
    }
}

// Frees the bot from its order or role after a change of vehicle and moves it to the object
// closest for the new one. A free bot has no order to give up, and one without an order or
// position is not put into the free set.
void SAI::handleChangingBot(int botId)
{
    BotInfo* info = getBotInfo(botId);
    if (info == nullptr)
        return;
    if (!m_freeBots.count(botId)) {
        if (AIStrategicObject* target = objectOf(info->orderedPos)) {
            info->removeAssigned(target, true, this);
            info->free(false, this);
        } else if (info->currentPos != -1) {
            info->free(true, this);
        }
    }
    // The bot's waypoints went with its old vehicle: the next distribution
    // orders it again, even where it was last sent.
    info->lastOrderedPos = -1;
    AIStrategicObject* closest = closestObjectFor(info->getBot());
    AIStrategicObject* current = objectOf(info->currentPos);
    if (closest && current && closest != current)
        info->occupy(current, closest, this);
}

// Returns how many bots were freed. Ids without a record are dropped from the set but not counted.
int SAI::releaseUnitsFromObject(int objectId, int)
{
    AIStrategicObject* object = objectOf(objectId);
    if (object == nullptr)
        return 0;
    int released = 0;
    BotSet& assigned = object->getAssignedUnits(m_side);
    // A snapshot: freeing a bot must not change what this loop walks.
    const std::vector<int> ids(assigned.begin(), assigned.end());
    for (const int id : ids) {
        auto it = assigned.find(id);
        if (it == assigned.end())
            continue;
        BotInfo* info = getBotInfo(id);
        if (info == nullptr) {
            assigned.erase(it);
            continue;
        }
        info->removeAssigned(object, it, true, this);
        info->free(false, this);
        ++released;
    }
    return released;
}

// Frees the one bot at the iterator, which comes back on the next assigned bot. False means that
// there is no such object and the iterator was not touched.
bool SAI::releaseUnitFromObject(int objectId, BotSet::iterator& assignedIt, int)
{
    AIStrategicObject* object = objectOf(objectId);
    if (object == nullptr)
        return false;
    BotInfo* info = getBotInfo(*assignedIt);
    if (info == nullptr) {
        assignedIt = object->getAssignedUnits(m_side).erase(assignedIt);
        return true;
    }
    info->removeAssigned(object, assignedIt, true, this);
    info->free(false, this);
    return true;
}

// Returns the object the bot stood at when it got the order, or -1 if the bot or the target is
// unknown. The iterator must point at this bot in its current object's available set for the same
// role.
int SAI::assignBot(BotSet::iterator& availableIt, int objectId, int botId, bool attack)
{
    BotInfo* info = getBotInfo(botId);
    AIStrategicObject* target = objectOf(objectId);
    if (info == nullptr || target == nullptr)
        return -1;
    const int before = info->currentPos;
    info->assignToObject(availableIt, target, attack, this);
    return before;
}

// Brings the roster up to date before the objects are swept. New bots come first, then teleports,
// then the own strengths, and last the spawn search for the dead, which needs all of these.
void SAI::prepareUpdate()
{
    checkpointPassed("SAIUpdate_1");
    // Cycles follow each other no closer than the update frequency.
    m_cycleStartTime = gameTime();
    for (Bot* bot : m_botsToAdd) {
        if (bot == nullptr)
            continue;
        const int id = static_cast<int>(bot->getBotId());
        if (id < 0 || static_cast<std::size_t>(id) >= m_botInfos.size())
            continue;
        auto& slot = m_botInfos[static_cast<std::size_t>(id)];
        // Added twice: the old record leaves every set before the new one comes.
        if (slot) {
            slot->remove(this);
            std::erase_if(m_deadBots, [id](const auto& e) { return e.first == id; });
        }
        // The slot has to be filled before setBotIsAlive, which finds the bot through it.
        slot = std::make_unique<BotInfo>(bot);
        if (!bot->isDead()) {
            setBotIsAlive(id);
        } else {
            // The bot has had no order yet, so -1 goes in as its last target.
            m_deadBots.emplace_back(id, -1);
            bot->setIsInTransitionPhase(true);
        }
    }
    m_botsToAdd.clear();

    checkpointPassed("SAIUpdate_1_teleporting");
    clearSpawnsToPoints();
    // The queue is moved out first, so a teleport asked for during the handling waits for the next
    // cycle and does not change the list being walked.
    const std::list<int> teleporters = std::move(m_teleporters);
    m_teleporters.clear();
    for (const int id : teleporters)
        handleTeleportingBot(id);

    checkpointPassed("SAIUpdate_1_Streangths");
    recountOwnStrengths();

    checkpointPassed("SAIUpdate_1_dead");
    const bool respawn = core::IAISettings::instance && core::IAISettings::instance->isRespawnAllowed();
    // A dead bot stays listed, and its spawn group is searched anew each cycle, until
    // setBotIsAlive takes it off. When respawning is not allowed, the walk only drops entries
    // whose record is gone.
    for (auto it = m_deadBots.begin(); it != m_deadBots.end();) {
        BotInfo* info = getBotInfo(it->first);
        if (info == nullptr) {
            it = m_deadBots.erase(it);
            continue;
        }
        if (respawn)
            BotSpawner::findSuitableSpawnGroup(m_enemyStrengths, m_enemyTypes, m_ownStrengths, m_ownTypes,
                                               it->second, info->getBot());
        ++it;
    }
    checkpointPassed("SAIUpdate_2");
    checkpointPassed("SAIUpdate_3");
}

} // namespace kelv::vh::ai
