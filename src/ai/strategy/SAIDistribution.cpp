// How a commander spreads its bots: drift to the areas that pull harder,
// fresh orders for idle bots, the strength tallies, free bots made attackers
// or defenders by the strategy's aggression, and the areas chosen to defend
// and to attack collecting them.
#include <algorithm>
#include <queue>

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIObject.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/SAI.h"
#include "ai/strategy/Strategy.h"

namespace kelv::vh::ai {

namespace {

using SC = StrategyConditionEnums;

// Dereferenced without a test, so the manager must exist before a distribution step runs.
AIStrategicObjectManager& objects() { return *AIStrategicObjectManager::getInstance(); }

// Without a timer the time stands at 0, and no bot whose orderTime is zero or later becomes due
// for a new order.
float now() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

// Cuts towards zero. As the tallies pass through here after each bot, fractions do not build up: 3
// plus 1.8 gives 4, and another 1.8 gives 5, not 6.
int truncated(float v) { return static_cast<int>(v); }

// Accepts null. The flag is tested first, so the plug-in is requested only from an information
// that says it has one.
IPIUnit* unitOf(Information* r)
{
    return r && (r->getPlugInFlags() & (1u << IPKUnit)) != 0 ? plugInOf<IPIUnit>(r, IPKUnit) : nullptr;
}

// Needs a non-null information. Answers -1 when the live object, its unit plug-in or the template
// is absent, and callers pass that -1 on as the type.
int vehicleTypeOf(Information* r)
{
    AIObject* object = r->aiObject();
    auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr;
    return unit && unit->getTemplate() ? unit->getTemplate()->m_equipmentType : -1;
}

// The counterpart of vehicleTypeOf for the mobile plug-in, with the same precondition and the same
// -1 for a missing link.
int landingUnitOf(Information* r)
{
    AIObject* object = r->aiObject();
    auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(2)) : nullptr;
    return mobile && mobile->getTemplate() ? mobile->getTemplate()->m_vehicleNumber : -1;
}

// Attack strength, defence strength and their average.
struct Strengths {
    float attack = 0.0f;
    float defence = 0.0f;
    // The common measure for bots of either role: attack 4 and defence 2 count as 3 in the free
    // tally.
    float average() const { return (attack + defence) / 2.0f; }
};

// On false the output is left untouched. distributeResources relies on this: it ignores the
// result, and a bot without a unit then counts as 0 in both strengths.
bool strengthsOf(Bot* bot, Strengths& out)
{
    IPIUnit* unit = bot ? unitOf(resolveInformation(bot->getCurrentEquipment())) : nullptr;
    if (unit == nullptr)
        return false;
    out.attack = unit->getStrategicStrengths()[0];
    out.defence = unit->getStrategicStrengths()[1];
    return true;
}

// Highest score first; equal scores in the reverse of their list order.
void sortHighestFirst(std::vector<std::pair<int, float>>& list)
{
    // An ascending stable sort followed by a reversal is what turns ties around. Scores 0.5, 0.9,
    // 0.5 for ids 1, 2, 3 sort to 1, 3, 2 and end as 2, 3, 1. A descending stable sort would give
    // 2, 1, 3 and so change which area wins a tie.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::reverse(list.begin(), list.end());
}

struct LeastServed {
    int side;
    bool operator()(AIStrategicObject* a, AIStrategicObject* b) const
    {
        // priority_queue keeps the greatest element on top, so the comparison is turned round to
        // bring up the area with the smallest part of its wanted strength.
        return a->getAssignedPartOfWantedStrength(side) > b->getAssignedPartOfWantedStrength(side);
    }
};

// Deals bots out singly, each time to the area that is worst served at that moment, so that one
// area cannot take everything before the others get a share. The counter is optional and is
// lowered once per successful round.
void collectOneAtATime(std::vector<AIStrategicObject*> chosen, int side, int* available)
{
    std::priority_queue<AIStrategicObject*, std::vector<AIStrategicObject*>, LeastServed> queue(LeastServed{side},
                                                                                              std::move(chosen));
    while (!queue.empty()) {
        AIStrategicObject* area = queue.top();
        // Taken out before it collects, because collecting changes the value the queue is ordered
        // by; pushing it back places it by its new value.
        queue.pop();
        // An area that gets nothing is not put back. That is what empties the queue and ends the
        // loop.
        if (area->collectAdditionalResources(1, side) > 0) {
            queue.push(area);
            if (available)
                --*available;
        }
    }
}

} // namespace

