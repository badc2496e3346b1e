/*
 * Carries out a bot's movement orders. getUrgency measures the bot against the current goal, may
 * advance the list, and returns how much going on matters; getGoalPoint then reads the goal that
 * call left. m_targetChanged and m_finished report the outcome, while m_wayPointError is raised
 * from outside, and the lists react by dropping the point, moving it within its area or returning
 * 0. Lists of points keep the current one in front; the lists that follow an object resolve its
 * handle on each call and finish once it is stale.
 */
#include "ai/bot/WaypointLists.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/IAILandingZone.h"
#include "ai/core/IWaypointAreas.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

namespace {

// The constructors below raise smaller radii to this, so the reached tests never work with a
// radius of 0.
constexpr float c_leastRadius = 5.0f;

// Squared distance on the ground; height is left out, and callers compare it with squared radii.
float flatSq(const sarn::Pos3& a, const sarn::Pos3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

const IWaypointArea* areaOf(int id)
{
    return IWaypointAreas::instance ? IWaypointAreas::instance->getStrategicArea(id) : nullptr;
}

void randomize(sarn::Pos3& point, const IWaypointArea* area, int side)
{
    // The area works in two dimensions: its y is the map's z. The point's height stays as it was.
    const sarn::Vec2 spot = area->randomizePos(side, 0.9f);
    point.x = spot.x;
    point.z = spot.y;
}

// An object's centre: its position, or the centre of its physical sphere.
bool objectCentre(unsigned handle, sarn::Pos3& out, float* smallestRadius = nullptr)
{
    Information* information = resolveInformation(handle);
    if (!information)
        return false;
    out = information->getPosition();
    // The radius is written only for an object with a physical plug-in, so the caller has to
    // preset it.
    if (auto* physical = plugInOf<IPIPhysical>(information, IPKPhysical)) {
        const sarn::Mat4 m = information->getTransformation();
        const sarn::Vec3 offset = physical->getSphereLocalOffset();
        // The sphere's offset is in the object's own axes; the matrix rows turn it into map
        // directions before it is added to the position.
        out = out + m.getRow(0) * offset.x + m.getRow(1) * offset.y + m.getRow(2) * offset.z;
        if (smallestRadius)
            *smallestRadius = physical->getSmallestRadius();
    }
    return true;
}

void dropFirst(WaypointList& list, TaggedWaypoints& points)
{
    points.pop_front();
    list.m_targetChanged = true;
    // The error belonged to the dropped point and must not be held against the next one.
    list.m_wayPointError = false;
}

float reachSqOf(float radius, Bot* bot)
{
    PlanBot* p = planBot(bot);
    // A radius of 7.2 and a removal distance of 3 give a reach of 8 + 3 = 11, returned as 121.
    const float reach = std::ceil(radius) + (p ? p->getMaxPathPosRemovalDistance() : 0.0f);
    return reach * reach;
}

// A point on the way: dropped once reached, once its area is entered, or in
// error without an area; in error with an area it moves to a spot inside.
void passPoint(WaypointList& list, TaggedWaypoints& points, const sarn::Pos3& position, Bot* bot, float reachSq)
{
    // Both names refer into the front element, which dropFirst destroys, so nothing may use them
    // after a drop. A call drops at most one point.
    auto& [point, areaId] = points.front();
    const IWaypointArea* area = areaOf(areaId);
    if (flatSq(position, point) < reachSq)
        dropFirst(list, points);
    else if (!area) {
        if (list.m_wayPointError)
            dropFirst(list, points);
    } else if (area->isInside(position)) {
        dropFirst(list, points);
    } else if (list.m_wayPointError) {
        randomize(point, area, bot ? bot->getSide() : 0);
        list.m_wayPointError = false;
    }
}

} // namespace

// ---- moving through points

WPMoveTo::WPMoveTo(float radius, int orderLevel, const std::list<sarn::Pos3>& points, int lastArea)
    : m_radius(std::max(radius, c_leastRadius)), m_orderLevel(orderLevel)
{
    for (const sarn::Pos3& p : points)
        m_points.emplace_back(p, -1);
    // Only the last point can have an area; those before it carry the id -1.
    if (!m_points.empty())
        m_points.back().second = lastArea;
}

WPMoveTo::WPMoveTo(float radius, int orderLevel, const TaggedWaypoints& points)
    : m_radius(std::max(radius, c_leastRadius)), m_orderLevel(orderLevel), m_points(points)
{
}

float WPMoveTo::getUrgency(const sarn::Pos3& position, Bot* bot)
{
    if (m_points.empty()) {
        m_finished = true;
        return 0.0f;
    }
    const float reachSq = reachSqOf(m_radius, bot);
    // The result is 1 even if this call drops the last but one point; the rules for the final
    // point start with the next call.
    if (m_points.size() > 1) {
        passPoint(*this, m_points, position, bot, reachSq);
        return 1.0f;
    }
    // The final point is never removed, so getGoalPoint still answers after the order is finished.
    auto& [point, areaId] = m_points.front();
    float d2 = flatSq(position, point);
    const IWaypointArea* area = areaOf(areaId);
    const int side = bot ? bot->getSide() : 0;
    if (d2 < reachSq) {
        m_finished = true;
        m_wayPointError = false;
        return 0.0f;
    }
    float f;
    if (!area) {
        // An unreachable final point without an area cannot be moved, so the urgency goes to 0
        // instead.
        f = m_wayPointError ? 0.0f : 1.0f;
    } else {
        // Ownership is tested before position: an area the bot's side does not own doubles the
        // urgency even when the bot already stands in it.
        if (!area->isOwnedBy(side)) {
            f = 2.0f;
        } else if (area->isInside(position)) {
            f = 0.0f;
            d2 = 0.0f;
        } else {
            f = 1.0f;
            const float extent = area->getXExtent(side);
            // The squared extent is taken off the squared distance. At distance 50 with extent 40,
            // 900 remains; within the extent the value goes negative, which counts as finished.
            d2 -= extent * extent;
        }
        if (m_wayPointError) {
            // The distance above was measured to the old spot; the new one counts from the next
            // call.
            randomize(point, area, side);
            m_wayPointError = false;
        }
    }
    m_finished = d2 < 2.0f * reachSq;
    // With reachSq 100, a d2 of 300 is not finished and gives 0.75 f; a d2 of 150 is finished and
    // gives 0.375 f. m_finished is set anew each time, so it can become false again.
    return f * std::clamp(d2 / (4.0f * reachSq), 0.1f, 1.0f);
}

bool WPMoveTo::getGoalPoint(sarn::Pos3& out)
{
    if (m_points.empty())
        return false;
    out = m_points.front().first;
    return true;
}

void WPMoveTo::getCoords(std::list<sarn::Pos3>& out) const
{
    // The points are appended; what the caller's list already holds stays.
    for (const auto& [point, area] : m_points)
        out.push_back(point);
}

// ---- landing craft

WPLanding::WPLanding(IAILandingZone* zone, int vehicleKind, Bot* bot) : m_zone(zone), m_vehicleKind(vehicleKind)
{
    // The bot's plan side is told of the zone as soon as the order exists, if there is a plan bot.
    if (PlanBot* p = planBot(bot))
        p->setLandingZone(zone);
}

void WPLanding::measure(const sarn::Pos3& position, float insideBelow)
{
    // The zone must not be null; both callers test it first. insideBelow is a squared distance, so
    // 10 means about 3.16 units, and 0 asks for a distance of exactly 0.
    const bool wasInside = m_inside;
    const float d2 = m_zone->getDistanceSqr(position);
    m_inside = insideBelow > 0.0f ? d2 < insideBelow : d2 == 0.0f;
    m_distanceSq = m_inside ? 0.0f : d2;
    // Crossing the zone's edge switches the goal between approach and beach position, so that is
    // when a new plan is needed.
    m_targetChanged = m_inside != wasInside;
}

bool WPLanding::getGoalPoint(sarn::Pos3& out)
{
    if (!m_zone)
        return false;
    sarn::Pos2 p;
    const bool found =
        m_inside ? m_zone->getBeachPosition(m_vehicleKind, p) : m_zone->getApproachPosition(m_vehicleKind, p, 10.0f);
    // The point is written even when the zone finds none, so only the result tells whether it can
    // be used.
    out = sarn::Pos3(p.x, 0.0f, p.y);
    return found;
}

float WPBeachLanding::getUrgency(const sarn::Pos3& position, Bot*)
{
    // Nothing here clears the error, so the urgency stays 0 until it is cleared from outside.
    if (m_wayPointError || !m_zone)
        return 0.0f;
    measure(position, 0.0f); // inside only at distance 0
    return 1.0f;
}

WPMoveToBeachLanding::WPMoveToBeachLanding(IAILandingZone* zone, float radius, int vehicleKind, int orderLevel,
                                           const TaggedWaypoints& points, Bot* bot)
    : WPLanding(zone, vehicleKind, bot), m_radius(std::max(radius, c_leastRadius)), m_orderLevel(orderLevel),
      m_points(points)
{
}

float WPMoveToBeachLanding::getUrgency(const sarn::Pos3& position, Bot* bot)
{
    if (!m_points.empty())
        passPoint(*this, m_points, position, bot, reachSqOf(m_radius, bot));
    // This is tested after passPoint, so the call that drops the last point already measures the
    // zone.
    if (m_points.empty() && m_zone)
        measure(position, 10.0f);
    return 1.0f;
}

bool WPMoveToBeachLanding::getGoalPoint(sarn::Pos3& out)
{
    if (m_points.empty())
        return WPLanding::getGoalPoint(out);
    out = m_points.front().first;
    return true;
}

// ---- patrols

WPPatrol::WPPatrol(float radius, int orderLevel, const std::list<sarn::Pos3>& points)
    : m_radius(std::max(radius, c_leastRadius)), m_orderLevel(orderLevel), m_points(points)
{
}

float WPPatrol::getUrgency(const sarn::Pos3& position, Bot*)
{
    if (m_points.empty()) {
        m_finished = true;
        return 0.0f;
    }
    if (m_wayPointError)
        return 0.0f;
    // Unlike the lists that use flatSq, this distance includes height.
    if ((position - m_points.front()).lengthSqr() < m_radius * m_radius) {
        // The reached point moves to the back without being copied: A, B, C becomes B, C, A. A
        // patrol with points therefore never finishes.
        m_points.splice(m_points.end(), m_points, m_points.begin());
        m_targetChanged = true;
    }
    return 1.0f;
}

bool WPPatrol::getGoalPoint(sarn::Pos3& out)
{
    // An empty patrol has nowhere to go.
    if (m_points.empty())
        return false;
    out = m_points.front();
    return true;
}

bool WPAltitudePoints::getGoalPoint(sarn::Pos3& out)
{
    if (m_points.empty())
        return false;
    out = m_points.front();
    return true;
}

float WPAltitudePatrol::getUrgency(const sarn::Pos3& position, Bot*)
{
    if (m_points.empty()) {
        m_finished = true;
        return 0.0f;
    }
    if (m_wayPointError)
        return 0.0f;
    // Height is judged apart from ground distance, so the bot must be inside a cylinder around the
    // point, not a sphere.
    if (flatSq(position, m_points.front()) < m_horizontalRadius * m_horizontalRadius &&
        std::fabs(position.y - m_points.front().y) < m_verticalRadius) {
        m_points.splice(m_points.end(), m_points, m_points.begin());
        m_targetChanged = true;
    }
    return 1.0f;
}

// ---- aircraft through points

float WPAltitudeMoveTo::getUrgency(const sarn::Pos3& position, Bot*)
{
    if (m_wayPointError)
        return 0.0f;
    if (m_points.empty()) {
        m_finished = true;
        return 0.0f;
    }
    const float h2 = m_horizontalRadius * m_horizontalRadius;
    const float v2 = m_verticalRadius * m_verticalRadius;
    const float d = flatSq(position, m_points.front());
    const float dy = position.y - m_points.front().y;
    const float e = dy * dy;
    // The share is 0 at the point and below 1 inside the cylinder, but can exceed 1 when the
    // height is far off. With radii 30 and 40, being 20 away and 30 too high gives (900 + 400) /
    // 2500 = 0.52. The test avoids dividing by 0 when both radii are 0.
    const float band = h2 + v2 > 0.0f ? (e + d) / (h2 + v2) : 0.0f;
    // The last point stays in the list, and reaching it lowers the urgency without setting
    // m_finished.
    if (m_points.size() == 1)
        return d < h2 && e < v2 ? band : 1.0f;
    if ((d < h2 && e < v2) || d > m_lastDistance) {
        m_points.pop_front();
        m_targetChanged = true;
    }
    m_lastDistance = d;
    return d < h2 && e > v2 ? band : 1.0f;
}

// ---- following objects

WPCloseTo::WPCloseTo(unsigned object, float radius) : m_object(object), m_radius(std::max(radius, c_leastRadius))
{
    float smallest = 0.0f;
    // The bot keeps at least twice the object's smallest radius away: a radius of 5 and a smallest
    // radius of 4 give 8. For a stale handle the given radius stands.
    if (objectCentre(object, m_goal, &smallest))
        m_radius = std::max(m_radius, 2.0f * smallest);
}

float WPCloseTo::getUrgency(const sarn::Pos3& position, Bot*)
{
    if (m_wayPointError)
        return 0.0f;
    sarn::Pos3 now;
    if (!objectCentre(m_object, now)) {
        m_finished = true;
        return 0.0f;
    }
    const float d2 = (now - position).lengthSqr();
    m_distanceSq = d2;
    const float r2 = m_radius * m_radius;
    if (d2 < r2) {
        m_targetChanged = true;
        return 0.0f;
    }
    // The goal moves only after the object has gone more than a radius from it, so small movements
    // do not call for a new plan.
    if ((m_goal - now).lengthSqr() > r2) {
        m_goal = now;
        m_targetChanged = true;
    }
    // Urgency is about 0.25 just outside the radius and 1 from twice the radius on; radius 10 at
    // distance 15 gives 225 / 400 = 0.56.
    return std::min(1.0f, d2 / (4.0f * r2));
}

bool WPCloseTo::getGoalPoint(sarn::Pos3& out)
{
    if (!resolveInformation(m_object))
        return false;
    // This is the remembered goal, which may trail the object by up to the radius.
    out = m_goal;
    return true;
}

float WPCloseTo::modifyMaxSpeed(float maxSpeed)
{
    Information* information = resolveInformation(m_object);
    if (!information)
        return maxSpeed;
    // The remembered distance is squared and the radius is not.
    if (m_distanceSq > m_radius)
        return maxSpeed;
    auto* mobile = plugInOf<IPIMobile>(information, IPKMobile);
    // An object without a mobile plug-in counts as standing still, so the bot close to it gets
    // speed 0.
    if (!mobile)
        return 0.0f;
    return std::min(mobile->getSpeedMagnitude(), maxSpeed);
}

float WPAltitudeCloseTo::getUrgency(const sarn::Pos3& position, Bot*)
{
    if (m_wayPointError)
        return 0.0f;
    Information* information = resolveInformation(m_object);
    if (!information) {
        m_finished = true;
        return 0.0f;
    }
    // The urgency drops to 0 only when the bot is both within the radius on the ground and below
    // the altitude.
    if (flatSq(position, information->getPosition()) >= m_radius * m_radius || position.y >= m_altitude)
        return 1.0f;
    m_targetChanged = true;
    return 0.0f;
}

bool WPAltitudeCloseTo::getGoalPoint(sarn::Pos3& out)
{
    Information* information = resolveInformation(m_object);
    if (!information)
        return false;
    // The object's present position is given, with no remembered goal in between.
    out = information->getPosition();
    return true;
}

} // namespace kelv::vh::ai
