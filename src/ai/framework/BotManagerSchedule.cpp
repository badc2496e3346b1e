// The bot manager's per-step scheduling: each stage takes its deadline from
// the AI clock at its start, re-reads the clock after each bot and stops at
// the deadline, so a stage overruns by at most one bot's work; bots left out
// keep their grown priority for the next step. A stage with nothing to do
// leaves the clock unread.
#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/framework/BotManager.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/InformationPool.h"
#include "world/IObject.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

// Guards the three-element tuning arrays against an index out of range. A bot whose level fails
// this test gains no priority, joins no decision queue and gets no time slice.
bool hasLevel(BotLodLevel level) { return level >= BLLFull && level <= BLLLight; }

// Without a timer no game time passes, so the waiting times of the bots stand still.
float timeIncrease() { return IAITimer::instance ? IAITimer::instance->getTimeIncrease() : 0.0f; }

float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

constexpr float c_weaponHeardFor = 3.0f; // seconds after a shot

} // namespace

// Without a timer the clock stays at 0, so a stage with a positive budget never reaches its
// deadline and is bounded only by the number of its bots.
double BotManager::now() const { return IAITimer::instance ? IAITimer::instance->getUpdateTime() : 0.0; }

// The decision stage uses these as relative weights. The sensing stage reads only the full value,
// and a 0 there switches sensing off.
void BotManager::setLodLevelTicks(unsigned full, unsigned medium, unsigned light)
{
    m_ticks[BLLFull] = full;
    m_ticks[BLLMedium] = medium;
    m_ticks[BLLLight] = light;
}

// The amount a waiting bot gains per step: at 4 against 1, a full level bot climbs the queues four
// times as fast as a light one.
void BotManager::setLodLevelPriority(unsigned full, unsigned medium, unsigned light)
{
    m_priorities[BLLFull] = full;
    m_priorities[BLLMedium] = medium;
    m_priorities[BLLLight] = light;
}

// The sign is dropped, so -0.5 works as 0.5.
void BotManager::setPlannedDecisionMakingThreshold(const double& full, const double& medium, const double& light)
{
    m_planned[BLLFull] = std::fabs(full);
    m_planned[BLLMedium] = std::fabs(medium);
    m_planned[BLLLight] = std::fabs(light);
}

void BotManager::setUnplannedDecisionMakingThreshold(const double& full, const double& medium, const double& light)
{
    m_unplanned[BLLFull] = std::fabs(full);
    m_unplanned[BLLMedium] = std::fabs(medium);
    m_unplanned[BLLLight] = std::fabs(light);
}

// With both at 0 no bot is ever chosen to decide.
void BotManager::setDecisionMakingInterleave(unsigned planned, unsigned unplanned)
{
    m_plannedInterleave = planned;
    m_unplannedInterleave = unplanned;
}

void BotManager::setSensingQuotient(unsigned sensing, unsigned memory)
{
    const unsigned sum = sensing + memory;
    // Nothing to divide by, so the previous split stays in force.
    if (sum == 0)
        return;
    // Weights 3 and 1 give 0.75 for sensing and 0.25 for memory.
    m_sensingQuotient = static_cast<double>(sensing) / sum;
    m_memoryQuotient = 1.0 - m_sensingQuotient;
}

void BotManager::setSystemQuotient(unsigned decision, unsigned pathfinding, unsigned sensing)
{
    const unsigned sum = decision + pathfinding + sensing;
    if (sum == 0)
        return;
    // Weights 1, 2 and 2 give 0.2 and 0.4; the sensing share of 0.4 is not stored but worked out
    // as the remainder.
    m_decisionQuotient = static_cast<double>(decision) / sum;
    m_pathfindingQuotient = static_cast<double>(pathfinding) / sum;
}

void BotManager::action(const double& budget)
{
    m_lastBudget = budget;
    // Bots leave the table only all together, on a reset, which empties every
    // queue and list as well: without a bot no stage has anything to do.
    if (m_bots.empty())
        return;
    // Comes first so that a bot that has just come to life already takes part in this step's plan
    // execution.
    actionDeadBots();
    buildObjectMap();
    updateDamages();
    actionExecutePlan(0.4 * budget);
    // With the default quotients a budget of 10 ms gives 4 ms to plans, 1.2 to decisions, 2.4 to
    // path searches, 0.24 to hearing and 2.16 to sensing. Time that a stage saves is not handed on
    // to the next.
    const double rest = 0.6 * budget;
    const double thinking = 1.0 - m_pathfindingQuotient - m_decisionQuotient;
    actionDecisionMaking(rest * m_decisionQuotient);
    actionPathfinding(rest * m_pathfindingQuotient);
    actionHearing(rest * 0.1 * thinking);
    actionSensing(rest * 0.9 * thinking);
}