// Works through the areas (objects of type 0) in two parts: first each present bot may drift to a
// neighbour with a stronger pull, then bots that have finished their move and stand idle in the
// area are told again to hold it.
void SAI::updateBotPositions()
{
    AIStrategicObjectManager& manager = objects();
    const core::IAISettings* settings = core::IAISettings::instance;
    for (int i = 0; i < manager.getObjectCount(); ++i) {
        AIStrategicObject* area = manager.getStrategicObject(i);
        if (area == nullptr || area->getType() != 0)
            continue;
        BotSet& present = area->getPresentUnits(m_side);
        // No step in the loop header: occupy takes the bot out of this very set and moves the
        // iterator on, while the other branches step it themselves.
        for (auto it = present.begin(); it != present.end();) {
            BotInfo* info = getBotInfo(*it);
            Information* r = info ? resolveInformation(info->getBot()->getCurrentEquipment()) : nullptr;
            // A bot whose equipment is gone or is no unit cannot be weighed against a neighbour,
            // so it stays filed where it is.
            if (unitOf(r) == nullptr) {
                ++it;
                continue;
            }
            const int k = vehicleTypeOf(r);
            const int g = settings ? settings->getVehicleGroup(k) : -1;
            const sarn::Vec3 p = r->getPosition();
            AIStrategicObject* best = area;
            // The present area sets the mark to beat, and only a strictly greater pull replaces
            // it. With 0.6 here and neighbours at 0.6 and 0.8 the bot goes to the second; with 0.6
            // alone it stays, which prevents swapping between equal areas.
            float bestValue = area->gravity(p, m_side);
            for (AIStrategicObject* n : area->getNeighbours()) {
                // The type test must stay ahead of the cast to AIStrategicArea, as the cast itself
                // checks nothing. The rest drops neighbours that do not admit this vehicle group
                // or type, or that list the type as a landing zone user.
                if (n == nullptr || n->getType() != 0 || !n->isAllowedVehicleGroup(g) || n->isExpelledUnit(k) ||
                    static_cast<AIStrategicArea*>(n)->isLandingZoneUser(k))
                    continue;
                if (const float v = n->gravity(p, m_side); v > bestValue) {
                    best = n;
                    bestValue = v;
                }
            }
            if (best != area)
                info->occupy(it, area, best, this);
            else
                ++it;
        }

        // One reading serves all three groups of bots in the area.
        const float time = now();
        auto reorder = [&](const BotSet& bots) {
            // Walks a copy of the ids, so the loop does not depend on what retainBot does to the
            // set it came from.
            const std::vector<int> ids(bots.begin(), bots.end());
            for (const int id : ids) {
                BotInfo* info = getBotInfo(id);
                Bot* bot = info ? info->getBot() : nullptr;
                WaypointList* waypoints = bot ? bot->getWaypoints() : nullptr;
                // Only a finished move order qualifies; a bot still under way, or busy with
                // another kind of waypoint list, is left alone.
                if (waypoints == nullptr || !waypoints->m_finished || waypoints->getId() != WaypointList::WPKMoveTo)
                    continue;
                IAIPlayer* player = bot->getPlayer();
                IAIObject* soldier = player ? player->getSoldier() : nullptr;
                // On foot means that the current equipment is the soldier's own information and
                // not that of a vehicle.
                const bool onFoot = soldier && soldier->getInformation(m_side) == bot->getCurrentEquipment();
                const float threshold = onFoot ? 20.0f : 35.0f;
                const auto* main = dynamic_cast<BotMain*>(bot);
                // A bot that is not a BotMain has no list of spotted enemies here and counts as
                // having seen none.
                const std::size_t seen = main ? main->getSpottedEnemyObjects()->size() : 0;
                // Due when the last order is older than the threshold, at most one enemy is in
                // sight and the bot really is in this area. A soldier ordered at 100 s is due just
                // after 120 s, a vehicle just after 135 s.
                if (time - info->orderTime > threshold && seen <= 1 && area->isPresentUnit(id, m_side)) {
                    area->retainBot(m_side, id);
                    // Restarts the waiting time; without it the bot would get a new order on every
                    // pass once it was due.
                    info->orderTime = time;
                }
            }
        };
        reorder(area->getAssignedUnits(m_side));
        reorder(area->getAvailableAttackers(m_side));
        reorder(area->getAvailableDefenders(m_side));
    }
}

