/*
 * Builds a ground vehicle's drive to its current waypoint, once the shared base has settled that a
 * new tree is due. The list's kind and the rebuild flag pick the condition that ends the drive;
 * the drive then gets its look ahead and the wrapper that records the goal for the next distance
 * test.
 */
#include "ai/plangen/BBPGotoWaypoints2d.h"

#include <algorithm>

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "ai/plangen/PlanVehicle.h"

namespace kelv::vh::ai {

using namespace planframe;

BotScript* BBPGotoWaypoint2d::createPlan(Bot* bot)
{
    Vehicle v;
    BotScript* answer = nullptr;
    BotMain* owner = begin(bot, v, answer);
    bool rebuild = false;
    sarn::Pos3 goal;
    // A vehicle finishes a leg whose goal moved far before it turns to the new one.
    if (owner == nullptr || !goalFor(*owner, v, true, rebuild, goal, answer))
        return answer;

    const float r = v.list->getWayPointRadius();
    const sarn::Pos2 at(goal.x, goal.z);
    Builder b{m_id};
    BAPCondition* stop = nullptr;
    float pathRadius = r;
    if (v.list->getId() == WaypointList::WPKMoveTo) {
        // A move-to with radius 10 searches with 5 and stops within 1 of the goal; after a rebuild
        // the stop condition stays false, so it does not end the drive.
        pathRadius = 0.5f * r;
        stop = rebuild ? static_cast<BAPCondition*>(b.make<BAPConFalse>()) : b.make<BAPConPosition>(at, 1.0f);
    } else {
        const float span = 4.0f * radiusOf(v.own.record);
        // With a list radius of 20 and a vehicle radius of 6, a first patrol leg ends within 24
        // and a rebuilt one within 50; a list radius of 60 wins in both cases.
        stop = b.make<BAPConPosition>(at, rebuild ? std::max(r, 50.0f) : std::max(r, span));
    }
    BAPStatement* move = stop ? b.make<BAPAMoveToFinding>(bot, goal, v.own.maxSpeed, v.own.maxSpeed, stop,
                                                          v.own.driveControls, m_id, true, pathRadius)
                              : nullptr;
    if (move == nullptr)
        delete stop;
    return wrapped<BAPIWMoveTo>(b, goal, withLookAhead(b, bot, move, *v.controls), this);
}

} // namespace kelv::vh::ai
