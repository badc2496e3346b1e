// A bot's paths: five caches over four buffers, searches run in slices
// within the bot manager's allowance (strategic cells first, then local
// segments), re-use of a cached path, and position-by-position following.
#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

IAIPathfinding* front() { return IAIPathfinding::instance; }

// Goes through cellOf on each axis, so two positions in the same cell give the same MapPos.
MapPos mapPosOf(const sarn::Pos3& p)
{
    return MapPos(MapPos::cellOf(p.x), MapPos::cellOf(p.y), MapPos::cellOf(p.z));
}

sarn::Pos2 xz(const sarn::Pos3& p) { return sarn::Pos2(p.x, p.z); }
sarn::Pos2 xz(const MapPos& p) { return sarn::Pos2(static_cast<float>(p.x), static_cast<float>(p.z)); }

// The local search takes a goal within an octagon of the tolerance t, whose
// corners lie t * sqrt(4 - 2 sqrt 2) out. A path to the final goal must end
// within its radius: the bot stops up to its removal distance short of the
// end, and a waypoint counts as reached only within the radius and that
// distance, so a wider end leaves it short for good and rebuilding.
constexpr float c_octagonCorner = 1.0823922f;

} // namespace

float BotMain::finalSegmentTolerance(float goalRadius)
{
    // Dividing by the corner factor puts the octagon's corners on the goal radius: a radius of 10
    // gives a tolerance of about 9.24, whose corners lie 10 out. Zero or a negative radius passes
    // through unchanged.
    return goalRadius > 0.0f ? goalRadius / c_octagonCorner : goalRadius;
}

// Counts calls in an unbroken run: one call that fails the test sets both counters back to zero. A
// bot without a mobile plug-in, or one whose removal distance is 0, fails it and so does not count
// here. getNewIntermediatePathPos raises the same counters itself when no position can be traced
// to.
void BotMain::ObstructionDetection::update(BotMain* bot, float goalDistanceSqr)
{
    Information* own = resolveInformation(bot->getCurrentEquipment());
    auto* mobile = own ? dynamic_cast<IPIMobile*>(own->getPlugIn(IPKMobile)) : nullptr;
    const float r = bot->getMaxPathPosRemovalDistance();
    if (mobile && r * r > goalDistanceSqr &&
        (mobile->getSpeedMagnitude() < 1.0f || mobile->getRotationalSpeed().y < 0.1f)) {
        ++m_count;
        ++m_totalCount;
    } else {
        m_count = 0;
        m_totalCount = 0;
    }
}

// Walks from the mobile plug-in to its owner, that owner's AI object and its template to find the
// number the map calls take. A missing link anywhere on the way gives -1.
int BotMain::pathVehicle() const
{
    Information* own = equipment();
    auto* motion = own ? own->getPlugIn(IPKMobile) : nullptr;
    Information* owner = motion ? motion->getOwner() : nullptr;
    AIObject* object = owner ? owner->aiObject() : nullptr;
    auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(2)) : nullptr;
    return mobile && mobile->getTemplate() ? mobile->getTemplate()->m_vehicleNumber : -1;
}

bool BotMain::botSphere(sarn::Vec3& centre, float& radius, float& offset) const
{
    Information* own = equipment();
    auto* physical = own ? dynamic_cast<IPIPhysical*>(own->getPlugIn(IPKPhysical)) : nullptr;
    if (physical == nullptr)
        return false;
    sarn::Mat4 rotation = own->getTransformation();
    // Without its translation row the matrix just turns the local offset; the position is added
    // once, below. Left in, the translation would count twice in the centre and spoil the offset's
    // length.
    rotation.setRow(3, sarn::Vec3());
    const sarn::Vec3 rotated = rotation.transformPoint(physical->getSphereLocalOffset());
    centre = own->getPosition() + rotated;
    radius = physical->getSmallestRadius();
    offset = rotated.length();
    return true;
}

// PCObject and PCObjectAlt share one buffer, so starting a path for one overwrites the other's. A
// value outside the five caches gives null, which startPath refuses.
BotMain::Path* BotMain::bufferOf(PathCache cache)
{
    switch (cache) {
    case PCPoint: return m_pointPath.get();
    case PCPointAlt: return m_pointPathAlt.get();
    case PCObject:
    case PCObjectAlt: return m_objectPath.get();
    case PCAvoid: return m_avoidPath.get();
    }
    return nullptr;
}