void BotManager::actionDeadBots()
{
    for (auto it = m_unspawned.begin(); it != m_unspawned.end();) {
        // The iterator steps on before the splice, since afterwards the moved node belongs to the
        // active list and the walk would continue there.
        const auto current = it++;
        BotInfo* info = infoOf(*current);
        if (info->bot->isDead())
            continue;
        // A respawned bot starts afresh: it has to wait out its threshold again before it may
        // decide.
        info->decisionPriority = 0;
        info->timeSinceDecision = 0.0;
        info->isPathfinding = false;
        m_active.splice(m_active.end(), m_unspawned, current);
    }
}

void BotManager::actionExecutePlan(const double& budget)
{
    // The count is fixed beforehand because bots that run are moved to the end; walking until
    // end() would meet them again.
    const std::size_t n = m_active.size();
    const double deadline = n != 0 ? now() + budget : 0.0;
    // Leftovers of the last step must go before any priority changes below; they would also queue
    // the same bot twice.
    m_plannedDecisions = {};
    m_unplannedDecisions = {};
    m_sensing = {};
    const float skill = core::IAISettings::instance ? core::IAISettings::instance->getBotSkill() : 0.0f;
    // Even a skill of 0 rearms at 0.1 per second; a skill of 0.5 gives 0.15.
    const float rearm = (skill * 0.1f + 0.1f) * timeIncrease();
    auto it = m_active.begin();
    for (std::size_t k = 0; k < n; ++k) {
        const auto current = it++;
        BotInfo* info = infoOf(*current);
        Bot* bot = info->bot;
        if (bot->isDead()) {
            bot->reset();
            bot->setCurrentEquipment(~0u);
            if (IAIPlayer* wrapper = bot->getPlayer())
                wrapper->setSpawnGroup(0);
            m_unspawned.splice(m_unspawned.end(), m_active, current);
            continue;
        }
        Information* information = resolveInformation(bot->getCurrentEquipment());
        // Without information about its equipment a bot keeps its place in the rotation but
        // neither ages nor queues in this step.
        if (information == nullptr)
            continue;
        if ((information->getPlugInFlags() & (1u << IPKArmament)) != 0)
            if (auto* armament = plugInOf<IPIArmament>(information, IPKArmament))
                armament->rearm(rearm, bot->getSide());
        // Counted for bots beyond the deadline as well, so that they become due for a decision all
        // the same.
        info->timeSinceDecision += timeIncrease();
        const double start = now();
        // The loop does not stop at the deadline: the remaining bots skip their plan but still
        // gain priority and join the queues.
        const bool run = start < deadline;
        if (run) {
            bot->planExecution(0.0);
            info->planExecutionRunTime += now() - start;
            ++info->planExecutionUpdateCount;
        }
        const BotLodLevel level = bot->getLodLevel();
        if (hasLevel(level)) {
            info->decisionPriority += m_priorities[level];
            info->sensingPriority += m_priorities[level];
            // A bot on its default plan counts as unplanned, so it competes for the unplanned
            // places.
            if (bot->hasPlan() && !bot->hasDefaultPlan()) {
                if (info->timeSinceDecision > m_planned[level])
                    m_plannedDecisions.push(info);
            } else if (info->timeSinceDecision > m_unplanned[level]) {
                m_unplannedDecisions.push(info);
            }
        }
        m_sensing.push(info);
        // A bot left out repeats its movement without firing.
        bot->updatePlayerAction(!run);
        // Only bots that ran go to the back, so the next step begins with those left out: with
        // time for two of A B C D the list becomes C D A B.
        if (run)
            m_active.splice(m_active.end(), m_active, current);
    }
}

