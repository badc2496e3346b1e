// The objects in a bot's way that the path maps do not know: slow vehicles
// and the spawner holding the bot's own vehicle. They become circles the
// local search keeps out of, and a waypoint inside one is flagged.
#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "world/IObject.h"

namespace kelv::vh::ai {

VH_AI_POOL(BotMain::PotentialObstacle, 64)

namespace {

sarn::world::IObject* rootObject(IAIObject* object)
{
    sarn::world::IObject* world = object ? object->getObject() : nullptr;
    if (!world)
        return nullptr;
    return static_cast<sarn::world::IObject*>(sarn::world::getRootParent(world));
}

// The information handle, for the side, of the spawner holding the object; -1 for none.
unsigned holdingSpawner(Information* information, int side)
{
    auto* object = information ? dynamic_cast<AIObject*>(information->getAIObject()) : nullptr;
    if (!object || !object->getObjectSpawnerHolding())
        return ~0u;
    AIObject* spawner = object->getObjectSpawner();
    return spawner ? spawner->getInformation(side) : ~0u;
}

} // namespace

unsigned BotMain::primaryChangeTarget() const
{
    Information* target = resolveInformation(m_changeTarget);
    IAIObject* object = target ? target->getAIObject() : nullptr;
    if (!object || object->isPrimary())
        return m_changeTarget;
    IAIObject* primary = object->getPrimaryObject();
    return primary ? primary->getInformation(m_side) : ~0u;
}

void BotMain::markStartsForResolving()
{
    m_avoidCheckPending = true;
    for (Path* path : {m_pointPath.get(), m_pointPathAlt.get(), m_objectPath.get()})
        if (path)
            path->m_flags |= PFResolveStart;
}

bool BotMain::addPotentialObstacle(unsigned handle)
{
    checkpointPassed("->addPotentialObstacle");
    const unsigned changeTarget = primaryChangeTarget();
    Information* candidate = resolveInformation(handle);
    if (!candidate)
        return false;
    if (holdingSpawner(candidate, m_side) == m_currentEquipment && m_currentEquipment != ~0u)
        return false; // it sits on the spawner the bot itself operates
    auto* physical = plugInOf<IPIPhysical>(candidate, IPKPhysical);
    if (!physical)
        return false;
    IAIObject* object = candidate->getAIObject();
    if (!object)
        return false;
    if (object->isPrimary()) {
        if (handle == changeTarget)
            return false;
    } else {
        IAIObject* primary = object->getPrimaryObject();
        if (changeTarget == (primary ? primary->getInformation(m_side) : ~0u))
            return false;
    }
    sarn::world::IObject* root = rootObject(object);
    Information* own = equipment();
    auto* ownPhysical = plugInOf<IPIPhysical>(own, IPKPhysical);
    sarn::world::IObject* ownObject = own && own->getAIObject() ? own->getAIObject()->getObject() : nullptr;
    if (!root || !ownPhysical || !ownObject || ownObject == root)
        return false;

    auto [entry, added] = m_potentialObstacles.try_emplace(handle);
    if (!added) {
        checkpointPassed("<-addPotentialObstacle");
        return true;
    }
    entry->second.reset(new PotentialObstacle);
    if (!entry->second) {
        allocationFailed();
        m_potentialObstacles.erase(entry);
        return false;
    }
    PotentialObstacle& o = *entry->second;
    const sarn::Mat4 placement = candidate->getTransformation();
    o.m_addTime = now();
    o.m_radius = physical->getSmallestRadius();
    o.m_centre = placement.transformPoint(physical->getSphereLocalOffset());
    markStartsForResolving();
    std::vector<sarn::Pos2> local;
    o.m_subSphereRadius = physical->getSubSpheres2d(local);
    const float clearance = ownPhysical->getSmallestRadius() + o.m_subSphereRadius;
    for (const sarn::Pos2& p : local) {
        const sarn::Vec3 world = placement.transformPoint(sarn::Vec3(p.x, 0.0f, p.y));
        o.m_subSpheres.emplace_back(world.x, world.z);
        m_avoidCircles.emplace_back(o.m_subSpheres.back(), clearance);
    }
    checkpointPassed("<-addPotentialObstacle");
    return true;
}

void BotMain::getPotentialObstacles(std::list<unsigned>& out) const
{
    checkpointPassed("->getPotentialObstacles");
    for (const auto& [handle, obstacle] : m_potentialObstacles)
        out.push_back(handle);
    checkpointPassed("<-getPotentialObstacles");
}

void BotMain::updatePotentialObstacles()
{
    checkpointPassed("->updatePotentialObstacles");
    if (m_potentialObstacles.empty()) {
        m_avoidCircles.clear();
        return;
    }
    Information* own = equipment();
    auto* ownPhysical = plugInOf<IPIPhysical>(own, IPKPhysical);
    auto* ownMobile = own ? own->getPlugIn(IPKMobile) : nullptr;
    if (!ownPhysical || !ownMobile)
        return;
    const unsigned spawner = holdingSpawner(own, m_side);
    if (m_waypoints)
        m_waypoints->setWayPointError(false);
    const unsigned changeTarget = primaryChangeTarget();
    sarn::Vec3 centre;
    float radius = 0.0f, offset = 0.0f;
    botSphere(centre, radius, offset);
    const IAIPathfindingSetup* setup = IAIPathfindingSetup::instance;
    const float maxAge = setup ? setup->getPotentialObstacleMaxAge() : 10.0f;
    const float maxSpeed = 1.2f * (setup ? setup->getPotentialObstacleMaxSpeed() : 1.0f);
    auto* mobileObject = own->getAIObject() ? plugInOf<AIObjectMobile>(own->getAIObject(), AIOFMobile) : nullptr;
    const float reach = 5.0f * (mobileObject && mobileObject->getTemplate() ? mobileObject->getTemplate()->m_maxSpeed
                                                                            : 0.0f) +
                        radius;
    const bool checkWaypoint = !own->isOfType(ITAir) && m_waypoints && !m_waypoints->getWayPointError();
    sarn::Pos3 goal;
    const bool hasGoal = checkWaypoint && m_waypoints->getGoalPoint(goal);
    const float t = now();

    std::size_t written = 0;
    for (auto it = m_potentialObstacles.begin(); it != m_potentialObstacles.end();) {
        const unsigned handle = it->first;
        PotentialObstacle& o = *it->second;
        Information* information = resolveInformation(handle);
        auto* mobile = plugInOf<IPIMobile>(information, IPKMobile);
        const float speed = mobile ? mobile->getSpeed().length() : 0.0f;
        bool keep;
        if (handle != ~0u && handle == spawner)
            keep = true; // the spawner holding the bot's vehicle stays
        else if (!information || handle == changeTarget || speed > maxSpeed)
            keep = false;
        else if (t - o.m_addTime > maxAge)
            keep = (centre - o.m_centre).lengthSqr() <= reach * reach;
        else
            keep = true;
        if (!keep) {
            if (handle == m_changeTarget)
                markStartsForResolving();
            it = m_potentialObstacles.erase(it);
            continue;
        }
        const float clearance = radius + o.m_subSphereRadius;
        for (const sarn::Pos2& p : o.m_subSpheres) {
            if (written < m_avoidCircles.size())
                m_avoidCircles[written] = {p, clearance};
            else
                m_avoidCircles.emplace_back(p, clearance);
            ++written;
            if (checkWaypoint && !m_waypoints->getWayPointError()) {
                const float margin = clearance - m_waypoints->getWayPointRadius();
                const float dx = goal.x - p.x, dz = goal.z - p.y;
                if (!hasGoal || (margin >= 0.0f && margin * margin > dx * dx + dz * dz))
                    m_waypoints->setWayPointError(true); // the goal lies inside the obstacle
            }
        }
        ++it;
    }
    m_avoidCircles.resize(written);
    checkpointPassed("<-updatePotentialObstacles");
}

} // namespace kelv::vh::ai