const BotMain::Path* BotMain::getPath(PathCache cache) const { return const_cast<BotMain*>(this)->bufferOf(cache); }

// An index of -1 means that no search is held, so a repeated call has nothing to give back. The
// index is cleared even when there is no pathfinding instance.
void BotMain::releaseAStar()
{
    if (m_aStarResource >= 0 && front())
        front()->releaseAStar(m_aStarResource);
    m_aStarResource = -1;
}

void BotMain::setActiveCache(PathCache cache)
{
    // A held search belongs to the path being left. The update methods take an index of 0 or more
    // as a search to resume, so keeping it would continue the old search on the new path.
    if (cache != m_currentPathCacheUsed && m_aStarResource >= 0)
        releaseAStar();
    if (cache >= PCPoint && cache <= PCAvoid) {
        // The cache to return to is noted on entering the avoid path, not when it is set again
        // while active. Otherwise PCAvoid would be saved as its own way back and updatePathfinding
        // could not leave it.
        if (cache == PCAvoid && m_currentPathCacheUsed != PCAvoid) {
            m_savedPathCache = m_currentPathCacheUsed;
            m_savedPath = m_activePath;
        }
        m_activePath = bufferOf(cache);
    }
    m_currentPathCacheUsed = cache;
}

bool BotMain::initPathfinding(const sarn::Pos3& goal, PathCache cache, float goalRadius)
{
    if (cache < PCPoint || cache > PCObjectAlt)
        return false;
    // PCObjectAlt is recorded as PCObject because both use the same buffer, so changing between
    // the two does not count as a change of cache in setActiveCache.
    return startPath(bufferOf(cache), goal, cache == PCObjectAlt ? PCObject : cache, goalRadius);
}

bool BotMain::startPath(Path* path, const sarn::Pos3& goal, PathCache cache, float goalRadius)
{
    // The start is the bot's own position, then the way out of an obstacle
    // it stands in; a way out that is not found leaves only the position.
    Information* own = equipment();
    if (own == nullptr)
        return false;
    // The spawner has to be among the obstacles before the way out of them is worked out.
    addHoldingSpawnerAsObstacle();
    std::vector<sarn::Pos3> starts;
    resolveAvoidStartingPoint(starts);
    return startPath(path, starts, goal, cache, goalRadius);
}

// Checks the goal, then the start, and only then either keeps the cached path or wipes the buffer
// for a new search. Each false return comes before the path or the active cache is touched, so a
// refused goal leaves the previous path in place. The searching itself is left to
// updatePathfinding.
bool BotMain::startPath(Path* path, std::vector<sarn::Pos3>& starts, const sarn::Pos3& goal, PathCache cache,
                        float goalRadius)
{
    IAIPathfinding* maps = front();
    if (maps == nullptr || path == nullptr || starts.empty())
        return false;
    const int v = pathVehicle();
    if (!maps->isValidPosition(v, sarn::Vec2(goal.x, goal.z)))
        return false;
    const MapPos g = mapPosOf(goal);
    MapPos eg;
    if (!maps->getEncodedMapPos(v, g, eg))
        return false;
    // Just the last start is checked and, if need be, moved to a valid position, since the search
    // goes on from there; the ones before it are merely walked.
    sarn::Pos3& s = starts.back();
    if (!maps->isValidPosition(v, mapPosOf(s))) {
        Information* own = equipment();
        auto* mobile = own ? dynamic_cast<IPIMobile*>(own->getPlugIn(IPKMobile)) : nullptr;
        sarn::Pos3 valid;
        if (mobile == nullptr || !mobile->getValidPosition(valid))
            return false;
        s = valid;
    }
    MapPos es;
    if (!maps->getEncodedMapPos(v, mapPosOf(s), es))
        return false;
    // PFResolveStart means that the obstacles changed under this path, so it is not re-used even
    // if the goal still fits. On re-use the goal fields are still replaced, as the new goal may
    // differ from the old one within its area or cell.
    if ((path->m_flags & PFResolveStart) == 0 && validateCachedPath(path, eg, goal)) {
        setActiveCache(cache);
        path->m_goal = g;
        path->m_encodedGoal = eg;
        path->m_goal2d = xz(goal);
        path->m_goalRadius = goalRadius;
        return true;
    }
    releaseAStar();
    m_obstruction->m_count = 0;
    setActiveCache(cache);
    path->m_strategicPath.clear();
    path->m_localPath.clear();
    path->m_state = PSStrategic;
    path->m_targetIndex = 0;
    path->m_stepRequest = 0;
    // The starts become the first positions to follow, and updateLocalPath searches on from the
    // last of them. They are the reason the local path is not empty when the first search begins.
    for (const sarn::Pos3& p : starts)
        path->m_localPath.push_back(mapPosOf(p));
    path->m_goal = g;
    path->m_encodedStart = es;
    path->m_encodedGoal = eg;
    path->m_goal2d = xz(goal);
    path->m_flags = 0;
    path->m_goalRadius = goalRadius;
    return true;
}

