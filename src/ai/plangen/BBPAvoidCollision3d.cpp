/*
 * Builds a single timed flight that takes an aircraft out of a predicted collision. prologue()
 * drops the old plan, look() reads both objects, dodgeOffset() gives the step in the ground plane,
 * and the change of height is added here. Time or position ends the flight, whichever comes first.
 */
#include "ai/plangen/BBPAvoidCollision3d.h"

#include "ai/bot/BotMain.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plangen/AvoidDodge.h"
#include "ai/plangen/PlanBuilder.h"

namespace kelv::vh::ai {

using namespace planframe;

BBPAvoidCollision3d::BBPAvoidCollision3d(int id) : m_contact(perBot(sarn::Vec3()))
{
    m_id = id;
}

BotScript* BBPAvoidCollision3d::createPlan(Bot* bot)
{
    if (prologue(bot) == nullptr)
        return nullptr;
    Sight sight;
    if (!look(bot, sight))
        return nullptr;
    const float contact = sight.timeToContact;
    const sarn::Pos3 p = sight.vehicle->getPosition();
    const AvoidDodge dodge = dodgeOffset(sarn::Pos2(sight.P.x, sight.P.y), sarn::Pos2(sight.Q.x, sight.Q.y), sight.v,
                                         sight.o);
    // The height is the altitude, above or below the obstacle's, as the
    // plan has always taken it; the flight law lifts a point too near the ground.
    const float altitude = sight.vehicle->getAltitude();
    // The change of height grows with the time left: a contact time of 3 at altitude 100 puts the
    // target at 106, or at 94 when the obstacle is level or higher.
    const float climb = altitude > sight.obstacle->getAltitude() ? 2.0f * contact : -2.0f * contact;
    const sarn::Pos3 target(p.x + dodge.offset.x, altitude + climb, p.z + dodge.offset.y);
    const float speed = dodge.behind ? sight.maxSpeed : 0.3f * sight.maxSpeed;

    Builder b{m_id};
    auto* stop = b.conditions<BAPConOr>(
        {b.make<BAPConTime>(1.1f * contact, false, false), b.make<BAPConPosition>(target, 5.0f)});
    auto* move = stop ? b.make<BAPAMoveTo3d>(bot, target, target, speed, speed, stop, sight.driveControls, 30.0f, m_id)
                      : nullptr;
    // A built move owns its stop condition, so just one of the two is deleted here.
    if (move == nullptr || b.failed) {
        if (move)
            delete move;
        else
            delete stop;
        return nullptr;
    }
    return handOver(move, this);
}

} // namespace kelv::vh::ai
