// What an area does in its side's commander's cycle: it weighs what the side
// knows inside it, rates itself for defence and attack, keeps route
// distances to the other areas and collects and orders the nearest bots.
#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "ai/bot/WaypointLists.h"
#include "ai/core/Bot.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIMain.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IBotManager.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/strategy/AILandingZone.h"
#include "ai/strategy/AIStrategicArea.h"
#include "ai/strategy/ISAI.h"
#include "ai/strategy/SAIMap.h"
#include "ai/strategy/Strategy.h"

namespace kelv::vh::ai {

namespace {

// Aircraft are left out of the head count that decides who holds an area, and orderBot sends them
// along altitude waypoints.
constexpr int c_airType = 4;

// A side other than 2 lands in side 1's slot, so a caller that must refuse other sides has to test
// before indexing.
int index(int side) { return side == 2 ? 1 : 0; }

// Rounds toward zero, and the strength sums apply it after each addition: two units of 1.6 give 1,
// then 2.6 cut to 2, not 3.
int truncated(float v) { return static_cast<int>(v); }

Information* equipmentOf(int bot)
{
    core::IBotManager* bots = core::IBotManager::instance;
    Bot* b = bots ? bots->getBotFromId(static_cast<unsigned>(bot)) : nullptr;
    return b ? resolveInformation(b->getCurrentEquipment()) : nullptr;
}

IPIUnit* unitOf(Information* r) { return plugInOf<IPIUnit>(r, IPKUnit); }

// A record without an object or without a unit plug-in counts as unoccupied, so its strength and
// presence are not taken.
bool occupied(Information* r)
{
    AIObject* object = r->aiObject();
    auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr;
    return unit && unit->isOccupied();
}

// The side's informations of the record's secondary objects (a vehicle's
// seats and crew) in order, while they resolve and f answers true.
template <class F>
void walkSecondaries(Information* r, int side, F f)
{
    AIObject* object = r->aiObject();
    int it = -1;
    // A cursor at -1 after a fetch marks the last secondary; it is still handled, and the walk
    // ends instead of fetching again with -1.
    for (AIObject* secondary = object ? object->getFirstSecondaryObject(it) : nullptr; secondary;
         secondary = it == -1 ? nullptr : object->getSecondaryObject(it)) {
        Information* next = resolveInformation(secondary->getInformation(side));
        if (next == nullptr || !f(next))
            return;
    }
}

// -1 when the object, its unit plug-in or the template is missing.
int vehicleTypeOf(Information* r)
{
    AIObject* object = r ? r->aiObject() : nullptr;
    auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr;
    return unit && unit->getTemplate() ? unit->getTemplate()->m_equipmentType : -1;
}

int searchMapOf(Information* r)
{
    AIObject* object = r ? r->aiObject() : nullptr;
    auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(2)) : nullptr;
    return mobile && mobile->getTemplate() ? mobile->getTemplate()->m_vehicleNumber : -1;
}

// The factor on the distance of a step into an area of this status. A step of 100 costs 100 into
// Owned ground, 110 into Neutral and 500 into Hostile, so a detour of 400 through Owned areas
// beats the direct Hostile step.
float statusCost(AIStrategicObject::Status status)
{
    switch (status) {
    case StatusMapEnums::Owned:
        return 1.0f;
    case StatusMapEnums::Hostile:
        return 5.0f;
    default:
        return 1.1f;
    }
}

float distanceBetween(const sarn::Pos2& a, const sarn::Pos2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The y of the ground-plane point becomes the world's z, and the height comes from the terrain, or
// 0 without an environment.
sarn::Pos3 pointAt(const sarn::Vec2& p, float above)
{
    IAIEnvironment* world = IAIEnvironment::instance;
    const float h = world ? world->getHeight(p.x, p.y) : 0.0f;
    return sarn::Pos3(p.x, h + above, p.y);
}

} // namespace

bool AIStrategicArea::hasNeighbourWithStatus(Status status, int side) const
{
    for (const AIStrategicObject* n : getNeighbours())
        if (n && n->getStatus(side) == status)
            return true;
    return false;
}

// Works in a fixed order: the strength already assigned, then all that the side knows in the box,
// then the new status, and last the wanted strength, which needs both the enemy sum and the new
// status.
void AIStrategicArea::update(int s, SAIMap*, ISAI*, bool& changed)
{
    changed = false;
    SideState* state = sideState(s);
    if (state == nullptr)
        return;
    // Counted afresh from the assigned bots each cycle, which replaces the running total that
    // collect and releaseSurplus adjust in between.
    state->assignedStrength = 0;
    // While no control point has been found the lookup is tried again each cycle.
    if ((getObjectTypeFlags() >> ControlPoint & 1) != 0 && m_controlPoint == -1)
        findControlPoint();
    // Index 0 of the strategic strengths is used when attacking and 1 when defending, here as in
    // collect and releaseSurplus.
    const int strategic = state->attack ? 0 : 1;
    for (const int bot : getAssignedUnits(s))
        if (IPIUnit* unit = unitOf(equipmentOf(bot)))
            state->assignedStrength = truncated(static_cast<float>(state->assignedStrength) +
                                                unit->getStrategicStrengths()[static_cast<std::size_t>(strategic)]);

    // Sums over the box, weighted by each record's security: T the temperature of everything, O
    // that of objects that are not units, F and E the friendly and enemy battle strength.
    float T = 0.0f;
    float O = 0.0f;
    float F = 0.0f;
    float E = 0.0f;
    int friends = 0;
    int enemies = 0;
    float battleSums[6] = {};
    int battleCounts[6] = {};
    float strategicSums[6] = {};
    int strategicCounts[6] = {};
    // Serves as the plain sum of enemy strengths during the weighing; the end of the method turns
    // it into the strength really wanted.
    state->wantedStrength = 0;
    // The status before this cycle. The weighing uses it throughout, and it is compared with the
    // new one at the end.
    const Status status = getStatus(s);

    IAIEnvironment* world = IAIEnvironment::instance;
    std::vector<unsigned> handles;
    const sarn::Pos2 position = getPosition(s);
    const sarn::Vec2 lower(m_topLeft.x, m_topLeft.y);
    // The corner mirrored through the position: a corner at (100, 100) and a position at (150,
    // 140) give an upper corner at (200, 180).
    const sarn::Vec2 upper(2.0f * position.x - m_topLeft.x, 2.0f * position.y - m_topLeft.y);
    if (world)
        for (const int gridSide : {0, s})
            for (const bool units : {true, false})
                if (IAIInformationGrid* grid = world->getInformationGrid(gridSide, units))
                    grid->getInformationWithinRectangle(lower, upper, handles, nullptr);

    // Weighs one record. The air rule is on for records found in the box and off for their
    // secondary objects, so an aircraft found there adds strength but no head, while its occupied
    // secondaries do count.
    auto process = [&](Information* r, bool airRule) {
        const float w = r->getSecurity();
        T += w * r->getBasicTemp();
        IPIUnit* unit = unitOf(r);
        if (unit == nullptr) {
            O += w * r->getBasicTemp();
            return;
        }
        const float* battle = unit->getBattleStrengths();
        float u = 0.0f;
        for (int i = 0; i < 6; ++i)
            u += battle[i];
        // An empty unit has already added its temperature, but it has no strength or presence for
        // either side.
        if (!occupied(r))
            return;
        const bool counts = !(airRule && r->isOfType(c_airType));
        if (r->getSide() == s) {
            friends += counts ? 1 : 0;
            // With sides 1 and 2, 3 - s is the opponent. Units of another side add temperature
            // alone.
            F += w * u;
        } else if (r->getSide() == 3 - s) {
            enemies += counts ? 1 : 0;
            E += w * u;
            auto* physical = plugInOf<IPIPhysical>(r, IPKPhysical);
            const int type = physical ? physical->getStrengthType() : 0;
            // The battle arrays have six slots, so a strength type outside 0 to 5 is kept out of
            // the statistics.
            if (type >= 0 && type < 6)
                SampleHelper::addSample(battle, type, battleSums, battleCounts, 6);
            const auto& strengths = unit->getStrategicStrengths();
            const float pair[6] = {strengths[0], strengths[1], 0, 0, 0, 0};
            SampleHelper::addSample(pair, status != StatusMapEnums::Owned ? 1 : 0, strategicSums, strategicCounts, 2);
            // Each occupied enemy unit adds its strength at index 1 if the side holds the area, at
            // index 0 if it would have to take it.
            state->wantedStrength =
                truncated(static_cast<float>(state->wantedStrength) + strengths[status == StatusMapEnums::Owned ? 1 : 0]);
        }
    };
    // A handle may no longer resolve to a record by the time it is read; it is passed over.
    for (const unsigned handle : handles) {
        Information* r = resolveInformation(handle);
        if (r == nullptr)
            continue;
        process(r, true);
        walkSecondaries(r, s, [&](Information* next) {
            process(next, false);
            return true;
        });
    }

    // The test avoids dividing by zero when nobody is there. F of 30 against E of 10 gives 0.75.
    state->friendlyShare = F + E > 0.0f ? F / (F + E) : 0.0f;
    // Both temperatures start again from the basic one, so updateTemperature belongs after this,
    // once per cycle; a second call would multiply its modifiers in again.
    m_temperature[index(s)] = m_basicTemperature + T;
    state->objectTemperature = m_basicTemperature + O;
    state->friendlyStrength = F;
    state->enemyStrength = E;

    Status next = status;
    // A control point decides the status alone and the head counts are ignored. With no owner, a
    // Neutral area stays Neutral, and one with another status becomes Hostile.
    if (m_controlPoint != -1) {
        const int owner = world ? world->getOwnerOfControlPoint(m_controlPoint) : 0;
        if (owner == s)
            next = StatusMapEnums::Owned;
        else if (owner != 0 || status != StatusMapEnums::Neutral)
            next = StatusMapEnums::Hostile;
    } else if (friends >= 1 || enemies >= 1) {
        // A side takes the area when it is present alone and the area is takeable for it. With
        // both sides present the status stays as it was.
        if (isTakeable(s) && friends >= 1 && enemies == 0)
            next = StatusMapEnums::Owned;
        else if (isTakeable(3 - s) && enemies >= 1 && friends == 0)
            next = StatusMapEnums::Hostile;
    }
    setLiveStatus(s, next);
    // Reports just a step into or out of Owned; Neutral turning Hostile leaves it false.
    changed = (status == StatusMapEnums::Owned) != (next == StatusMapEnums::Owned);

    // The pointers cannot be null here: both sides' statistics are made with the object, and
    // another side has already returned.
    getBattleStatistics(s)->sample(battleSums, battleCounts);
    getStrategicStatistics(s)->sample(strategicSums, strategicCounts);

    // At least 1, so an area without known enemies still asks for some strength.
    const float m = static_cast<float>(std::max(state->wantedStrength, 1));
    // The smaller the friendly share fed to the curve, the more the area can differ from an Owned
    // one, and a place to be taken wants a quarter more. With a sum of 40 and a curve value of
    // 0.5, an Owned area wants 60 and another 75.
    state->wantedStrength = next == StatusMapEnums::Owned
                                ? truncated((2.0f - SCurve::calculate(0.0f)) * m)
                                : truncated((2.0f - SCurve::calculate(state->friendlyShare)) * 1.25f * m);
}

// Scales the temperatures that update has just worked out, then adds the objective value. Without
// a strategy the objective value alone is applied.
void AIStrategicArea::updateTemperature(const Strategy* strategy, int s)
{
    SideState* state = sideState(s);
    if (state == nullptr)
        return;
    float& temperature = m_temperature[index(s)];
    float& object = state->objectTemperature;
    if (strategy) {
        const Status status = getStatus(s);
        auto apply = [&](int type) {
            const float mod = strategy->getStrategicObjectsModifier(static_cast<StrategicObjectType>(type), status);
            temperature *= mod;
            object *= mod;
        };
        // The modifiers multiply up: an object with two type bits whose modifiers are 1.5 and 2
        // ends at 3 times its temperature.
        for (int t = 0; t <= 20; ++t)
            if ((getObjectTypeFlags() >> t & 1) != 0)
                apply(t);
        switch (status) {
        case StatusMapEnums::Hostile:
            apply(24);
            break;
        case StatusMapEnums::Owned:
            // An Owned area that borders a Hostile one gets a different modifier from one further
            // back.
            apply(hasNeighbourWithStatus(StatusMapEnums::Hostile, s) ? 22 : 23);
            break;
        case StatusMapEnums::Neutral:
            apply(26);
            break;
        default:
            break;
        }
        const float specific = strategy->getSpecificStrategicObjectModifier(getId());
        temperature *= specific;
        object *= specific;
    }
    // Added after the multiplications, so the weight of an active objective is not scaled by the
    // strategy.
    temperature += getObjectiveValue();
    object += getObjectiveValue();
}

float AIStrategicArea::calculateDefenseNeed(int s)
{
    const SideState* state = sideState(s);
    if (state == nullptr || getStatus(s) != StatusMapEnums::Owned)
        return 0.0f;
    float need = (2.0f - SCurve::calculate(0.0f)) * (state->enemyStrength + getTemperature(s));
    // A Hostile neighbour outranks a Neutral one and the factors do not combine: a need of 40
    // becomes 60 beside a Hostile area, otherwise 50 beside a Neutral one.
    if (hasNeighbourWithStatus(StatusMapEnums::Hostile, s))
        need *= 1.5f;
    else if (hasNeighbourWithStatus(StatusMapEnums::Neutral, s))
        need *= 1.25f;
    return need;
}

float AIStrategicArea::calculateAttackValue(int s)
{
    float value = 0.0f;
    // An area already Owned, or without an Owned neighbour to attack from, keeps the value 0 and
    // is rated at minus its cost.
    if (getStatus(s) != StatusMapEnums::Owned && hasNeighbourWithStatus(StatusMapEnums::Owned, s)) {
        value = getTemperature(s);
        // A Hostile neighbour cancels the bonus. A temperature of 40 stays 40 beside one; without
        // one it becomes 60 with a Neutral neighbour and 50 with neither.
        if (!hasNeighbourWithStatus(StatusMapEnums::Hostile, s))
            value *= hasNeighbourWithStatus(StatusMapEnums::Neutral, s) ? 1.5f : 1.25f;
    }
    return value - calculateAttackCost(s);
}

float AIStrategicArea::calculateAttackCost(int s)
{
    const EnemyStatistics* statistics = getStrategicStatistics(s);
    const SideState* state = sideState(s);
    if (statistics == nullptr || state == nullptr)
        return 0.0f;
    // Rests on the statistics and share left by the last update. A strength of 20 with a share of
    // 0.5 costs 45.
    return 1.5f * statistics->strengths[1] * (1.0f + state->friendlyShare);
}

// ---- route distances ----------------------------------------------------------------------

std::vector<AIStrategicArea::GroupCache>& AIStrategicArea::cachesOf(int side)
{
    std::vector<GroupCache>& caches = m_caches[index(side)];
    const core::IAISettings* settings = core::IAISettings::instance;
    const int groups = std::max(settings ? settings->getNumberOfVehicleGroups() : 0, 1);
    // A changed number of groups drops the side's caches and starts with dirty ones. References
    // into the old caches do not survive this.
    if (caches.size() != static_cast<std::size_t>(groups))
        caches.assign(static_cast<std::size_t>(groups), GroupCache{});
    return caches;
}

void AIStrategicArea::setAsDirty(int side)
{
    // Marks the caches and leaves their contents, so getRoute goes on answering from the old
    // routes until the distances are validated.
    for (GroupCache& cache : cachesOf(side))
        cache.dirty = true;
}

// Searches outward from this area with a plain queue, and an area reached again more cheaply is
// expanded again. Each route is stored the other way round, from the far area to this one, which
// is the order orderBot follows.
void AIStrategicArea::getDistances(int s, SortedDistances& out, Routes& routes, Distances& distances, int groupMask)
{
    if (!allowsSomeVehicleGroups(groupMask))
        return;
    // The first queue entry is its own parent. Starting from an empty route gives this area a
    // route of one entry, itself.
    routes[this] = Route();
    std::deque<std::tuple<AIStrategicObject*, AIStrategicObject*, float>> queue;
    queue.emplace_back(this, this, 0.0f);
    while (!queue.empty()) {
        auto [a, parent, d] = queue.front();
        queue.pop_front();
        // An area closed to the groups is neither reached nor crossed.
        if (!a->allowsSomeVehicleGroups(groupMask))
            continue;
        auto known = distances.find(a);
        // An equal distance must stop here too; otherwise areas at the same position would keep
        // queueing each other without end.
        if (known != distances.end() && known->second <= d)
            continue;
        for (AIStrategicObject* n : a->getNeighbours())
            if (n)
                queue.emplace_back(n, a,
                                   d + distanceBetween(a->getPosition(s), n->getPosition(s)) * statusCost(n->getStatus(s)));
        distances[a] = d;
        // The parent's route is copied. If the parent is later reached more cheaply, it queues its
        // neighbours again and their routes are rewritten.
        Route route = routes[parent];
        route.push_front(a);
        routes[a] = std::move(route);
    }
    for (const auto& [area, d] : distances)
        out.emplace_back(d, const_cast<AIStrategicObject*>(area));
    // Equal distances are ordered by id, which does not depend on where the objects lie in memory.
    out.sort([](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second->getId() < y.second->getId();
    });
}

void AIStrategicArea::validateDistances(int s, int group)
{
    std::vector<GroupCache>& caches = cachesOf(s);
    if (group < 0 || static_cast<std::size_t>(group) >= caches.size())
        return;
    GroupCache& cache = caches[static_cast<std::size_t>(group)];
    if (!cache.dirty)
        return;
    // Emptied first because getDistances treats distances already in the map as known, and an old
    // shorter one would block the new, longer one.
    cache = GroupCache{};
    cache.dirty = false;
    getDistances(s, cache.sorted, cache.routes, cache.distances, 1 << group);
}

void AIStrategicArea::validateDistances(int s)
{
    // The merged list is rebuilt on each call, while a group's search runs again just when its
    // cache is dirty.
    m_unitDistances[index(s)].clear();
    const std::size_t groups = cachesOf(s).size();
    for (std::size_t g = 0; g < groups; ++g) {
        validateDistances(s, static_cast<int>(g));
        insertUnitDistances(s, static_cast<int>(g));
    }
}

void AIStrategicArea::insertUnitDistances(int s, int group)
{
    std::vector<GroupCache>& caches = cachesOf(s);
    // Group 30 is the highest whose bit is a positive int.
    if (group < 0 || group > 30 || static_cast<std::size_t>(group) >= caches.size())
        return;
    std::list<AreaDistanceInfo>& merged = m_unitDistances[index(s)];
    const int bit = 1 << group;
    for (const auto& [d, area] : caches[static_cast<std::size_t>(group)].sorted) {
        // An area can have several records. Groups 0 and 2 both at 120 share one with mask 5; if
        // group 2 needs 150, it gets its own with mask 4. The captures are renamed because
        // structured bindings cannot be captured directly before C++20.
        auto same = std::find_if(merged.begin(), merged.end(), [d = d, area = area](const AreaDistanceInfo& e) {
            return e.area == area && e.distance == d;
        });
        if (same != merged.end()) {
            same->groupMask |= bit;
            continue;
        }
        auto at = std::find_if(merged.begin(), merged.end(), [d = d](const AreaDistanceInfo& e) { return e.distance >= d; });
        merged.insert(at, AreaDistanceInfo(bit, area, d));
    }
}

void AIStrategicArea::cleanUnitDistances(int s, int group)
{
    // The side is tested here because index would turn another side into side 1 and clean the
    // wrong list.
    if (!isSide(s) || group < 0 || group > 30)
        return;
    std::list<AreaDistanceInfo>& merged = m_unitDistances[index(s)];
    for (auto it = merged.begin(); it != merged.end();) {
        it->groupMask &= ~(1 << group);
        it = it->groupMask == 0 ? merged.erase(it) : std::next(it);
    }
}

// Reads the cache as it stands and validates nothing; collect validates the side before it asks.
AIStrategicArea::Route AIStrategicArea::getRoute(int side, int group, const AIStrategicObject* from) const
{
    const std::vector<GroupCache>& caches = m_caches[index(side)];
    if (group < 0 || static_cast<std::size_t>(group) >= caches.size())
        return {};
    const Routes& routes = caches[static_cast<std::size_t>(group)].routes;
    auto it = routes.find(from);
    return it == routes.end() ? Route() : it->second;
}

// ---- collection ---------------------------------------------------------------------------

int AIStrategicArea::collect(int s, int maxCount, bool untilWanted, bool& met)
{
    met = false;
    SideState* state = sideState(s);
    core::IAIMain* main = core::IAIMain::instance;
    ISAI* commander = main ? main->getSAI(s) : nullptr;
    if (state == nullptr || commander == nullptr)
        return 0;
    // Must come before the snapshot and the getRoute calls, since both read what it rebuilds.
    validateDistances(s);
    const core::IAISettings* settings = core::IAISettings::instance;
    const bool attack = state->attack;
    int count = 0;
    // A snapshot: orders change the sets the walk reads.
    const std::vector<AreaDistanceInfo> records(m_unitDistances[index(s)].begin(), m_unitDistances[index(s)].end());
    for (const AreaDistanceInfo& record : records) {
        BotSet& available = record.area->getAvailableBots(attack, s);
        // The loop header does not advance the iterator: a skipped bot is stepped over by hand,
        // and for a taken one the commander does it.
        for (auto it = available.begin(); it != available.end();) {
            const int bot = *it;
            Information* r = equipmentOf(bot);
            IPIUnit* unit = unitOf(r);
            const int group = settings && unit ? settings->getVehicleGroup(vehicleTypeOf(r)) : -1;
            // The record's distance holds for the groups in its mask. A bot of another group waits
            // for that group's own record of the area.
            if (unit == nullptr || group < 0 || group > 30 || (record.groupMask >> group & 1) == 0) {
                ++it;
                continue;
            }
            if (!record.area->bookBot(attack, s, it)) {
                ++it;
                continue;
            }
            // While filling up to the wanted strength, a bot whose last order was already to this
            // area keeps its waypoints; an additional bot gets new ones in every case.
            if (!untilWanted || commander->getBotLastOrderedPos(bot) != getId())
                orderBot(s, getRoute(s, group, record.area), bot);
            state->assignedStrength = truncated(static_cast<float>(state->assignedStrength) +
                                                unit->getStrategicStrengths()[attack ? 0 : 1]);
            // The commander moves the bot on and the iterator past it.
            commander->assignBot(it, getId(), bot, attack);
            ++count;
            if (untilWanted && state->assignedStrength >= state->wantedStrength) {
                met = true;
                return count;
            }
            if (!untilWanted && count >= maxCount)
                return count;
        }
    }
    return count;
}

bool AIStrategicArea::collectResources(int s, int& count)
{
    count = 0;
    const SideState* state = sideState(s);
    // Enough strength is a success with a count of 0, and no distances are validated for it.
    if (state && state->assignedStrength >= state->wantedStrength)
        return true;
    bool met = false;
    count = collect(s, -1, true, met);
    return met;
}

int AIStrategicArea::collectAdditionalResources(int maxCount, int s)
{
    bool met = false;
    return collect(s, maxCount, false, met);
}

bool AIStrategicArea::releaseSurplus(int s)
{
    SideState* state = sideState(s);
    if (state == nullptr || state->assignedStrength < state->wantedStrength)
        return false;
    core::IBotManager* bots = core::IBotManager::instance;
    const int strategic = state->attack ? 0 : 1;
    BotSet& assigned = getAssignedUnits(s);
    auto candidate = assigned.end();
    float strength = 1.0e9f;
    bool present = true;
    for (auto it = assigned.begin(); it != assigned.end();) {
        Bot* bot = bots ? bots->getBotFromId(static_cast<unsigned>(*it)) : nullptr;
        if (bot == nullptr) {
            it = assigned.erase(it);
            continue;
        }
        if (IPIUnit* unit = unitOf(resolveInformation(bot->getCurrentEquipment()))) {
            const bool p = isPresentUnit(*it, s);
            const float v = unit->getStrategicStrengths()[static_cast<std::size_t>(strategic)];
            // An absent unit beats a present one whatever their strengths; among equals in this
            // the weaker wins. With a present 5, an absent 12, an absent 9 and a present 3 in
            // turn, the choice goes 5, 12, 9 and stays at 9.
            if ((!p || present) && (v < strength || (!p && present))) {
                candidate = it;
                strength = static_cast<float>(truncated(v));
                present = p;
            }
        }
        ++it;
    }
    // An area never updated wants nothing and gives nothing back.
    if (candidate == assigned.end() || state->wantedStrength <= 0)
        return true;
    const int weakest = static_cast<int>(strength);
    // With 135 assigned, 100 wanted and a weakest unit of 20, the rest is 1.15 times the need and
    // the unit goes. A weakest unit of 30 would leave 1.05, and it stays.
    if (static_cast<float>(state->assignedStrength - weakest) / static_cast<float>(state->wantedStrength) >= 1.1f) {
        core::IAIMain* main = core::IAIMain::instance;
        if (ISAI* commander = main ? main->getSAI(s) : nullptr) {
            state->assignedStrength -= weakest;
            commander->releaseUnitFromObject(getId(), candidate, s);
        }
    }
    // True says the area is not short, whether or not a unit was given back.
    return true;
}

bool AIStrategicArea::retainBot(int s, int bot)
{
    Information* r = equipmentOf(bot);
    if (r == nullptr || unitOf(r) == nullptr || r->getPlugIn(IPKMobile) == nullptr)
        return false;
    // An empty route makes orderBot choose a place in this area itself.
    orderBot(s, Route(), bot);
    return true;
}

// ---- orders -------------------------------------------------------------------------------

void AIStrategicArea::orderBot(int s, const Route& route, int botId)
{
    core::IBotManager* bots = core::IBotManager::instance;
    Bot* bot = bots ? bots->getBotFromId(static_cast<unsigned>(botId)) : nullptr;
    Information* r = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    if (r == nullptr)
        return;
    const bool fixed = r->getPlugIn(IPKMobile) == nullptr;
    const float extent = m_extent;
    // The type is tested before the static cast, since other kinds of object have no such extent;
    // they count as 0.
    auto extentOf = [](const AIStrategicObject* o) {
        const auto* area = o->getType() == 0 ? static_cast<const AIStrategicArea*>(o) : nullptr;
        return area ? area->getExtent() : 0.0f;
    };

    // Aircraft fly from area position to area position, 75 above the ground, with no test of the
    // spot and no landing zones.
    if (!fixed && r->isOfType(c_airType)) {
        std::list<sarn::Pos3> points;
        if (route.size() <= 1) {
            const AIStrategicObject* at = route.empty() ? this : route.front();
            const sarn::Pos2 p = at->getPosition(s);
            points.push_back(pointAt(sarn::Vec2(p.x, p.y), 75.0f));
        } else {
            // The first area is where the bot sets out from, so it gets no waypoint.
            for (auto it = std::next(route.begin()); it != route.end(); ++it) {
                const sarn::Pos2 p = (*it)->getPosition(s);
                points.push_back(pointAt(sarn::Vec2(p.x, p.y), 75.0f));
            }
        }
        bot->setWaypoints(new WPAltitudeMoveTo(std::min(extent, 40.0f), 120.0f, 50.0f, 2, points));
        return;
    }

    auto physical = plugInOf<IPIPhysical>(r, IPKPhysical);
    const float rv = fixed ? 0.0f : (physical ? physical->getRadius() : 0.0f);
    const int map = searchMapOf(r);
    IAIPathfinding* paths = IAIPathfinding::instance;
    // A random spot of the area on the bot's map; the fallback's order position after 20 misses.
    auto positionIn = [&](const AIStrategicObject* area, const AIStrategicArea* fallback) {
        sarn::Vec2 p;
        area->randomizePos(s, 0.8f, p);
        // A unit that cannot move takes the first draw as it is, since there is no path to test.
        if (fixed)
            return p;
        for (int tries = 0; tries < 20; ++tries) {
            if (paths && paths->isValidPosition(map, p))
                return p;
            area->randomizePos(s, 0.8f, p);
        }
        const sarn::Pos2 order = fallback->getOrderPos(map, s);
        return sarn::Vec2(order.x, order.y);
    };
    // A landing place for the bot's vehicle type sends it to the zone there
    // nearest it; one without a zone in reach is no landing place.
    const int k = vehicleTypeOf(r);
    auto landingAt = [&](const AIStrategicObject* o) -> AILandingZone* {
        const auto* area = !fixed && o->getType() == 0 ? static_cast<const AIStrategicArea*>(o) : nullptr;
        return area && area->isLandingZoneUser(k) ? area->getClosestLandingZone(r->getPosition()) : nullptr;
    };
    TaggedWaypoints points;
    float radius = 1.0f;
    if (route.size() <= 1) {
        const AIStrategicObject* at = route.empty() ? this : route.front();
        if (AILandingZone* zone = landingAt(at)) {
            bot->setWaypoints(new WPBeachLanding(zone, 2.0f * rv, map, bot));
            return;
        }
        // Another kind of object has no order positions, so this area's serve instead.
        const auto* fallback = at->getType() == 0 ? static_cast<const AIStrategicArea*>(at) : this;
        points.emplace_back(pointAt(positionIn(at, fallback), 25.0f), getId());
        // The vehicle's diameter plus a quarter of the area's extent: a radius of 3 and an extent
        // of 80 give 26.
        radius = 2.0f * rv + 0.25f * extentOf(at);
    } else {
        for (auto it = route.begin(); it != route.end(); ++it) {
            // The starting area is tested as well. The first landing place met ends the order: the
            // points gathered so far lead up to it and the rest of the route is dropped.
            if (AILandingZone* zone = landingAt(*it)) {
                bot->setWaypoints(new WPMoveToBeachLanding(zone, radius, map, 3, points, bot));
                return;
            }
            if (it == route.begin())
                continue; // where the bot is leaving from
            points.emplace_back(pointAt(positionIn(*it, this), 25.0f), (*it)->getId());
            // Overwritten at each area, so the radius handed over with the points is that of the
            // last one added.
            radius = 2.0f * rv + 0.25f * extentOf(*it);
        }
    }
    bot->setWaypoints(new WPMoveTo(radius, 2, points));
}

void AIStrategicArea::getKnownEmptyVehicles(std::vector<unsigned>& out, int side) const
{
    IAIEnvironment* world = IAIEnvironment::instance;
    if (world == nullptr || !isSide(side))
        return;
    const sarn::Pos2 centre = getPosition(side);
    const FreeUnitPred freeSeat(side);
    world->getObjectsWithinRadius(out, sarn::Pos3(centre.x, 0.0f, centre.y), m_vehicleSearchRadius, side, true, &freeSeat);
}

bool FreeUnitPred::includeInformation(Information* info) const
{
    if (info == nullptr || unitOf(info) == nullptr || info->getPlugIn(IPKMobile) == nullptr)
        return false;
    if (info->isOfType(ITNaval) || info->isOfType(ITSoldier))
        return false;
    // Not the plain opposite of occupied: a record without a unit plug-in is neither occupied nor
    // free.
    auto unoccupied = [](Information* r) {
        AIObject* object = r->aiObject();
        auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr;
        return unit && !unit->isOccupied();
    };
    if (unoccupied(info))
        return true;
    // A seat of the vehicle, as the side knows it; one without a unit is passed over.
    bool seatFree = false;
    walkSecondaries(info, m_side, [&](Information* seat) {
        // Each seat overwrites the answer and the walk stops at the first free one, so a taken
        // seat later in the list cannot undo it.
        seatFree = unitOf(seat) && unoccupied(seat);
        return !seatFree;
    });
    return seatFree;
}

} // namespace kelv::vh::ai