// Tells whether a cached path can serve a new goal. While it is still in its strategic stage, a
// goal in the same strategic area is enough. Once local positions exist, the encoded goal must
// match in x and z, and the bot must stand near the first position with a clear trace to it.
bool BotMain::validateCachedPath(Path* path, const MapPos& eg, const sarn::Pos3&)
{
    IAIPathfinding* maps = front();
    Information* own = equipment();
    if (maps == nullptr || path->m_state == PSNone || own == nullptr ||
        (own->getPlugInFlags() & (1u << IPKMobile)) == 0)
        return false;
    const int v = pathVehicle();
    const bool same = eg.x == path->m_encodedGoal.x && eg.z == path->m_encodedGoal.z;
    if (!same && !maps->isInSameStrategicArea(v, eg, path->m_encodedGoal))
        return false;
    if (path->m_state == PSStrategic)
        return true;
    if (!same || path->m_localPath.empty())
        return false;
    const sarn::Pos3 p = own->getPosition();
    if (!maps->isValidPosition(v, sarn::Vec2(p.x, p.z)))
        return false;
    const sarn::Pos2 first = xz(path->m_localPath.front());
    const float dx = p.x - first.x, dz = p.z - first.y;
    // The limit is 8 units, squared. With the bot at (100, 50), a first position of (106, 55)
    // gives 36 + 25 = 61 and passes, while (106, 56) gives 72 and fails.
    if (dx * dx + dz * dz > 64.0f)
        return false;
    path->m_targetIndex = 0;
    return maps->trace(v, xz(p), first, nullptr);
}

// Runs one slice of work for the active path, according to its state. False means that there is no
// usable path and a new one must be started; true also covers a search cut off by time or waiting
// for a resource, which the two flags tell apart.
bool BotMain::updatePathfinding(const double& allowance, bool& timedOut, bool* noResource)
{
    updatePotentialObstacles();
    bool held = false;
    // Callers may pass no flag; the reference then binds to a local, so the update methods can
    // write to it without a check.
    bool& none = noResource ? *noResource : held;
    timedOut = false;
    none = false;
    m_activePath->m_searchTime = allowance;
    switch (m_activePath->m_state) {
    case PSStrategic: return updateStrategicPath(timedOut, none);
    case PSLocal: return updateLocalPath(timedOut, none);
    case PSDone:
        // An avoid path is a detour: once its end is reached, the path it interrupted becomes
        // active again.
        if (m_currentPathCacheUsed == PCAvoid && reachedEndOfPath())
            setActiveCache(m_savedPathCache);
        return true;
    case PSNone:
        if (m_currentPathCacheUsed == PCAvoid) {
            // When the detour fails, the path it interrupted is voided as well, so the bot has to
            // start a new one from where it now stands.
            setActiveCache(m_savedPathCache);
            m_activePath->m_state = PSNone;
        }
        return false;
    }
    return false;
}

