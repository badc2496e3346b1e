/*
 * Builds a boat's plan from the kind of its waypoint list and, for landings, from whether the boat
 * is inside the zone. A held plan is returned until the list reports a goal change; after that the
 * old plan is dropped before the new goal is checked. Outside a zone the boat follows a searched
 * passage, and inside it drives directly at the goal with the ramp channel held. The tree is put
 * together from the inside out, each part passing to the one around it.
 */
#include "ai/plangen/BBPGotoWaypointsBoat.h"

#include <algorithm>

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointLists.h"
#include "ai/core/IAILandingZone.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "ai/plangen/PlanVehicle.h"

namespace kelv::vh::ai {

namespace {

using namespace planframe;
namespace io = sarn::io;

// What the tree-building helpers need for one trip. own and controls are references into the
// caller's data, so a Leg must not outlive the createPlan call that filled it.
struct Leg {
    Bot* bot;
    const Equipment& own;
    const AITemplateControlInfo& controls;
    sarn::Pos3 goal;
    float radius;
};

// Takes ownership of stop, which may be null: the move receives it, or it is deleted here when no
// move could be made.
BAPStatement* passage(Builder& b, const Leg& leg, BAPCondition* stop)
{
    BAPStatement* move = stop ? b.make<BAPAMoveToFinding>(leg.bot, leg.goal, leg.own.maxSpeed, leg.own.maxSpeed, stop,
                                                          leg.own.driveControls, b.id, true, leg.radius)
                              : nullptr;
    if (move == nullptr)
        delete stop;
    return move;
}

// Straight up the beach, the ramp held down, for as long as the plan lives.
BAPStatement* landingRun(Builder& b, const Leg& leg)
{
    auto* never = b.make<BAPConFalse>();
    BAPStatement* drive = never ? b.make<BAPAMoveToDirect>(leg.bot, leg.goal, leg.own.maxSpeed, leg.own.maxSpeed,
                                                           never, leg.own.driveControls, b.id, false)
                                : nullptr;
    if (drive == nullptr)
        delete never;
    BAPStatement* look = separateLook(leg.controls) ? lookAhead(b, leg.bot, leg.controls) : nullptr;
    BAPCondition* press = b.make<BAPConTrue>();
    BAPCondition* release = b.make<BAPConFalse>();
    BAPCondition* stop = b.make<BAPConFalse>();
    BAPStatement* ramp = nullptr;
    // Pressed from the start, never released and never stopped, which keeps the channel held. The
    // trigger needs all three conditions, so if one is missing the others are deleted below.
    if (press && release && stop)
        ramp = b.make<BAPATriggerContinously>(io::PIPitch, press, release, stop, channelBit(io::PIPitch), b.id);
    if (ramp == nullptr) {
        delete press;
        delete release;
        delete stop;
    }
    BAPStatement* body = b.group<BAPCombinerParallel>({drive, look, ramp}, false);
    auto* always = b.make<BAPConTrue>();
    BAPStatement* loop = nullptr;
    // The loop's condition stays true, so the run starts over if its body ends. Without a loop,
    // both parts are still owned here and are deleted.
    if (body && always)
        loop = b.make<BAPFlowCWhile>(always, body, false, b.id);
    if (loop == nullptr) {
        delete always;
        delete body;
    }
    return b.group<BAPCombinerSerial>({loop});
}

} // namespace

BotScript* BBPGotoWaypointBoat::createPlan(Bot* bot)
{
    Vehicle v;
    BotScript* answer = nullptr;
    BotMain* owner = begin(bot, v, answer);
    if (owner == nullptr)
        return answer;
    WaypointList* list = v.list;
    // Whatever the new goal, a change is a new plan.
    if (holdsOwnPlan(*owner, m_id) && !list->m_targetChanged)
        return owner->getPlan();
    // Cleared before the checks below, so an early return also uses up the change, and the old
    // plan is already gone by then.
    list->m_targetChanged = false;
    discardPlan(*owner);
    clearPlanState(*owner);
    const unsigned kind = list->getId();
    // A range test on the enum: it relies on the kinds handled below lying between WPKMoveTo and
    // WPKMoveToBeachLanding.
    if (list->getWayPointError() || kind < WaypointList::WPKMoveTo || kind > WaypointList::WPKMoveToBeachLanding)
        return nullptr;
    Leg leg{bot, v.own, *v.controls, sarn::Pos3(), list->getWayPointRadius()};
    if (!list->getGoalPoint(leg.goal))
        return nullptr;
    auto* landing = dynamic_cast<WPLanding*>(list);
    const bool landingKind = kind == WaypointList::WPKBeachLanding || kind == WaypointList::WPKMoveToBeachLanding;
    // A landing list without its zone has nowhere to land.
    if (landingKind && (landing == nullptr || landing->m_zone == nullptr))
        return nullptr;

    Builder b{m_id};
    // Asked only when a plan is being built, since a held plan with an unchanged goal has already
    // returned above. landing may be null for other kinds, so landingKind must be tested first.
    if (landingKind && landing->insideZone()) {
        const sarn::Pos2 lo = landing->m_zone->getMinCorner();
        const sarn::Pos2 hi = landing->m_zone->getMaxCorner();
        // The corners are flat, so their y is the world's z: (100, 200) and (140, 260) give (120,
        // 0, 230). This centre goes to the wrapper, while the run itself steers for the leg's
        // goal.
        const sarn::Pos3 centre(0.5f * (lo.x + hi.x), 0.0f, 0.5f * (lo.y + hi.y));
        return wrapped<BAPIWMoveTo>(b, centre, landingRun(b, leg), this);
    }
    if (kind == WaypointList::WPKPatrol) {
        // A patrol leg ends within the list's radius or four vehicle radii, whichever is larger:
        // 15 and 5 give 20.
        const float span = 4.0f * radiusOf(v.own.record);
        BAPStatement* move =
            passage(b, leg, b.make<BAPConPosition>(sarn::Pos2(leg.goal.x, leg.goal.z), std::max(leg.radius, span)));
        BAPStatement* look = separateLook(*v.controls) ? lookAhead(b, bot, *v.controls) : nullptr;
        BAPStatement* pair = b.group<BAPCombinerParallel>({move, look}, false);
        // The leg ends with every control released.
        BAPStatement* patrol = b.group<BAPCombinerSerial>({pair, b.make<BAPAResetControls>(true, true, true, m_id)});
        return wrapped<BAPIWMoveTo>(b, leg.goal, patrol, this);
    }
    // Move-to lists and landings still outside the zone share this passage. Its stop condition
    // stays false, so arriving does not end it.
    return wrapped<BAPIWMoveTo>(b, leg.goal, withLookAhead(b, bot, passage(b, leg, b.make<BAPConFalse>()), *v.controls),
                                this);
}

} // namespace kelv::vh::ai
