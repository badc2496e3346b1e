/*
 * Times the sonar's ping by the nearest enemy sonar and lists the armoured objects below or above
 * it. Each update first checks that the local player sits in a sonar position, then runs the ping
 * countdown down and, for a listening sonar, scans again. A scan can only shorten the countdown.
 * The scan and getSensedObjects both take their candidates from rootsAround, whose list belongs to
 * the object manager, so use it up before starting another query.
 */
#include "gameobjects/SonarObject.h"

#include <algorithm>
#include <cmath>

#include "gameobjects/GameObjectLookups.h"
#include "gameobjects/SonarObjectTemplate.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"
#include "world/IPlayerControlObjectTemplate.h"
#include "world/ObjectPredicator.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;

namespace {

// Gives -1 for an object without a control side. The scan tests for the side separately, so two
// objects without one do not pass for team mates.
int teamAbove(IObject* object)
{
    world::IPlayerControlObject* side = controlSideOf(object);
    return side != nullptr ? side->getTeam() : -1;
}

bool inSonarPosition(world::IPlayer* player)
{
    IObject* vehicle = player->getVehicle();
    if (templateClassOf(vehicle) != world::CID_PlayerControlObjectTemplate)
        return false;
    auto* t = static_cast<world::IPlayerControlObjectTemplate*>(
        const_cast<world::IObjectTemplate*>(vehicle->m_template)->queryInterface(world::IID_IPlayerControlObjectTemplate));
    return t != nullptr && (t->getSubPos() || t->getSonarPos());
}

} // namespace

SonarObject::SonarObject(SonarObjectTemplate* t) : Bundle(t), m_sonarTemplate(t)
{
    // The second argument clears flags: a new sonar has no updates, and other sonars do not hear
    // it until OFHasUpdate is set.
    updateFlags(0, world::OFHasUpdate | world::OFVisible);
}

const world::ObjectList& SonarObject::rootsAround(const Pos3& centre, float radius) const
{
    // The function returns a reference, so the empty result has to outlive the call.
    static const world::ObjectList none;
    world::IObjectManager* manager = getManager();
    if (manager == nullptr)
        return none;
    world::ObjectList& found = manager->getObjectTempVector();
    // Roots only, so a vehicle is listed once and not again for each of its parts.
    world::ObjectFlagPredicator roots(world::OFRoot);
    manager->getObjectsFromGrid(centre, radius, found, &roots);
    return found;
}

void SonarObject::handleUpdate(float dt, u32 flags)
{
    world::IPlayer* local = world::playerManager ? world::playerManager->getLocalHumanPlayer() : nullptr;
    // Leaving here also freezes both countdowns until a player is back in position.
    if ((flags & 4) != 0 || local == nullptr || !inSonarPosition(local))
        return;
    // 0 means that no ping is pending; the scan relies on exactly 0, hence the clamp.
    if (m_pingInterval > 0.0f) {
        m_pingInterval -= dt;
        if (m_pingInterval <= 0.0f)
            m_pingInterval = 0.0f;
    }
    if (m_sonarTemplate->scanForEnemySonars) {
        m_scanTimer -= dt;
        if (m_scanTimer <= 0.0f) {
            scanForEnemySonars();
            m_scanTimer = c_scanInterval;
        }
    }
}

void SonarObject::scanForEnemySonars()
{
    const Pos3 p = getAbsoluteTransformation().getTranslation();
    const float r = m_sonarTemplate->getDetectionRadius();
    const world::ObjectList& found = rootsAround(p, r);
    IObject* ownRoot = world::getRootParent(this);
    const int ownTeam = teamAbove(ownRoot);
    for (IObject* o : found) {
        if (o == nullptr || o == ownRoot || ownArmorOf(o) == nullptr)
            continue;
        IObject* other = findSonarObject(o);
        auto* otherTemplate = other != nullptr ? dynamic_cast<const SonarObjectTemplate*>(other->m_template) : nullptr;
        if (otherTemplate == nullptr || (other->m_flags & world::OFDisabled) != 0 ||
            (other->m_flags & world::OFHasUpdate) == 0 || otherTemplate->scanForEnemySonars)
            continue;
        // An object without a control side has no team to compare and is heard.
        if (controlSideOf(o) != nullptr && teamAbove(o) == ownTeam)
            continue;
        const Pos3 q = other->getAbsoluteTransformation().getTranslation();
        // Horizontal distance only; the difference in depth does not count.
        const float d2 = (p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z);
        if (d2 > r * r)
            continue;
        const float f = std::sqrt(d2) / r;
        // With a radius of 50, a sonar 25 away gives 1 second and one at the edge 2; from 10
        // inwards it stays at 0.4.
        const float t = std::max(2.0f * f, 0.4f);
        // Taking only shorter times lets the nearest sonar win and keeps repeated scans from
        // restarting a running countdown.
        if (m_pingInterval == 0.0f || m_pingInterval > t)
            m_pingInterval = t;
    }
}

void SonarObject::getSensedObjects(std::vector<std::pair<IObject*, float>>& out) const
{
    out.clear();
    const Pos3 p = getAbsoluteTransformation().getTranslation();
    const float r = m_sonarTemplate->getDetectionRadius();
    const world::ObjectList& found = rootsAround(p, r);
    const bool radar = m_sonarTemplate->enableRadarMode;
    for (IObject* o : found) {
        if (o == nullptr || ownArmorOf(o) == nullptr)
            continue;
        const Vec3 d = p - o->getAbsoluteTransformation().getTranslation();
        const bool inside = d.x * d.x + d.z * d.z <= r * r;
        // d.y is positive for an object below. With a radius of 50, one 20 below yields 0.6; in
        // radar mode one 20 above yields 1.4.
        const bool kept = radar ? d.y <= 0.0f && d.y * d.y <= r * r : d.y >= 0.0f && d.y <= r;
        if (inside && kept)
            out.emplace_back(o, 1.0f - d.y / r);
    }
}

IObject* findSonarObject(IObject* object)
{
    if (object == nullptr)
        return nullptr;
    // Depth first in child order without recursion: the next sibling waits
    // under the child.
    std::vector<IObject*> pending;
    // Starting at the first child keeps the object's own siblings out of the walk.
    if (IObject* first = object->getChild())
        pending.push_back(first);
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        if (templateClassOf(o) == CID_SonarObjectTemplate)
            return o;
        if (o->m_nextSibling != nullptr)
            pending.push_back(o->m_nextSibling);
        if (IObject* child = o->getChild())
            pending.push_back(child);
    }
    return nullptr;
}

} // namespace kelv::vh::gameobjects
