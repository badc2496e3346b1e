/*
 * Builds a soldier's walk to the current waypoint, with a standing pose put before it when one can
 * be made. The shared base first decides whether the held plan stays; if not, the list's kind
 * picks the stop condition, and the walk, the sequence and the wrapper are built around it. Each
 * step deletes what it still owns when the next allocation fails.
 */
#include "ai/plangen/BBPGotoWaypointsInfantery.h"

#include <algorithm>

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanFrame.h"
#include "ai/plangen/PlanVehicle.h"

namespace kelv::vh::ai {

using namespace planframe;

// The pose's condition stays true. It passes to the pose statement, or is deleted here if that
// cannot be made.
BAPStatement* BBPGotoWaypointSoldier::createPosePlan(Bot*)
{
    auto* always = make<BAPConTrue>();
    if (always == nullptr)
        return nullptr;
    auto* pose = make<BAPASoldierPose>(SPStanding, always, m_id);
    if (pose == nullptr)
        delete always;
    return pose;
}

BotScript* BBPGotoWaypointSoldier::createPlan(Bot* bot)
{
    Vehicle v;
    BotScript* answer = nullptr;
    BotMain* owner = begin(bot, v, answer);
    bool rebuild = false;
    sarn::Pos3 goal;
    // The patrol's break radius: at most 50 m on a first build, at least 50 m
    // on a rebuild after the goal moved.
    if (owner == nullptr || !goalFor(*owner, v, false, rebuild, goal, answer))
        return answer;
    WaypointList* list = v.list;
    const unsigned kind = list->getId();
    const Equipment& own = v.own;

    BAPCondition* stop = nullptr;
    if (kind == WaypointList::WPKPatrol) {
        const float r = list->getWayPointRadius();
        // A radius of 20 breaks off at 20 on a first build and at 50 on a rebuild; a radius of 80
        // gives 50 and then 80. The path search below gets the list's radius without this limit.
        stop = make<BAPConPosition>(sarn::Pos2(goal.x, goal.z), rebuild ? std::max(r, 50.0f) : std::min(r, 50.0f));
    } else {
        stop = make<BAPConFalse>();
    }
    if (stop == nullptr)
        return nullptr;
    BAPStatement* move = make<BAPAMoveToFinding>(bot, goal, own.maxSpeed, own.maxSpeed, stop, own.driveControls, m_id,
                                                 true, list->getWayPointRadius());
    if (move == nullptr) {
        delete stop;
        return nullptr;
    }
    // Without the pose statement the walk is the wrapper's child itself.
    if (BAPStatement* pose = createPosePlan(bot)) {
        auto* serial = make<BAPCombinerSerial>(m_id);
        if (serial == nullptr) {
            delete pose;
            delete move;
            return nullptr;
        }
        // Order matters in a serial group: the pose has to come before the walk.
        serial->addStatement(pose);
        serial->addStatement(move);
        // From here move stands for the whole sequence, so the wrapper takes it, or the failure
        // path deletes it, in place of the bare walk.
        move = serial;
    }
    // The goal stored here is what goalFor measures the next goal change against.
    auto* root = make<BAPIWMoveTo>(goal, move, m_id);
    if (root == nullptr) {
        delete move;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