// Recounts the three tallies from nothing. Bots available or assigned to a role add their strength
// for that role, and what is left of the present bots after removing those makes up the free
// tally. On the way it frees the available bots of a role that distributeResources found too
// strong.
void SAI::updateDistribution()
{
    m_attackTally = m_defenceTally = m_freeTally = 0;
    // Sums of averages, kept beside the tallies because those use attack or defence strength
    // alone, while the free tally is counted in averages. Subtracting the tallies themselves would
    // mix two measures.
    float attackSum = 0.0f;
    float defenceSum = 0.0f;
    AIStrategicObjectManager& manager = objects();
    auto strengthOf = [&](int id, Strengths& s) {
        const BotInfo* info = getBotInfo(id);
        return info && strengthsOf(info->getBot(), s);
    };
    for (int i = 0; i < manager.getObjectCount(); ++i) {
        AIStrategicObject* object = manager.getStrategicObject(i);
        if (object == nullptr)
            continue;
        for (const bool attack : {true, false}) {
            BotSet& available = object->getAvailableBots(attack, m_side);
            if (attack ? m_releaseAttackers : m_releaseDefenders) {
                while (!available.empty()) {
                    // The id is copied out first, because freeing the bot may take its element out
                    // of the set.
                    const int id = *available.begin();
                    if (BotInfo* info = getBotInfo(id))
                        info->free(true, this);
                    available.erase(id); // a bot without record leaves too, or the loop would not end
                }
                // Released bots are not tallied for the role. Those still present in an object are
                // counted below and, not being subtracted again, end up in the free tally.
                continue;
            }
            for (const int id : available) {
                Strengths s;
                if (!strengthOf(id, s))
                    continue;
                if (attack) {
                    m_attackTally = truncated(static_cast<float>(m_attackTally) + s.attack);
                    attackSum += s.average();
                } else {
                    m_defenceTally = truncated(static_cast<float>(m_defenceTally) + s.defence);
                    defenceSum += s.average();
                }
            }
        }
        // Takes in committed and free bots alike; the committed share comes off at the end.
        for (const int id : object->getPresentUnits(m_side)) {
            Strengths s;
            if (strengthOf(id, s))
                m_freeTally = truncated(static_cast<float>(m_freeTally) + s.average());
        }
        for (const int id : object->getAssignedUnits(m_side)) {
            Strengths s;
            if (!strengthOf(id, s))
                continue;
            // Assigned bots carry no role of their own here: the object's current role decides
            // which tally they join.
            if (object->isAttack(m_side)) {
                m_attackTally = truncated(static_cast<float>(m_attackTally) + s.attack);
                attackSum += s.average();
            } else {
                m_defenceTally = truncated(static_cast<float>(m_defenceTally) + s.defence);
                defenceSum += s.average();
            }
        }
    }
    // With present averages of 3, 3 and 2 and one committed attacker of average 3, the free tally
    // becomes 8 - 3 = 5.
    m_freeTally = truncated(static_cast<float>(m_freeTally) - (defenceSum + attackSum));
}