bool BotMain::updateStrategicPath(bool& timedOut, bool& noResource)
{
    IAIPathfinding* maps = front();
    Path* path = m_activePath;
    if (maps == nullptr)
        return false;
    const int v = pathVehicle();
    bool resume = true;
    if (m_aStarResource < 0) {
        // Start and goal share an area, so no strategic search is needed. The way points are empty
        // since startPath, which makes the local search run straight to the goal.
        if (maps->isInSameStrategicArea(v, path->m_encodedStart, path->m_encodedGoal)) {
            path->m_state = PSLocal;
            return true;
        }
        if (!maps->requireAStar(m_aStarResource)) {
            m_aStarResource = -1;
            // The state stays as it is, so the next call simply asks for a resource again.
            noResource = true;
            return true;
        }
        resume = false;
    }
    if (!maps->strategicSearch(m_aStarResource, v, path->m_encodedStart, path->m_encodedGoal, 0.01f,
                               path->m_searchTime, *path, timedOut, resume)) {
        path->m_state = PSNone;
        releaseAStar();
        return false;
    }
    // The resource is kept on a timeout; holding it is what makes the next call resume instead of
    // starting over.
    if (timedOut)
        return true;
    releaseAStar();
    // The positions run from the start's area to the goal's own. Neither is a
    // way point: the last segment runs from the area before the goal's
    // straight to the goal, so a bot never walks past its goal to the goal
    // area's position and back.
    if (!path->m_strategicPath.empty())
        path->m_strategicPath.pop_front();
    // From areas A, B, C, D the way points left are B and C; from A, B none is left. The list is
    // tested again because a single entry is already gone after the first removal.
    if (!path->m_strategicPath.empty())
        path->m_strategicPath.pop_back();
    path->m_state = PSLocal;
    return true;
}

// Finds one segment per search, to the next way point or, when none is left, to the goal. Later
// segments wait until the bot has used up enough of its positions, so little is searched that a
// change of path would throw away.
bool BotMain::updateLocalPath(bool& timedOut, bool& noResource)
{
    IAIPathfinding* maps = front();
    Path* path = m_activePath;
    noResource = false;
    if (maps == nullptr || path->m_localPath.empty())
        return false;
    const int v = pathVehicle();
    bool resume = true;
    if (m_aStarResource < 0) {
        const int smoothing = maps->getSmoothing(v);
        // Following looks no further ahead than the smoothing count, so that many positions are
        // enough for now. With a count of 8, a path of 8 waits and one of 7 starts the next
        // search.
        if (static_cast<int>(path->m_localPath.size()) >= smoothing)
            return true;
        if (!maps->requireAStar(m_aStarResource)) {
            m_aStarResource = -1;
            noResource = true;
            return true;
        }
        resume = false;
        m_avoidCheckPending = false;
        path->m_flags &= ~unsigned(PFResolveStart);
        if (path->m_strategicPath.empty()) {
            path->m_localRadius = finalSegmentTolerance(path->m_goalRadius);
            path->m_localGoal = path->m_goal;
        } else {
            const float r = 10.0f + 14.0f * sarn::Rand.getUniform();
            float widest = 0.0f;
            for (const auto& [centre, radius] : m_avoidCircles)
                widest = std::max(widest, radius);
            // A way point may lie inside an obstacle's circle, so the radius must exceed the
            // widest one for the search to end outside it. A draw of 0.5 gives 17, hence 18
            // without circles; a circle of 30 raises it to 31.
            path->m_localRadius = std::max(r, widest) + 1.0f;
            maps->getStrategicPositionFromEncMapPos(v, path->m_strategicPath.front(), path->m_localGoal);
        }
    }
    MapPos from = path->m_localPath.back();
    if (!maps->localSearch(m_aStarResource, v, from, path->m_localGoal, path->m_localRadius, path->m_searchTime,
                           *path, timedOut, resume, m_avoidCircles.empty() ? nullptr : &m_avoidCircles)) {
        path->m_state = PSNone;
        releaseAStar();
        return false;
    }
    if (timedOut)
        return true;
    releaseAStar();
    // Without way points this was the segment to the goal, so the path is complete. Otherwise the
    // state stays PSLocal and a later call searches from the new last position to the following
    // way point.
    if (path->m_strategicPath.empty()) {
        path->m_state = PSDone;
    } else {
        path->m_savedStrategicPos = path->m_strategicPath.front();
        path->m_flags |= PFSavedStrategicPos;
        path->m_strategicPath.pop_front();
    }
    return true;
}

