/*
 * Holds, for each bot, the collision that was predicted for it, and does the work the concrete
 * avoidance plans begin with. init() records the prediction in the bot's slot; a later
 * createPlan() calls prologue() to clear the way and can then call look() to read both objects
 * afresh. Positions and speeds therefore date from the request, while the time to contact dates
 * from init().
 */
#include "ai/plangen/BBPAvoidCollision.h"

#include "ai/bot/BotMain.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plangen/PlanFrame.h"
#include "ai/plangen/PlanVehicle.h"

namespace kelv::vh::ai {

using namespace planframe;

BBPAvoidCollisionBase::BBPAvoidCollisionBase()
    : m_obstacle(perBot(0u)), m_relativeVelocity(perBot(sarn::Vec3())), m_timeToContact(perBot(0.0f))
{
}

void BBPAvoidCollisionBase::init(Bot* bot, const sarn::Vec3& contact, unsigned handle,
                                 const sarn::Vec3& relativeVelocity, float time)
{
    // The mark is set before the slot is checked; for a bot without a slot nothing is stored and
    // the getters answer zero.
    markInitiated(bot);
    const int i = slot(bot);
    if (i < 0)
        return;
    const auto at = static_cast<std::size_t>(i);
    storeContact(at, contact);
    m_obstacle[at] = handle;
    m_relativeVelocity[at] = relativeVelocity;
    m_timeToContact[at] = time;
}

unsigned BBPAvoidCollisionBase::getObstacle(Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? 0u : m_obstacle[static_cast<std::size_t>(i)];
}

sarn::Vec3 BBPAvoidCollisionBase::getRelativeVelocity(Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? sarn::Vec3() : m_relativeVelocity[static_cast<std::size_t>(i)];
}

float BBPAvoidCollisionBase::getTimeToContact(Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? 0.0f : m_timeToContact[static_cast<std::size_t>(i)];
}

BotMain* BBPAvoidCollisionBase::prologue(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot)) {
        notInitiated(*owner, true);
        return nullptr;
    }
    // The old plan goes before the caller has checked anything else, so a createPlan() that fails
    // later leaves the bot without a plan.
    discardPlan(*owner);
    clearPlanState(*owner);
    return owner;
}

// On false, out may be half filled and must not be used.
bool BBPAvoidCollisionBase::look(Bot* bot, Sight& out)
{
    out.obstacle = resolveInformation(getObstacle(bot));
    auto* theirs = plugInOf<IPIMobile>(out.obstacle, IPKMobile);
    if (theirs == nullptr)
        return false;
    Equipment own;
    if (!readEquipment(bot, own))
        return false;
    out.vehicle = own.record;
    auto* mine = plugInOf<IPIMobile>(out.vehicle, IPKMobile);
    const AITemplateMobile* mobile = mobileTemplateOf(out.vehicle);
    if (mine == nullptr || mobile == nullptr)
        return false;
    out.vehicleNumber = mobile->m_vehicleNumber;
    out.maxSpeed = own.maxSpeed;
    out.driveControls = own.driveControls;
    const sarn::Pos3 p = out.vehicle->getPosition();
    const sarn::Pos3 q = out.obstacle->getPosition();
    out.P = sarn::Vec2(p.x, p.z);
    out.Q = sarn::Vec2(q.x, q.z);
    const sarn::Vec3 v = mine->getSpeed();
    const sarn::Vec3 o = theirs->getSpeed();
    // The vehicle's velocity keeps its length, which sets how far a dodge steps; the obstacle's is
    // cut down to a direction.
    out.v = sarn::Vec2(v.x, v.z);
    out.o = sarn::Vec2(o.x, o.z);
    out.o.normalize();
    out.transformation = out.vehicle->getTransformation();
    out.timeToContact = getTimeToContact(bot);
    return true;
}

} // namespace kelv::vh::ai
