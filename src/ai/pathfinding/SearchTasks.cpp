/*
 * Spreads path searches over several frames by splitting them into scheduler tasks. An outer task
 * keeps its arguments from init, prepares a search object when it runs and hands that to a child
 * task, which drives a shared engine. A parent that needs an answer schedules the child and then
 * itself, and reads the result on its next turn, because only leaves of the task tree run. Results
 * travel through int pointers, so their targets must outlive the tasks.
 */
#include "ai/pathfinding/SearchTasks.h"

#include <algorithm>
#include <cstdlib>

#include "ai/pathfinding/Scheduler.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"

namespace kelv::vh::ai {

void TaskAStarLocalSearch::init(AStarType* type, MapPos* out, int max, int* result, int* levels)
{
    m_type = type;
    m_out = out;
    m_max = max;
    m_result = result;
    m_levels = levels;
    m_resume = false;
    mPriority = 2;
}

void TaskAStarLocalSearch::execute()
{
    // Names the task that holds the engine, with one holder per engine. A task that finds another
    // one here gives up its turn, since the engine keeps the state of a suspended search between
    // turns.
    Task*& owner = m_strategic ? firstStrategicTask : firstLocalTask;
    if (owner != nullptr && owner != this) {
        rescheduleThisTask(0);
        return;
    }
    owner = this;
    AStar& engine = m_strategic ? AStar::Strategic() : AStar::Local();
    bool timedOut = false;
    const double budget = mScheduler != nullptr ? mScheduler->getFrameTimeLeft() : Scheduler::c_frameBudget;
    const bool ok = engine.performSearch(m_type, m_resume, timedOut, budget);
    // On a timeout the engine stays held and is not restored, so the next turn can resume.
    // Priority 1 puts that turn ahead of searches still waiting to start at 2.
    if (ok && timedOut) {
        m_resume = true;
        mPriority = 1;
        rescheduleThisTask(0);
        return;
    }
    owner = nullptr;
    m_resume = false;
    // The path has to be read before restore gives the engine's nodes back.
    if (m_result != nullptr)
        *m_result = !ok ? -1 : (m_max < 1 ? 0 : engine.makePath(m_out, m_max, m_levels));
    engine.restore();
}

void TaskPlayerMapSearch::init(Vehicle* v, const MapPos& start, const MapPos& goal, float tolerance, MapPos* out,
                               int max, int* result, int*)
{
    m_vehicle = v;
    m_start = start;
    m_goal = goal;
    m_tolerance = tolerance;
    m_out = out;
    m_max = max;
    m_result = result;
}

void TaskPlayerMapSearch::execute()
{
    m_search.initNormal(m_vehicle, m_start, m_goal, m_tolerance, -1.0f);
    // The box set-up replaces the normal one.
    m_search.initSearchBox(m_vehicle, m_start, m_goal);
    // The child keeps a pointer to m_search and runs after this method has returned, so the search
    // must be a member and not a local.
    m_child.init(&m_search, m_out, m_max, m_result, nullptr);
    scheduleTask(&m_child, 0, true);
}

void TaskStrategicPlayerMapSearch::init(Vehicle* v, const MapPos& start, const MapPos& goal, MapPos* out, int max,
                                        int* result, const MapPos& boxMin, const MapPos& boxMax, float)
{
    m_vehicle = v;
    m_start = start;
    m_goal = goal;
    m_out = out;
    m_max = max;
    m_result = result;
    m_boxMin = boxMin;
    m_boxMax = boxMax;
}

void TaskStrategicPlayerMapSearch::execute()
{
    m_search.initStrategic(m_vehicle, m_start, m_goal, m_boxMin, m_boxMax);
    m_child.init(&m_search, m_out, m_max, m_result, nullptr);
    scheduleTask(&m_child, 0, true);
}

void TaskGetStrategicCellInfoNo::init(Vehicle* v, const MapPos& p, float radius, int* result)
{
    m_vehicle = v;
    m_p = p;
    m_radius = radius;
    m_result = result;
    // Set at once, so the early returns in execute can leave the failure value as it stands.
    if (m_result != nullptr)
        *m_result = -1;
    std::fill(std::begin(m_tried), std::end(m_tried), false);
    m_trying = -1;
    m_found = 0;
}

void TaskGetStrategicCellInfoNo::execute()
{
    // A positive count from the child means the slot under trial was reached. On the first turn
    // m_trying is -1, and after a failed trial m_found is not positive, so both cases go on to
    // choose a slot.
    if (m_trying >= 0 && m_found > 0) {
        if (m_result != nullptr)
            *m_result = m_trying;
        return;
    }
    const StrategicMap* map = m_vehicle != nullptr ? m_vehicle->getStrategicMap() : nullptr;
    const StrategicMap::StrategicCell* cell = map != nullptr ? map->cellAt(m_p.x, m_p.z) : nullptr;
    if (cell == nullptr)
        return;
    // Clearing the low six bits gives the cell's origin, to which the slot offsets are added: x
    // 130 becomes 128.
    const std::int32_t ox = m_p.x & -64, oz = m_p.z & -64;
    int best = -1;
    long bestDistance = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (!cell->isUsed(slot) || m_tried[slot])
            continue;
        const long adx = std::labs(long(ox + cell->getPositionX(slot)) - m_p.x);
        const long adz = std::labs(long(oz + cell->getPositionZ(slot)) - m_p.z);
        const long d = 22 * std::min(adx, adz) + std::max(adx, adz);
        if (best < 0 || d < bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    if (best < 0)
        return; // no slot left: the result stays -1
    // Marked before its search, so a slot that fails is not picked again and the task ends after
    // at most four trials.
    m_tried[best] = true;
    m_trying = best;
    m_found = 0;
    m_child.init(m_vehicle, m_p, map->getPosition(m_p, best), m_path, 1, &m_found, MapPos(ox, 0, oz),
                 MapPos(ox + 64, 0, oz + 64), m_radius);
    scheduleTask(&m_child, 0, true);
    rescheduleThisTask(0);
}

void TaskStrategicSearch::init(Vehicle* v, const MapPos& start, const MapPos& goal, float radius, MapPos* out,
                               int max, int* result, int startSlot, int goalSlot)
{
    m_vehicle = v;
    m_start = start;
    m_goal = goal;
    m_radius = radius;
    m_out = out;
    m_max = max;
    m_result = result;
    m_startSlot = startSlot;
    m_goalSlot = goalSlot;
    m_step = 0;
}

void TaskStrategicSearch::execute()
{
    switch (m_step) {
    case 0:
        if (m_startSlot == -1) {
            m_cellInfo.init(m_vehicle, m_start, 0.0f, &m_startSlot);
            scheduleTask(&m_cellInfo, 0, true);
        }
        break;
    case 1:
        if (m_startSlot == -1) {
            if (m_result != nullptr)
                *m_result = -1;
            return;
        }
        // With a radius above 64, the width of a cell, slot 0 is taken without a search.
        if (m_goalSlot == -1 && m_radius > 64.0f)
            m_goalSlot = 0;
        if (m_goalSlot == -1) {
            // The same child serves both ends: its work for the start is over before step 1 runs,
            // so it can be set up again here.
            m_cellInfo.init(m_vehicle, m_goal, m_radius, &m_goalSlot);
            scheduleTask(&m_cellInfo, 0, true);
        }
        break;
    default:
        if (m_goalSlot == -1) {
            if (m_result != nullptr)
                *m_result = -1;
            return;
        }
        // From here y carries the slot number, as in the positions that StrategicMap::getPosition
        // returns.
        m_start.y = m_startSlot;
        m_goal.y = m_goalSlot;
        m_search.init(m_vehicle, m_start, m_goal, m_radius, MapPos(), MapPos());
        m_child.init(&m_search, m_out, m_max, m_result, nullptr);
        scheduleTask(&m_child, 0, true);
        return;
    }
    // The step advances even when no child was needed; the next turn then goes on with the slot
    // that was given.
    ++m_step;
    rescheduleThisTask(0);
}

} // namespace kelv::vh::ai