// Turns each free bot into an attacker or a defender so that the strengths approach the wanted
// shares, first giving it an area if it has none. It ends by deciding whether one role has grown
// so far past its share that its available bots should be freed next time.
void SAI::distributeResources()
{
    checkpointPassed("SAI::distributeResources 01");
    const float* states = m_map->getFriendlyStates();
    float attackShare = 0.0f;
    float defenceShare = 0.0f;
    // Holding no area means attack only, and this test comes first, so it also decides when there
    // are no areas of any kind. Holding all of them means defence only. Otherwise the strategy's
    // aggression is the attack share: 0.7 leaves 0.3 for defence, and without a strategy both are
    // 0.5.
    if (states[SC::NumberOfFriendlyAreas] == 0.0f) {
        attackShare = 1.0f;
    } else if (states[SC::NumberOfNeutralAreas] == 0.0f && states[SC::NumberOfHostileAreas] == 0.0f) {
        defenceShare = 1.0f;
    } else {
        const Strategy* strategy = getActiveStrategy();
        attackShare = strategy ? strategy->getAggression() : 0.5f;
        defenceShare = 1.0f - attackShare;
    }
    AIStrategicObjectManager& manager = objects();
    // Working copies that grow with each bot, so every choice takes the earlier ones of this pass
    // into account.
    int A = m_attackTally;
    int D = m_defenceTally;
    bool assignedAny = false;
    bool lastToDefence = false;
    for (auto it = m_freeBots.begin(); it != m_freeBots.end();) {
        checkpointPassed("SAI::distributeResources 20");
        BotInfo* info = getBotInfo(*it);
        // A bot that cannot be handled yet (no record, no equipment, no area) is stepped over and
        // remains free for a later pass.
        if (info == nullptr) {
            ++it;
            continue;
        }
        checkpointPassed("SAI::distributeResources 24");
        Information* r = resolveInformation(info->getBot()->getCurrentEquipment());
        if (r == nullptr) {
            ++it;
            continue;
        }
        checkpointPassed("SAI::distributeResources 25");
        AIStrategicObject* area = manager.getStrategicObject(info->currentPos);
        if (area) {
            // The position is already known; this makes sure that the area lists the bot as
            // present too.
            area->setAsPresentUnit(*it, m_side);
        } else if (unitOf(r)) {
            // A bot without a known area gets the closest object for its vehicle type and landing
            // unit, and is entered there by respawn.
            area = manager.getClosestObject(r->getPosition(), vehicleTypeOf(r), landingUnitOf(r), m_side);
            if (area == nullptr) {
                ++it;
                continue;
            }
            info->respawn(area, this);
        } else {
            ++it;
            continue;
        }
        checkpointPassed("SAI::distributeResources 26");
        // The hold order is given only when the area differs from the last one ordered, and is
        // recorded at once so the next pass does not repeat it. The iterator is still valid here,
        // before assign moves it.
        if (area->getId() != info->lastOrderedPos) {
            area->retainBot(m_side, *it);
            info->setLastOrderedSquare(area->getId());
        }
        Strengths s;
        strengthsOf(info->getBot(), s);
        checkpointPassed("SAI::distributeResources 27");
        bool attack;
        // With nothing tallied yet there is no ratio to compute, so the larger share decides and a
        // tie goes to attack. Otherwise the bot attacks while the attack part is at or below its
        // share: at a share of 0.6, tallies of 6 and 4 give 0.6 and attack; adding strength 2
        // gives 8 of 12, about 0.67, so the next one defends.
        if (A + D == 0)
            attack = attackShare >= 0.5f;
        else if (attackShare <= 0.0f)
            attack = false;
        else if (defenceShare <= 0.0f)
            attack = true;
        else
            attack = static_cast<float>(A) / static_cast<float>(A + D) <= attackShare;
        if (attack)
            A = truncated(static_cast<float>(A) + s.attack);
        else
            D = truncated(static_cast<float>(D) + s.defence);
        // The bot leaves the free pool, so its average leaves the free tally, in the same measure
        // updateDistribution used to add it.
        m_freeTally = truncated(static_cast<float>(m_freeTally) - s.average());
        // Where the last bot went decides below which role may be released.
        lastToDefence = !attack;
        assignedAny = true;
        checkpointPassed("SAI::distributeResources 28");
        // Takes the bot out of the free set and moves the iterator on, hence no step at the end of
        // the loop; from here the iterator no longer stands for this bot.
        info->assign(it, attack, this);
        checkpointPassed("SAI::distributeResources 29");
    }
    m_attackTally = A;
    m_defenceTally = D;
    checkpointPassed("SAI::distributeResources 30");
    const int T = A + D + m_freeTally;
    // Guards the divisions below; with no strength at all, nothing is released.
    if (T == 0) {
        m_releaseAttackers = m_releaseDefenders = false;
    } else {
        const float total = static_cast<float>(T);
        // A role is released when it exceeds its share by more than a fifth. With tallies 8, 1 and
        // 1 free at an attack share of 0.6, 0.8 is above 0.72, so attackers are released if the
        // last bot became one. The conditions on the last bot are exact opposites, so both flags
        // are never set together; with no bot assigned, only defenders can be released.
        m_releaseAttackers = static_cast<float>(A) / total > 1.2f * attackShare && assignedAny && !lastToDefence;
        m_releaseDefenders =
            static_cast<float>(D) / total > 1.2f * defenceShare && (lastToDefence || !assignedAny);
    }
    checkpointPassed("SAI::distributeResources 31");
}