// Picks the position to steer for now and keeps watch for a bot that is stuck. It may pick one
// while later segments are still being searched. False means that the path is void or cannot be
// followed and must be started again.
bool BotMain::getNewIntermediatePathPos(bool& reachedEnd, MapPos& next)
{
    Path* path = m_activePath;
    reachedEnd = false;
    IAIPathfinding* maps = front();
    Information* own = equipment();
    if (path->m_state == PSNone || path->m_localPath.empty() || maps == nullptr || own == nullptr)
        return false;
    // Below full detail the bot takes the positions one by one, with no traces, obstacle checks or
    // stuck counting.
    if (m_lodLevel != BLLFull) {
        path->m_targetIndex = 0;
        reachedEnd = reachedEndOfPath();
        next = path->m_localPath.front();
        return true;
    }
    if (path->m_state != PSStrategic && !m_potentialObstacles.empty() && (path->m_flags & PFResolveStart) != 0) {
        // The obstacles changed: the path starts again from the way out of them.
        std::vector<sarn::Pos3> starts;
        if (!resolveAvoidStartingPoint(starts)) {
            path->m_state = PSNone;
            return false;
        }
        path->restoreLastState();
        path->m_localPath.clear();
        for (const sarn::Pos3& s : starts)
            path->m_localPath.push_back(MapPos(MapPos::cellOf(s.x), 0, MapPos::cellOf(s.z)));
        m_avoidCheckPending = false;
        path->m_flags &= ~unsigned(PFResolveStart);
        // A search in progress started from a position that has just been dropped, so it must not
        // be resumed.
        releaseAStar();
    }
    const sarn::Pos3 p = own->getPosition();
    const int v = pathVehicle();
    path->m_targetIndex = 0;
    bool obstructed = false;
    sarn::Vec3 centre;
    float radius = 0.0f, offset = 0.0f;
    const bool avoiding = !m_potentialObstacles.empty() && botSphere(centre, radius, offset);
    if (maps->isValidPosition(v, mapPosOf(p))) {
        const int n = std::min(maps->getSmoothing(v), static_cast<int>(path->m_localPath.size()));
        const unsigned level = static_cast<unsigned>(maps->getSmoothingLevel(v));
        bool accepted = false;
        // Tried from the farthest position down, so the first hit cuts the most corners. Near
        // obstacles the straight line from the bot's sphere must also miss the avoid circles.
        for (int i = n - 1; i >= 0 && !accepted; --i)
            if (maps->trace(v, xz(p), xz(path->m_localPath[static_cast<unsigned>(i)]), level, nullptr) &&
                (!avoiding || clearOfAvoidCircles(xz(centre), xz(path->m_localPath[static_cast<unsigned>(i)])))) {
                path->m_targetIndex = static_cast<unsigned>(i);
                accepted = true;
            }
        // No position can be reached in a straight line. This counts only while no search is
        // running, as a search may still add positions.
        if (!accepted && m_aStarResource < 0) {
            ++m_obstruction->m_count;
            ++m_obstruction->m_totalCount;
            obstructed = true;
        }
    }
    if (path->m_targetIndex >= path->m_localPath.size())
        path->m_targetIndex = 0;
    next = path->m_localPath[path->m_targetIndex];
    if (obstructed) {
        path->m_flags |= PFObstructed;
    } else if (m_aStarResource < 0) {
        const float dx = p.x - path->m_goal2d.x, dz = p.z - path->m_goal2d.y;
        m_obstruction->update(this, dx * dx + dz * dz);
        // A failed trace sets the flag at once, whereas slow movement near the goal needs more
        // than 150 counts in a row. Past 400, below, the path is given up.
        if (m_obstruction->m_count > 150)
            path->m_flags |= PFObstructed;
        else
            path->m_flags &= ~unsigned(PFObstructed);
    } else {
        path->m_flags &= ~unsigned(PFObstructed);
    }
    if (m_obstruction->m_count > 400) {
        path->m_state = PSNone;
        releaseAStar();
        return false;
    }
    // Asked after the flags are settled, because an obstructed path does not count as ended.
    reachedEnd = reachedEndOfPath();
    return true;
}

