/*
 * Starts a waypoint plan for a bot and decides whether the plan it already holds still serves.
 * begin comes first, because it fills in the list, equipment and control template that goalFor
 * then reads. When either yields no owner or goal, the caller returns the answer instead of
 * building a tree. The list's changed flag tells goalFor that the held plan may be out of date.
 */
#include "ai/plangen/BBPGotoWaypoint.h"

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanVehicle.h"

namespace kelv::vh::ai {

using namespace planframe;

bool planframe::groundList(unsigned kind)
{
    return kind == WaypointList::WPKMoveTo || kind == WaypointList::WPKPatrol;
}

void BBPGotoWaypointBase::init(Bot* bot) { markInitiated(bot); }

BotMain* BBPGotoWaypointBase::begin(Bot* bot, Vehicle& v, BotScript*& answer)
{
    BotMain* owner = initiatedOwner(*this, bot, answer);
    if (owner == nullptr)
        return nullptr;
    v.list = owner->getWaypoints();
    if (v.list == nullptr || !readEquipment(bot, v.own))
        return nullptr;
    v.controls = controlTemplateOf(v.own.record);
    return v.controls ? owner : nullptr;
}

bool BBPGotoWaypointBase::goalFor(BotMain& owner, const Vehicle& v, bool keepFar, bool& rebuild, sarn::Pos3& goal,
                                  BotScript*& answer)
{
    answer = nullptr;
    rebuild = false;
    WaypointList& list = *v.list;
    if (holdsOwnPlan(owner, m_id)) {
        // A list in error keeps the plan and its change pending.
        if (!list.m_targetChanged || list.getWayPointError()) {
            answer = owner.getPlan();
            return false;
        }
        // The change is used up here, even if the distance test below keeps the plan.
        list.m_targetChanged = false;
        auto* wrapper = dynamic_cast<BAPIWMoveTo*>(rootOf(owner));
        if (wrapper != nullptr && wrapper->getInfoType() == BAPInfoWrapper::ITMoveTo) {
            if (!groundList(list.getId())) {
                discardPlan(owner);
                return false;
            }
            if (!list.getGoalPoint(goal))
                return false;
            // Measured from the goal stored in the plan's wrapper, which keeping the plan leaves
            // alone, so small moves add up until they count as far.
            const float dx = goal.x - wrapper->m_position.x;
            const float dz = goal.z - wrapper->m_position.z;
            // With a top speed of 10 the reach is 40: a goal moved by 30 and 40 gives 2500 against
            // 1600 and is far, so keepFar holds the plan and its absence rebuilds.
            const float reach = 4.0f * v.own.maxSpeed;
            const bool far = dx * dx + dz * dz > reach * reach;
            if (far == keepFar) {
                answer = owner.getPlan();
                return false;
            }
            rebuild = true;
        }
    }
    discardPlan(owner);
    clearPlanState(owner);
    if (!rebuild && list.getWayPointError())
        return false;
    return groundList(list.getId()) && list.getGoalPoint(goal);
}

} // namespace kelv::vh::ai
