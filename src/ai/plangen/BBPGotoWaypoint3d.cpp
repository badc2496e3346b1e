/*
 * Builds a single flight to the goal of a bot's altitude list, or hands back the flight already
 * under way. A plan of its own is reused while the list reports no goal change; otherwise the
 * list's kind, the equipment and the physical data are read in turn, and a missing one ends the
 * call with null. The flight's root then takes over the arrival condition and is handed over as
 * the new plan.
 */
#include "ai/plangen/BBPGotoWaypoint3d.h"

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointLists.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plangen/PlanFrame.h"

namespace kelv::vh::ai {

using namespace planframe;

BBPGotoWaypoint3d::BBPGotoWaypoint3d(int id) { m_id = id; }

void BBPGotoWaypoint3d::init(Bot* bot) { markInitiated(bot); }

BotScript* BBPGotoWaypoint3d::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    WaypointList* list = owner->getWaypoints();
    if (list == nullptr)
        return nullptr;
    if (owner->hasPlan()) {
        if (list->m_targetChanged) {
            list->m_targetChanged = false;
            discardPlan(*owner);
        } else if (holdsOwnPlan(*owner, m_id)) {
            return handOver(rootOf(*owner), this);
        }
        // Another generator's plan goes when the new one is installed.
    } else {
        discardPlan(*owner);
    }
    clearPlanState(*owner);
    const unsigned kind = list->getId();
    auto* altitude = dynamic_cast<WPAltitudePoints*>(list);
    // Both tests are needed: the kind selects the altitude lists, and the cast gives the pointer
    // that m_third is read through below. An unsuitable list also drops whatever plan the bot
    // still has.
    if ((kind != WaypointList::WPKAltitudeMoveTo && kind != WaypointList::WPKAltitudePatrol) || altitude == nullptr) {
        discardPlan(*owner);
        return nullptr;
    }
    Equipment own;
    sarn::Pos3 goal;
    if (!readEquipment(bot, own) || !list->getGoalPoint(goal))
        return nullptr;
    auto* physical = plugInOf<IPIPhysical>(own.record, IPKPhysical);
    if (physical == nullptr)
        return nullptr;
    // Arrival scales with the vehicle's size: a radius of 5 ends the flight within 20 of the goal.
    auto* arrived = make<BAPConPosition>(goal, 4.0f * physical->getRadius());
    if (arrived == nullptr)
        return nullptr;
    auto* root = make<BAPAMoveTo3d>(bot, goal, goal, own.maxSpeed, own.maxSpeed, arrived, own.driveControls,
                                    altitude->m_third, m_id);
    // Until a root exists to take it over, the condition still belongs to this method.
    if (root == nullptr) {
        delete arrived;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