// Tests each circle against a strip around the line, lengthened by the radius at both ends. From
// (0, 0) to (10, 0), a circle of radius 4 at (5, 3) lies 3 off the line and blocks it; at (15, 3)
// it is 15 along, beyond 10 + 4, and does not. Moves shorter than 1 are taken as clear, which also
// avoids dividing by zero.
bool BotMain::clearOfAvoidCircles(const sarn::Pos2& from, const sarn::Pos2& to) const
{
    const sarn::Vec2 d = to - from;
    const float length = d.length();
    if (length < 1.0f)
        return true;
    const sarn::Vec2 u = d / length;
    for (const auto& [c, r] : m_avoidCircles) {
        const sarn::Vec2 rel = c - from;
        const float along = sarn::dot(u, rel);
        if (r > std::fabs(u.y * rel.x - u.x * rel.y) && -r < along && along < length + r)
            return false;
    }
    return true;
}

bool BotMain::updatePath()
{
    sarn::Vec3 centre;
    float radius = 0.0f, offset = 0.0f;
    if (!botSphere(centre, radius, offset))
        return false;
    // The sphere's offset is taken off its radius, with a floor of 0.5. A radius of 3 and an
    // offset of 1 give 1.98; a radius of 1 and an offset of 0.8 give 0.495.
    m_maxPathPosRemovalDistance = 0.99f * std::max(radius - offset, 0.5f);
    Path* buffers[] = {m_pointPath.get(), m_pointPathAlt.get(), m_objectPath.get(), m_avoidPath.get()};
    // The idle buffers are checked and stepped too, so a cached path keeps up with the bot's
    // movement and can be taken up again later.
    for (Path* b : buffers)
        b->m_stepRequest = b->checkAgainst(centre, radius);
    const bool result = m_activePath->m_stepRequest != 0;
    for (Path* b : buffers)
        b->step(b == m_activePath);
    return result;
}

float BotMain::getMaxPathPosRemovalDistance()
{
    // Zero stands for not yet known. takeOverVehicle sets it back to zero because another vehicle
    // has another sphere.
    if (m_maxPathPosRemovalDistance > 0.0f)
        return m_maxPathPosRemovalDistance;
    sarn::Vec3 centre;
    float radius = 0.0f, offset = 0.0f;
    if (!botSphere(centre, radius, offset))
        return 0.0f;
    m_maxPathPosRemovalDistance = 0.99f * std::max(radius - offset, 0.5f);
    return m_maxPathPosRemovalDistance;
}

// Steers by the way points alone, without local positions. Those within reach are removed from the
// path for good, so the target moves on as the bot does; after the last one the goal itself is
// given, however near it is.
bool BotMain::getLightPathTarget(const sarn::Pos2& position, float reach, sarn::Pos2& target)
{
    Path* path = m_activePath;
    if (path->m_state == PSNone || path->m_state == PSStrategic)
        return false;
    while (!path->m_strategicPath.empty()) {
        const sarn::Pos2 next = xz(path->m_strategicPath.front());
        const float dx = next.x - position.x, dz = next.y - position.y;
        if (dx * dx + dz * dz > reach * reach) {
            target = next;
            return true;
        }
        path->m_strategicPath.pop_front();
    }
    target = path->m_goal2d;
    return true;
}

bool BotMain::reachedEndOfPath() const
{
    // The size test asks for exactly one remaining position; PSDone ensures that no further
    // segment will be added behind it.
    return m_activePath->m_state == PSDone && m_activePath->m_localPath.size() == 1 &&
           (m_activePath->m_flags & PFObstructed) == 0;
}

// Voids the paths of all four buffers, for a bot whose vehicle or life has changed. Unlike
// startPath, which clears just the running count, it also clears the total.
void BotMain::resetPathfinding()
{
    for (Path* b : {m_pointPath.get(), m_pointPathAlt.get(), m_objectPath.get(), m_avoidPath.get()})
        b->clear();
    setActiveCache(PCPoint);
    m_obstruction->m_count = 0;
    m_obstruction->m_totalCount = 0;
}

} // namespace kelv::vh::ai