// Works in two passes: it first picks the bots by priority, then divides the budget among them by
// the weight of their level.
void BotManager::actionDecisionMaking(const double& budget)
{
    m_selection.clear();
    if (m_unplannedDecisions.empty() && m_plannedDecisions.empty())
        return;
    const double deadline = now() + budget;
    unsigned counts[3] = {};
    // Counts the levels while picking, so that the divisor below matches exactly the bots chosen.
    const auto take = [this, &counts](BotInfo* info) {
        const BotLodLevel level = info->bot->getLodLevel();
        if (hasLevel(level))
            ++counts[level];
        m_selection.push_back(info);
    };
    // Read before anything is popped, as the quota depends on how many planned bots are waiting.
    const std::size_t planned = m_plannedDecisions.size();
    // Planned places left free go to unplanned bots.
    const std::size_t quota =
        (planned < m_plannedInterleave ? m_plannedInterleave - planned : 0) + m_unplannedInterleave;
    // With 2 planned places, 1 unplanned place and a single planned bot waiting, the quota is 1 +
    // 1 = 2. Unused unplanned places do not pass to planned bots.
    while (!m_unplannedDecisions.empty() && m_selection.size() < quota) {
        take(m_unplannedDecisions.top());
        m_unplannedDecisions.pop();
    }
    for (unsigned i = 0; i < m_plannedInterleave && !m_plannedDecisions.empty(); ++i) {
        take(m_plannedDecisions.top());
        m_plannedDecisions.pop();
    }
    if (m_selection.empty())
        return;
    const double ticks = static_cast<double>(m_ticks[BLLFull]) * counts[BLLFull] +
                         static_cast<double>(m_ticks[BLLMedium]) * counts[BLLMedium] +
                         static_cast<double>(m_ticks[BLLLight]) * counts[BLLLight];
    if (ticks == 0.0)
        return;
    // With weights 4, 2 and 1, one full and two light bots make 6 ticks; of 6 ms the full bot gets
    // 4 and each light bot 1.
    const double perTick = budget / ticks;
    for (BotInfo* info : m_selection) {
        const BotLodLevel level = info->bot->getLodLevel();
        const double slice = hasLevel(level) ? m_ticks[level] * perTick : 0.0;
        if (slice > 0.0) {
            const double start = now();
            const int evaluated = info->bot->decisionMaking(slice);
            // A negative result counts as 0, since the cast to unsigned would turn it into a huge
            // number.
            info->decisionMakingBehaviourUpdateCount += static_cast<std::uint32_t>(std::max(evaluated, 0));
            ++info->decisionMakingUpdateCount;
            info->decisionMakingRunTime += now() - start;
            info->timeSinceDecision = 0.0;
        }
        // Reached only by bots whose turn came; those cut off by the deadline keep their priority
        // and stay near the top.
        info->decisionPriority = 0;
        if (now() > deadline)
            return;
    }
}

// Starts all the waiting searches first, then continues the pending ones, so a new search can
// already get time in the step that starts it.
void BotManager::actionPathfinding(const double& budget)
{
    if (m_pathfinding.empty() && m_pendingPathfinding.empty())
        return;
    const double deadline = now() + budget;
    // Only a bot whose current equipment has the mobile plug-in can search; others drop out of the
    // queue.
    const auto mobileInformation = [](Bot* bot) {
        Information* information = resolveInformation(bot->getCurrentEquipment());
        return information && (information->getPlugInFlags() & (1u << IPKMobile)) != 0;
    };
    // New searches only start here; they take no time of the stage.
    while (!m_pathfinding.empty()) {
        BotInfo* info = m_pathfinding.top();
        m_pathfinding.pop();
        const double start = now();
        if (!mobileInformation(info->bot))
            continue;
        bool searching = false;
        bool held = false;
        const bool ok = info->bot->updatePathfinding(0.0, searching, &held);
        if (ok && searching) {
            info->isPathfinding = true;
            info->lastPathfindingRunTime = now() - start;
            m_pendingPathfinding.push_back(info);
            info->pathfindingPriority = 0;
        } else if (ok && held) {
            info->pathfindingStall = true;
            const BotLodLevel level = info->bot->getLodLevel();
            if (hasLevel(level))
                info->pathfindingPriority += m_priorities[level];
        } else {
            info->pathfindingPriority = 0;
            info->isPathfinding = false;
        }
    }
    if (m_pendingPathfinding.empty())
        return;
    // Read from the clock, so whatever the starting calls used has already been taken off.
    double remaining = deadline - now();
    if (remaining < 0.0)
        return;
    // Searches in progress share what is left of the stage.
    for (auto it = m_pendingPathfinding.begin(); it != m_pendingPathfinding.end();) {
        BotInfo* info = *it;
        if (info->bot->isDead()) {
            it = m_pendingPathfinding.erase(it);
            info->isPathfinding = false;
            info->pathfindingPriority = 0;
            continue;
        }
        const double start = now();
        bool searching = false;
        // Each search is offered all the time that is left, not an equal part: with 2 ms left and
        // 1.5 used by the first, the second gets 0.5.
        const bool ok = info->bot->updatePathfinding(remaining, searching, nullptr);
        info->lastPathfindingRunTime += now() - start;
        if (ok && searching) {
            // An unfinished search keeps its place in the list, so older searches are served first
            // in the next step too.
            ++it;
        } else {
            info->lastPathfindingSucceeded = ok;
            info->pathfindingPriority = 0;
            info->isPathfinding = false;
            it = m_pendingPathfinding.erase(it);
        }
        if (now() > deadline)
            return;
        remaining = deadline - now();
    }
}

