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

BBPAvoidCollision3d::BBPAvoidCollision3d(int id)
    : m_obstacle(perBot(0u)), m_relativeVelocity(perBot(sarn::Vec3())), m_timeToContact(perBot(0.0f)),
      m_contact(perBot(sarn::Vec3()))
{
    m_id = id;
}

void BBPAvoidCollision3d::init(Bot* bot, const sarn::Vec3& contact, unsigned handle,
                               const sarn::Vec3& relativeVelocity, float time)
{
    markInitiated(bot);
    const int i = slot(bot);
    if (i < 0)
        return;
    const auto at = static_cast<std::size_t>(i);
    m_contact[at] = contact;
    m_obstacle[at] = handle;
    m_relativeVelocity[at] = relativeVelocity;
    m_timeToContact[at] = time;
}

BotScript* BBPAvoidCollision3d::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    discardPlan(*owner);
    clearPlanState(*owner);
    const int i = slot(bot);
    if (i < 0)
        return nullptr;
    Information* obstacle = resolveInformation(m_obstacle[static_cast<std::size_t>(i)]);
    auto* theirs = plugInOf<IPIMobile>(obstacle, IPKMobile);
    Equipment own;
    if (theirs == nullptr || !readEquipment(bot, own))
        return nullptr;
    auto* mine = plugInOf<IPIMobile>(own.record, IPKMobile);
    if (mine == nullptr)
        return nullptr;
    const float contact = m_timeToContact[static_cast<std::size_t>(i)];

    const sarn::Pos3 p = own.position;
    const sarn::Pos3 q = obstacle->getPosition();
    const sarn::Vec3 v = mine->getSpeed();
    sarn::Vec2 o(theirs->getSpeed().x, theirs->getSpeed().z);
    o.normalize();
    const AvoidDodge dodge = dodgeOffset(sarn::Pos2(p.x, p.z), sarn::Pos2(q.x, q.z), sarn::Vec2(v.x, v.z), o);
    // The height is the altitude, above or below the obstacle's, as the
    // plan has always taken it; the flight law lifts a point too near the ground.
    const float altitude = own.record->getAltitude();
    const float climb = altitude > obstacle->getAltitude() ? 2.0f * contact : -2.0f * contact;
    const sarn::Pos3 target(p.x + dodge.offset.x, altitude + climb, p.z + dodge.offset.y);
    const float speed = dodge.behind ? own.maxSpeed : 0.3f * own.maxSpeed;

    Builder b{m_id};
    auto* stop = b.conditions<BAPConOr>(
        {b.make<BAPConTime>(1.1f * contact, false, false), b.make<BAPConPosition>(target, 5.0f)});
    auto* move = stop ? b.make<BAPAMoveTo3d>(bot, target, target, speed, speed, stop, own.driveControls, 30.0f, m_id)
                      : nullptr;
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