// Runs a pass once per category. The strategy's numbers of defences and attacks therefore apply to
// each category separately, not to the map as a whole.
void SAI::byCategory(void (SAI::*pass)(const std::vector<AIStrategicObject*>&))
{
    AIStrategicObjectManager& manager = objects();
    const int categories = manager.getNumberOfCategories();
    // At least one round, so that without categories the pass still runs once over all objects.
    // Null entries are dropped, and the passes use the areas without testing them.
    for (int c = 0; c < std::max(categories, 1); ++c) {
        std::vector<AIStrategicObject*> areas;
        for (int i = 0; i < manager.getObjectCount(); ++i)
            if (AIStrategicObject* o = categories == 0 ? manager.getStrategicObject(i)
                                                       : manager.getStrategicObjectOfCategory(i, c))
                areas.push_back(o);
        (this->*pass)(areas);
    }
}

void SAI::distributeDefence()
{
    const Strategy* strategy = getActiveStrategy();
    // With no defences wanted the whole pass is skipped, including the releases it would make.
    if (strategy && strategy->getNumberOfDefences() > 0)
        byCategory(&SAI::categoryDistributeDefence);
}

void SAI::distributeAttack()
{
    const Strategy* strategy = getActiveStrategy();
    if (strategy && strategy->getNumberOfAttacks() > 0)
        byCategory(&SAI::categoryDistributeAttack);
}

void SAI::distributeWithNoAreas() { byCategory(&SAI::categoryDistributeWithNoAreas); }

// Ranks the areas by defence need, releases those that have dropped out and lets the neediest
// collect defenders. The gaps between the thresholds keep areas from gaining and losing their bots
// at each small change in need.
void SAI::categoryDistributeDefence(const std::vector<AIStrategicObject*>& areas)
{
    const Strategy* strategy = getActiveStrategy();
    const int nDef = strategy ? static_cast<int>(strategy->getNumberOfDefences()) : 0;
    AIStrategicObjectManager& manager = objects();
    std::vector<std::pair<int, float>> list;
    for (AIStrategicObject* area : areas) {
        // Above 0.1 an area competes; at zero or below it gives up its defenders. In between it
        // neither competes nor loses what it has. Areas under attack are left to the attack pass.
        const float need = area->calculateDefenseNeed(m_side);
        if (need > 0.1f)
            list.emplace_back(area->getId(), need);
        else if (need <= 0.0f && !area->isAttack(m_side))
            area->releaseAssignedResources(m_side);
    }
    sortHighestFirst(list);
    std::size_t stop = list.size();
    float cut = 0.0f;
    // The list is kept up to twice the wanted number, and beyond that as long as the need stays
    // within 90 percent of the entry at that limit. For one defence and needs 0.9, 0.8, 0.75, 0.5
    // the cut is 0.8: 0.75 passes 0.72, 0.5 does not, so three remain. A shorter list is not cut.
    for (std::size_t k = 1; k <= list.size(); ++k) {
        if (static_cast<int>(k) == 2 * nDef)
            cut = list[k - 1].second;
        if (static_cast<int>(k) > 2 * nDef && list[k - 1].second < 0.9f * cut) {
            stop = k - 1;
            break;
        }
    }
    for (std::size_t k = stop; k < list.size(); ++k)
        if (AIStrategicObject* area = manager.getStrategicObject(list[k].first); area && !area->isAttack(m_side))
            area->releaseAssignedResources(m_side);
    list.resize(stop);
    std::vector<AIStrategicObject*> chosen;
    // Only the first of the kept areas become defences and collect. The others keep the bots they
    // already have but get no new ones.
    for (const auto& [id, need] : list) {
        if (static_cast<int>(chosen.size()) >= nDef)
            break;
        if (AIStrategicObject* area = manager.getStrategicObject(id)) {
            area->setAttack(false, m_side);
            chosen.push_back(area);
        }
    }
    // No counter is passed, since nothing is handed out after this.
    collectOneAtATime(std::move(chosen), m_side, nullptr);
}