// Walks the players as sound emitters, starting where the last step stopped, and tells each enemy
// bot within earshot.
void BotManager::actionHearing(const double& budget)
{
    // Without a bot to hear them the emitters need not be looked at; a whole
    // walk would leave the cursor where it is.
    if (m_services.game == nullptr || m_active.empty())
        return;
    const double deadline = now() + budget;
    const std::vector<sarn::world::IPlayer*> players = m_services.game->getPlayers();
    const auto m = static_cast<unsigned>(players.size());
    // The player list may have shrunk since the last step.
    if (m_hearingCursor >= m)
        m_hearingCursor = 0;
    unsigned at = m_hearingCursor;
    for (unsigned visited = 0; visited < m; ++visited) {
        sarn::world::IPlayer* player = players[at];
        // Moved on before any of the skips below, so that a return at the deadline leaves it at
        // the next emitter. With 5 players and a start at 3 the walk goes 3, 4, 0, 1, 2.
        ++m_hearingCursor;
        if (++at == m) {
            at = 0;
            m_hearingCursor = 0;
        }
        sarn::world::IObject* vehicle = player ? player->getVehicle() : nullptr;
        IAIObject* emitter = vehicle ? aiObjectOf(sarn::world::getRootParent(vehicle)) : nullptr;
        if (emitter == nullptr || emitter->getSide() == 0)
            continue;
        auto* armament = plugInOf<IAIObjectArmament>(emitter, AIOFArmament);
        auto* mobile = plugInOf<IAIObjectMobile>(emitter, AIOFMobile);
        if (armament == nullptr && mobile == nullptr)
            continue;
        float weaponRadius = 0.0f;
        if (IAIWeapon* weapon = armament ? armament->getLastFiredWeapon() : nullptr;
            weapon && gameTime() - weapon->getTimeOfFiring() < c_weaponHeardFor)
            weaponRadius = weapon->getSoundSphereRadius();
        const float mobileRadius = mobile ? mobile->getSoundSphereRadius() : 0.0f;
        // The louder of the two sources decides; they are not added up.
        const float r = std::max(weaponRadius, mobileRadius);
        if (!(r * r != 0.0f))
            continue;
        const sarn::Pos3 p = emitter->getPosition();
        const int emitterSide = emitter->getSide();
        for (const unsigned index : m_active) {
            Bot* bot = infoOf(index)->bot;
            if (bot->getSide() == emitterSide)
                continue;
            Information* information = resolveInformation(bot->getCurrentEquipment());
            IAIObject* listener = information ? information->getAIObject() : nullptr;
            if (listener == nullptr)
                continue;
            // Comparing squares avoids a square root: a radius of 50 reaches up to a squared
            // distance of 2500, the edge included.
            if ((listener->getPosition() - p).lengthSqr() <= r * r)
                bot->event_soundEmitter(emitter->getInformation(bot->getSide()));
        }
        // Emitters skipped above never get here, so only those checked against the listeners can
        // end the stage.
        if (now() > deadline)
            return;
    }
}

void BotManager::actionSensing(const double& budget)
{
    m_selection.clear();
    if (m_sensing.empty())
        return;
    const double deadline = now() + budget;
    unsigned counted = 0;
    // At most two bots sense per step; one without information is passed over and takes up no
    // place.
    while (!m_sensing.empty() && m_selection.size() < 2) {
        BotInfo* info = m_sensing.top();
        m_sensing.pop();
        if (resolveInformation(info->bot->getCurrentEquipment()) == nullptr)
            continue;
        if (hasLevel(info->bot->getLodLevel()))
            ++counted;
        m_selection.push_back(info);
    }
    // Both bots weigh the same whatever their level, so the full weight cancels out: two bots with
    // a valid level get half the budget each.
    const double ticks = static_cast<double>(counted) * m_ticks[BLLFull];
    if (ticks == 0.0)
        return;
    for (BotInfo* info : m_selection) {
        const double slice = hasLevel(info->bot->getLodLevel()) ? m_ticks[BLLFull] * budget / ticks : 0.0;
        if (slice > 0.0) {
            const double start = now();
            info->bot->sense(slice * m_sensingQuotient);
            info->bot->updateMemory(slice * m_memoryQuotient);
            ++info->sensingUpdateCount;
            info->sensingRunTime += now() - start;
            // Cleared only after real sensing, so a bot cut off by the deadline comes up again
            // early in the next step.
            info->sensingPriority = 0;
        }
        if (now() > deadline)
            return;
    }
}

} // namespace kelv::vh::ai
