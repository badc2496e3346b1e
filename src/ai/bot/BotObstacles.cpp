// The objects in a bot's way that the path maps do not know: slow vehicles
// and the spawner holding the bot's own vehicle. They become circles the
// local search keeps out of, and a waypoint inside one is flagged.
#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "world/IObject.h"

namespace kelv::vh::ai {

VH_AI_POOL(BotMain::PotentialObstacle, 64)

namespace {

// Climbs to the outermost parent, so that a part mounted on something counts as the whole; null
// when there is no world object.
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
    // The holding check comes first, so a spawner the object is linked to but not held by yields
    // ~0u.
    auto* object = information ? dynamic_cast<AIObject*>(information->getAIObject()) : nullptr;
    if (!object || !object->getObjectSpawnerHolding())
        return ~0u;
    AIObject* spawner = object->getObjectSpawner();
    return spawner ? spawner->getInformation(side) : ~0u;
}

// Static objects: those that cannot move.
class BelowObjPredicate final : public IAIInformationGridPredicate {
public:
    bool includeInformation(Information* record) const override { return record->getPlugIn(IPKMobile) == nullptr; }
};

// Shortest x-z length still taken as a direction. Dividing by less would blow rounding noise up
// into a unit vector, as for something pointing straight up.
constexpr float c_degenerate = 0.00001f;

sarn::Vec2 xz(const sarn::Vec3& v) { return sarn::Vec2(v.x, v.z); }

// The unit x-z direction; false when it is too short to have one.
bool flatDirection(const sarn::Vec3& v, sarn::Vec2& out)
{
    out = xz(v);
    const float length = out.length();
    if (length < c_degenerate)
        return false;
    out /= length;
    return true;
}

// The point along the axis from the centre c where it stands the clearance
// from the obstacle's centre m.
sarn::Vec2 alongAxis(const sarn::Vec2& c, const sarn::Vec2& m, const sarn::Vec2& axis, float clearance)
{
    // Moves c only along the axis, which must have unit length, and leaves its sideways offset
    // alone: with c (2, 1), m (0, 0), axis (1, 0) and clearance 5 the dot product is 3 and the
    // result (5, 1).
    return c + axis * sarn::dot(axis, m + axis * clearance - c);
}

} // namespace

// Maps the change target to its primary object's handle, the level on which obstacles are compared
// with it. An unresolved or already primary target comes back unchanged; ~0u stands for a
// secondary object without a primary.
unsigned BotMain::primaryChangeTarget() const
{
    Information* target = resolveInformation(m_changeTarget);
    IAIObject* object = target ? target->getAIObject() : nullptr;
    if (!object || object->isPrimary())
        return m_changeTarget;
    IAIObject* primary = object->getPrimaryObject();
    return primary ? primary->getInformation(m_side) : ~0u;
}

// Re-arms checkAndInitAvoidPathfinding, which does nothing until the pending mark is set, and
// flags each path that exists. Needed whenever a new obstacle may block the point the bot starts
// from.
void BotMain::markStartsForResolving()
{
    m_avoidCheckPending = true;
    for (Path* path : {m_pointPath.get(), m_pointPathAlt.get(), m_objectPath.get()})
        if (path)
            path->m_flags |= PFResolveStart;
}

void BotMain::addHoldingSpawnerAsObstacle()
{
    // Once added, the spawner is kept by updatePotentialObstacles for as long as it holds the
    // bot's vehicle, whatever its age.
    const unsigned spawner = holdingSpawner(equipment(), m_side);
    if (spawner != ~0u && resolveInformation(spawner))
        addPotentialObstacle(spawner);
}

