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

namespace kelv::vh::ai {

namespace {

using namespace planframe;

bool walksList(unsigned kind) { return kind == WaypointList::WPKMoveTo || kind == WaypointList::WPKPatrol; }

} // namespace

BBPGotoWaypointSoldier::BBPGotoWaypointSoldier(int id) { m_id = id; }

void BBPGotoWaypointSoldier::init(Bot* bot) { markInitiated(bot); }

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
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    WaypointList* list = owner->getWaypoints();
    Equipment own;
    if (list == nullptr || !readEquipment(bot, own))
        return nullptr;
    const unsigned kind = list->getId();

    // The patrol's break radius: at most 50 m on a first build, at least 50 m
    // on a rebuild after the goal moved.
    bool rebuild = false;
    if (holdsOwnPlan(*owner, m_id)) {
        // A list in error keeps the plan and its change pending.
        if (!list->m_targetChanged || list->getWayPointError())
            return owner->getPlan();
        list->m_targetChanged = false;
        auto* wrapper = dynamic_cast<BAPIWMoveTo*>(rootOf(*owner));
        if (wrapper != nullptr && wrapper->getInfoType() == BAPInfoWrapper::ITMoveTo) {
            if (!walksList(kind)) {
                discardPlan(*owner);
                return nullptr;
            }
            sarn::Pos3 goal;
            if (!list->getGoalPoint(goal))
                return nullptr;
            const float dx = goal.x - wrapper->m_position.x;
            const float dz = goal.z - wrapper->m_position.z;
            const float reach = 4.0f * own.maxSpeed;
            if (dx * dx + dz * dz <= reach * reach)
                return owner->getPlan();
            rebuild = true;
        }
    }
    discardPlan(*owner);
    clearPlanState(*owner);
    if (!rebuild && list->getWayPointError())
        return nullptr;
    sarn::Pos3 goal;
    if (!walksList(kind) || !list->getGoalPoint(goal))
        return nullptr;

    BAPCondition* stop = nullptr;
    if (kind == WaypointList::WPKPatrol) {
        const float r = list->getWayPointRadius();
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
        serial->addStatement(pose);
        serial->addStatement(move);
        move = serial;
    }
    auto* root = make<BAPIWMoveTo>(goal, move, m_id);
    if (root == nullptr) {
        delete move;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
