/*
 * Turns a roam request into a single move: a ground bot drives to a stored point, an aircraft
 * flies towards a stored object. Each class keeps the target in a per-bot vector that init fills
 * and createPlan reads once the bot counts as initiated. The ground version builds a new tree on
 * every request, while the aircraft version keeps its running plan as long as the target handle is
 * unchanged.
 */
#include "ai/plangen/BBPRoam.h"

#include "ai/bot/BotMain.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "ai/plangen/PlanVehicle.h"

namespace kelv::vh::ai {

using namespace planframe;

BBPRoam2d::BBPRoam2d(int id) : m_roamPosition(perBot(sarn::Pos3())), m_hasPosition(perBot(std::uint8_t{0}))
{
    m_id = id;
}

void BBPRoam2d::init(Bot* bot, const sarn::Pos3& around)
{
    markInitiated(bot);
    const int i = slot(bot);
    if (i >= 0) {
        m_roamPosition[static_cast<std::size_t>(i)] = around;
        m_hasPosition[static_cast<std::size_t>(i)] = 1;
    }
}

void BBPRoam2d::init(unsigned, Bot* bot) { markInitiated(bot); }

BotScript* BBPRoam2d::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, false);
    // No reuse: every request drives anew.
    clearPlanState(*owner);
    discardPlan(*owner);
    Equipment own;
    if (!readEquipment(bot, own))
        return nullptr;
    const auto i = static_cast<std::size_t>(slot(bot));
    const sarn::Pos3 to = m_hasPosition[i] ? m_roamPosition[i] : own.position;
    Builder b{m_id};
    // The move ends on this condition: a vehicle with a radius of 3 has arrived within 12 of the
    // point.
    auto* near = b.make<BAPConPosition>(to, 4.0f * radiusOf(own.record));
    BAPStatement* move = near ? b.make<BAPAMoveToFinding>(bot, to, own.maxSpeed, own.maxSpeed, near,
                                                          own.driveControls, m_id, false, 0.0f)
                              : nullptr;
    // A move that was made owns near. Only without one is near still ours, and deleting null does
    // nothing.
    if (move == nullptr) {
        delete near;
        return nullptr;
    }
    return handOver(move, this);
}

BBPRoam3d::BBPRoam3d(int id) : m_roamObject(perBot(0u)) { m_id = id; }

void BBPRoam3d::init(Bot* bot, const sarn::Pos3&) { markInitiated(bot); }

void BBPRoam3d::init(unsigned target, Bot* bot)
{
    const int i = slot(bot);
    if (i >= 0)
        m_roamObject[static_cast<std::size_t>(i)] = target;
    markInitiated(bot);
}

BotScript* BBPRoam3d::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    const unsigned target = m_roamObject[static_cast<std::size_t>(slot(bot))];
    if (holdsOwnPlan(*owner, m_id)) {
        auto* wrapper = dynamic_cast<BAPIWRoam*>(rootOf(*owner));
        if (wrapper && wrapper->getInfoType() == BAPInfoWrapper::ITRoam && wrapper->m_target == target)
            return owner->getPlan();
    }
    clearPlanState(*owner);
    Information* object = resolveInformation(target);
    Equipment own;
    if (object == nullptr || !readEquipment(bot, own))
        return nullptr;
    const float radius = radiusOf(own.record);
    // A mobile object adds 1 to the sum below, which keeps it above 0 even for a vehicle of radius
    // 0. With an object radius of 8 the arrival distance is then 16; for a fixed object and a
    // vehicle of radius 0 it is 0.
    const bool mobile = (object->getPlugInFlags() >> IPKMobile & 1u) != 0;
    // A fixed object approached by a vehicle of no size is reached at its centre.
    const float arrival = radius + (mobile ? 1.0f : 0.0f) == 0.0f ? 0.0f : 2.0f * radiusOf(object);
    Builder b{m_id};
    auto* seen = b.make<BAPConObjectVisible>(target);
    BAPStatement* fly = seen ? b.make<BAPAMoveTo3dObject>(target, arrival, own.maxSpeed, 0.5f * own.maxSpeed, 50.0f,
                                                          seen, own.driveControls, m_id)
                             : nullptr;
    // Without a move nothing owns seen. The target goes into the wrapper because the reuse test
    // above compares it on the next request.
    if (fly == nullptr)
        delete seen;
    return wrapped<BAPIWRoam>(b, target, fly, this);
}

} // namespace kelv::vh::ai