// Ranks the areas by attack value, ends attacks that are no longer worth it, and prefers areas
// already under attack so that an attack is carried on. Attackers still available afterwards go to
// the areas left over.
void SAI::categoryDistributeAttack(const std::vector<AIStrategicObject*>& areas)
{
    const Strategy* strategy = getActiveStrategy();
    const int nAtt = strategy ? static_cast<int>(strategy->getNumberOfAttacks()) : 0;
    AIStrategicObjectManager& manager = objects();
    std::vector<std::pair<int, float>> list;
    int available = 0;
    for (AIStrategicObject* area : areas) {
        const float value = area->calculateAttackValue(m_side);
        available += area->getNumberOfAvailableAttackers(m_side);
        if (value > 0.1f)
            list.emplace_back(area->getId(), value);
    }
    sortHighestFirst(list);
    std::size_t stop = list.size();
    float cut = 0.0f;
    // Up to the wanted number each entry moves the cut along, so it ends as the value of the last
    // wanted one. Later entries stay while they reach 80 percent of it, and none beyond twice the
    // number. For two attacks and values 1.0, 0.8, 0.7, 0.6 the cut is 0.8: 0.7 passes 0.64, 0.6
    // does not, so three remain.
    for (std::size_t k = 1; k <= list.size(); ++k) {
        if (static_cast<int>(k) <= nAtt) {
            cut = list[k - 1].second;
            continue;
        }
        if (static_cast<int>(k) > 2 * nAtt || list[k - 1].second < 0.8f * cut) {
            stop = k - 1;
            break;
        }
    }
    // Only areas in the attack role are released here; a low-valued area that is being defended
    // keeps its defenders.
    for (std::size_t k = stop; k < list.size(); ++k)
        if (AIStrategicObject* area = manager.getStrategicObject(list[k].first); area && area->isAttack(m_side))
            area->releaseAssignedResources(m_side);
    list.resize(stop);
    // Nothing worth attacking: the available attackers stay where they are.
    if (list.empty())
        return;
    std::vector<std::pair<int, float>> chosen;
    std::vector<std::pair<int, float>> remaining;
    for (const auto& entry : list) {
        AIStrategicObject* area = manager.getStrategicObject(entry.first);
        if (area && area->isAttack(m_side) && static_cast<int>(chosen.size()) <= nAtt)
            chosen.push_back(entry);
        else
            remaining.push_back(entry);
    }
    for (const auto& entry : remaining)
        if (static_cast<int>(chosen.size()) <= nAtt)
            chosen.push_back(entry);
    std::vector<AIStrategicObject*> queued;
    // Goes by index and reads the size anew each time, because the body can append to the list,
    // which would invalidate the iterators of a range loop.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        AIStrategicObject* area = manager.getStrategicObject(chosen[i].first);
        if (area == nullptr)
            continue;
        area->setAttack(true, m_side);
        // Receives the number of bots collected, which comes off the available attackers.
        int count = 0;
        // An area that collects nothing now still takes part in the dealing below if it already
        // holds more than a tenth of the strength it wants.
        if (area->collectResources(m_side, count) || area->getAssignedPartOfWantedStrength(m_side) > 0.1f) {
            available -= count;
            queued.push_back(area);
        } else if (!remaining.empty()) {
            chosen.push_back(remaining.front());
            remaining.erase(remaining.begin());
        }
    }
    collectOneAtATime(std::move(queued), m_side, &available);
    // Each round removes the front entry whether or not its area collected anything, so the loop
    // ends even when attackers remain that no area takes.
    while (available > 0 && !remaining.empty()) {
        if (AIStrategicObject* area = manager.getStrategicObject(remaining.front().first)) {
            area->setAttack(true, m_side);
            int count = 0;
            area->collectResources(m_side, count);
            available -= count;
        }
        remaining.erase(remaining.begin());
    }
}

void SAI::categoryDistributeWithNoAreas(const std::vector<AIStrategicObject*>& areas)
{
    for (AIStrategicObject* area : areas) {
        // The role is set before each collection so that defenders are gathered for defence and
        // attackers for attack. The order leaves every area in the attack role afterwards.
        area->setAttack(false, m_side);
        if (const int n = area->getNumberOfAvailableDefenders(m_side); n > 0)
            area->collectAdditionalResources(n, m_side);
        area->setAttack(true, m_side);
        if (const int n = area->getNumberOfAvailableAttackers(m_side); n > 0)
            area->collectAdditionalResources(n, m_side);
    }
}

} // namespace kelv::vh::ai