// Returns whether the object is registered afterwards, so a repeated call also gives true. Every
// refusal on the object's own account comes before the map insertion and leaves no half-made entry
// behind.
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
    // A primary object is compared by its own handle, a secondary one through its primary, so that
    // parts of the change target are excluded along with the target itself.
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
    // Comparing with the root also rejects parts attached to the bot's own vehicle, which would
    // otherwise put the bot inside its own avoid circle.
    if (!root || !ownPhysical || !ownObject || ownObject == root)
        return false;

    auto [entry, added] = m_potentialObstacles.try_emplace(handle);
    // The existing entry keeps its add time, so repeated reports of the same object do not
    // postpone its age limit.
    if (!added) {
        checkpointPassed("<-addPotentialObstacle");
        return true;
    }
    entry->second.reset(new PotentialObstacle);
    if (!entry->second) {
        allocationFailed();
        // The null entry has to go again, since the other methods dereference each stored obstacle
        // without a test.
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
    // Each circle is widened by the bot's own radius, so the bot can be treated as a point: a bot
    // of 2 and a sub-sphere of 3 give 5.
    const float clearance = ownPhysical->getSmallestRadius() + o.m_subSphereRadius;
    for (const sarn::Pos2& p : local) {
        // The sub-spheres are flat: the second value of each pair is z, and local height is 0. The
        // stored positions are those at the time of adding.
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

// Drops obstacles that no longer count and rewrites the avoid circles from the rest. If the bot's
// vehicle lacks physical or mobile data, it returns before changing the obstacles, the circles or
// the waypoint error.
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
    // Cleared up front and judged afresh below, so that the error does not outlive the obstacle
    // that caused it.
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
    // The distance covered in five time units at top speed, plus the bot's radius: a top speed of
    // 10 and a radius of 2 give 52. Without a template only the radius remains.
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
        // The order of the tests matters: the holding spawner is kept before speed and age can
        // remove it. Past the maximum age an obstacle stays only while it is within reach; a
        // younger one stays at any distance.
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
            // Existing circles are overwritten in place and the resize after the loop cuts the
            // leftovers: ten old circles and six written ones leave six.
            if (written < m_avoidCircles.size())
                m_avoidCircles[written] = {p, clearance};
            else
                m_avoidCircles.emplace_back(p, clearance);
            ++written;
            if (checkWaypoint && !m_waypoints->getWayPointError()) {
                // The goal is flagged when the whole disc of the waypoint radius lies inside the
                // circle: clearance 6 and waypoint radius 2 leave a margin of 4, so a goal 3 away
                // is flagged and one 5 away is not. The sign test is needed because squaring would
                // make a margin of -4 look like 4.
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

// Fills out with a chain of points that leads the bot clear of the nearest obstacle it touches,
// beginning with its own position. That single point with true means no detour was worked out, as
// for a bot that is not a soldier. On false, out may already hold points, so the result must be
// checked before they are used.
bool BotMain::resolveAvoidStartingPoint(std::vector<sarn::Pos3>& out) const
{
    out.clear();
    Information* own = equipment();
    if (own == nullptr)
        return false;
    const sarn::Pos3 position = own->getPosition();
    out.push_back(position);
    IAIPathfinding* maps = IAIPathfinding::instance;
    sarn::Vec3 centre;
    float radius = 0.0f, offsetLength = 0.0f;
    if (!own->isOfType(ITSoldier) || m_potentialObstacles.empty() || maps == nullptr ||
        !botSphere(centre, radius, offsetLength))
        return true;
    const int v = pathVehicle();
    const sarn::Vec2 from = xz(position);
    const sarn::Vec2 c = xz(centre);
    // The sphere's centre may lie off the bot's position. Clearances are worked out for the
    // centre, and subtracting this offset turns each result into a position for the bot.
    const sarn::Vec2 offset = c - from;
    const bool valid0 = maps->isValidPosition(v, from);

    // The nearest obstacle, other than a soldier, whose clearance the bot is in.
    const PotentialObstacle* obstacle = nullptr;
    Information* j = nullptr;
    float nearest = 0.0f;
    for (const auto& [handle, o] : m_potentialObstacles) {
        Information* information = resolveInformation(handle);
        if (information == nullptr || information->isOfType(ITSoldier))
            continue;
        const float d2 = (centre - o->m_centre).lengthSqr();
        const float reach = radius + o->m_radius;
        // Overlap is tested on squares: radii 1 and 4 touch at a squared distance of 20, but not
        // at 30.
        if (reach * reach > d2 && (obstacle == nullptr || d2 < nearest)) {
            obstacle = o.get();
            j = information;
            nearest = d2;
        }
    }
    if (obstacle == nullptr)
        return true;
    const sarn::Vec2 m = xz(obstacle->m_centre);
    const float clearance = radius + obstacle->m_radius + 1.0f;
    sarn::Vec2 facing;
    if (!flatDirection(j->getFaceing(), facing))
        return false;
    const bool naval = j->isOfType(ITNaval);
    sarn::Vec2 n;
    if (naval) {
        n = alongAxis(c, m, facing, clearance); // ahead of the boat
    } else {
        sarn::Vec2 side;
        if (!flatDirection(j->getTransformation().getRow(0), side))
            return false;
        // Picks the flank on which the bot already stands, so that the way out does not lead
        // through the vehicle.
        if (sarn::dot(side, c - m) < 0.0f)
            side = -side;
        n = alongAxis(c, m, side, clearance); // beside the vehicle
    }
    sarn::Vec2 q = n - offset;
    bool ok;
    // From invalid ground a trace has no valid start, so only the end point is tested, as it is
    // for boats. Otherwise the straight way must be clear as well, first to the side and then
    // ahead of the vehicle; if both are blocked there is no way out.
    if (!valid0 || naval) {
        ok = maps->isValidPosition(v, q);
    } else {
        if (!maps->trace(v, from, q, nullptr)) {
            n = alongAxis(c, m, facing, clearance);
            q = n - offset;
            if (!maps->trace(v, from, q, nullptr))
                return false;
        }
        ok = true;
    }
    out.emplace_back(q.x, 0.0f, q.y);
    if (ok)
        return true;

    // Not valid ground there: head for the nearest strategic position.
    MapPos strategic;
    if (!maps->getNearStrategicPosition(v, MapPos(MapPos::cellOf(n.x), 0, MapPos::cellOf(n.y)),
                                        strategic))
        return false;
    const sarn::Vec2 g2(static_cast<float>(strategic.x), static_cast<float>(strategic.z));
    // A strategic position inside the clearance would lead the bot straight back to the obstacle.
    if ((g2 - m).lengthSqr() < clearance * clearance)
        return false;
    // g points from the way-out point to the obstacle and e to the strategic position; a negative
    // dot product means the bot heads away and needs no corner. With n (5, 0), m (0, 0), clearance
    // 5 and a strategic position (-20, 2), g is (-5, 0), e is (-25, 2), p becomes (0, 1) and n2
    // (5, 5).
    const sarn::Vec2 g = m - n, e = g2 - n;
    sarn::Vec2 last = q;
    if (sarn::dot(g, e) >= 0.0f) {
        // Round the obstacle on the side of the strategic position.
        sarn::Vec2 p(g.y, -g.x);
        if (sarn::dot(p, e) < 0.0f)
            p = -p;
        p.normalize();
        const sarn::Vec2 n2 = n + p * clearance;
        last = n2 - offset;
        out.emplace_back(last.x, 0.0f, last.y);
        if (maps->isValidPosition(v, last))
            return true;
        const float gl = g.length(), el = e.length();
        // True within about 30 degrees, when the strategic position lies nearly straight behind
        // the obstacle and one corner is not enough. The second point runs twice the clearance on
        // along g, to (-5, 5) in the example above before the offset. The length tests prevent a
        // division by zero.
        if (gl > 0.0f && el > 0.0f && sarn::dot(g / gl, e / el) > 0.86602f) {
            last = n2 + g / gl * (2.0f * clearance) - offset; // past the obstacle
            out.emplace_back(last.x, 0.0f, last.y);
        }
    }
    sarn::Vec2 reached;
    if (!maps->traceValidPoint(v, last, g2, reached))
        return false;
    out.emplace_back(reached.x, 0.0f, reached.y);
    return true;
}

// Starts a path in m_avoidPath that leads round the obstacles and back to the followed path. The
// pending mark is cleared only when there are no obstacles or the path is started; the other
// returns leave it set, so that the next call tries again.
void BotMain::checkAndInitAvoidPathfinding()
{
    if (!m_avoidCheckPending)
        return;
    if (m_potentialObstacles.empty()) {
        m_avoidCheckPending = false;
        return;
    }
    // While the avoid path is in use the saved path is the one to rejoin; measuring against the
    // avoid path would aim at the detour itself.
    Path* followed = m_currentPathCacheUsed == PCAvoid && m_savedPath ? m_savedPath : m_activePath;
    Information* own = equipment();
    IAIPathfinding* maps = IAIPathfinding::instance;
    sarn::world::IObject* ownObject = own && own->getAIObject() ? own->getAIObject()->getObject() : nullptr;
    if (followed == nullptr || followed->m_state == PSNone || ownObject == nullptr || maps == nullptr)
        return;
    const int v = pathVehicle();
    m_avoidCircles.clear();
    const sarn::Vec2 p = xz(own->getPosition());
    const float b = ownObject->getBoundingRadius();
    struct Touching {
        Information* information;
        sarn::Vec2 at;
        float reach;
    };
    std::vector<Touching> touching;
    const auto& local = followed->m_localPath;
    auto at = [&](std::size_t i) {
        return sarn::Vec2(static_cast<float>(local[i].x), static_cast<float>(local[i].z));
    };
    // Not reset between obstacles, so the goal only ever moves forward along the path.
    std::size_t w = followed->m_targetIndex;
    for (const auto& [handle, o] : m_potentialObstacles) {
        Information* information = resolveInformation(handle);
        sarn::world::IObject* object =
            information && information->getAIObject() ? information->getAIObject()->getObject() : nullptr;
        if (object == nullptr)
            continue;
        const sarn::Vec2 z = xz(object->getAbsolutePosition());
        const float reach = b + o->m_radius;
        if (reach * reach > (z - p).lengthSqr())
            touching.push_back({information, z, reach});
        m_avoidCircles.emplace_back(z, reach * reach);
        // The first path position past this obstacle; before the first one
        // the bot's own position gives the direction.
        for (; w < local.size(); ++w) {
            const sarn::Vec2 l = at(w);
            const sarn::Vec2 before = w > 0 ? at(w - 1) : p;
            const sarn::Vec2 d = l - before;
            const float dl = (l - z).lengthSqr();
            // True when bot and obstacle lie on opposite sides of the line drawn through l across
            // the path, so that l is still short of the obstacle. With d (1, 0), p (0, 0), l (4,
            // 0) and z (10, 0) the dot products are -4 and 6, and the search goes on.
            const bool apart = sarn::dot(d, p - l) * sarn::dot(d, z - l) < 0.0f;
            if (dl >= 0.5f && dl >= reach * reach && !apart)
                break;
        }
    }
    sarn::Vec2 goal;
    if (w < local.size()) {
        goal = at(w);
    } else {
        // The local path ended before it got past the obstacles, so the next strategic position
        // serves as goal, provided it lies in none of the circles.
        if (followed->m_strategicPath.empty())
            return;
        const MapPos& first = followed->m_strategicPath.front();
        goal = sarn::Vec2(static_cast<float>(first.x), static_cast<float>(first.z));
        for (const auto& [centre, reachSq] : m_avoidCircles)
            if ((goal - centre).lengthSqr() < reachSq)
                return;
    }
    sarn::Vec2 start = p;
    // The first touching obstacle with valid ground beside it decides the start; if none has any,
    // the bot's own position remains.
    for (const Touching& t : touching) {
        sarn::Vec2 a;
        if (t.information->isOfType(ITNaval)) {
            if (!flatDirection(t.information->getFaceing(), a))
                continue;
        } else {
            if (!flatDirection(t.information->getTransformation().getRow(0), a))
                continue;
            if (sarn::dot(a, p - t.at) < 0.0f)
                a = -a;
        }
        // k is how far the bot must move along a to stand at reach from the obstacle's centre, and
        // 1.1 adds a tenth: centre at 0, bot at 1 and reach 4 give k 3 and s1 at 4.3. The trace
        // looks for valid ground from there, up to 20 units further out.
        const float k = sarn::dot(a, t.at + a * t.reach - p);
        const sarn::Vec2 s1 = p + a * (1.1f * k);
        sarn::Vec2 found;
        if (maps->traceValidPoint(v, s1, s1 + a * 20.0f, found)) {
            start = found;
            break;
        }
    }
    m_avoidCheckPending = false;
    std::vector<sarn::Pos3> starts{sarn::Pos3(start.x, 0.0f, start.y)};
    startPath(m_avoidPath.get(), starts, sarn::Pos3(goal.x, 0.0f, goal.y), PCAvoid, 0.0f);
}

// Returns a member list that the next call clears and refills, so a caller must not rely on its
// contents across calls. The time is written only after a search; an early empty result leaves the
// old one.
const std::vector<unsigned>& BotMain::getObjectsPotentiallyBelowBot()
{
    m_objectsBelowBot.clear();
    Information* own = equipment();
    auto* physical = plugInOf<IPIPhysical>(own, IPKPhysical);
    IAIEnvironment* world = IAIEnvironment::instance;
    if (physical == nullptr || world == nullptr)
        return m_objectsBelowBot;
    const sarn::Vec2 p = xz(own->getPosition());
    const float d = physical->getRadius();
    const BelowObjPredicate statics;
    // Own side and side 0, each with both values of the second key; a grid that does not exist is
    // skipped.
    const std::pair<int, bool> grids[] = {{m_side, true}, {m_side, false}, {0, true}, {0, false}};
    for (const auto& [side, units] : grids)
        if (IAIInformationGrid* grid = world->getInformationGrid(side, units))
            grid->getInformationWithinCircle(p, d, m_objectsBelowBot, &statics);
    m_objectsBelowTime = now();
    return m_objectsBelowBot;
}

} // namespace kelv::vh::ai
