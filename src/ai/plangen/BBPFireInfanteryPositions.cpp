// Where a soldier fires from: its pose, the portal it attacks through, the
// places in front of and behind portals, where an indirect weapon reaches,
// and a place away from a target that is too close.
#include <cmath>

#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/PlaneTools.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plangen/BBPFireInfantery.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

// Pathfinding points are two-dimensional, and the y of a Pos2 carries world z. Code that turns one
// back into a Vec3 must put p.y into z and supply a height itself.
sarn::Pos2 flat(const sarn::Vec3& v) { return sarn::Pos2(v.x, v.z); }

// Takes a portal's stored centre and normal into world space. The centre goes through the whole
// transformation, while the normal is merely rotated, since a direction has no position. On false
// both outputs stay as they were.
bool portalFrame(Information* cover, int portal, sarn::Vec3& centre, sarn::Vec3& normal)
{
    // A count above 0 also proves that coverOf finds a plug-in, so the pointer fetched below needs
    // no null test.
    if (portal < 0 || static_cast<unsigned>(portal) >= BBPFireInfantery::portalCount(cover))
        return false;
    const AIObjectCover* plugIn = BBPFireInfantery::coverOf(cover);
    const sarn::Mat4 m = cover->getTransformation();
    centre = m.transformPoint(plugIn->getPortalCenter(static_cast<unsigned>(portal)));
    normal = m.rotateVector(plugIn->getPortalNormal(static_cast<unsigned>(portal)));
    return true;
}

} // namespace

AIObjectCover* BBPFireInfantery::coverOf(Information* cover)
{
    auto* object = cover ? dynamic_cast<AIObject*>(cover->getAIObject()) : nullptr;
    return object ? dynamic_cast<AIObjectCover*>(object->getAIPlugIn(0)) : nullptr;
}

unsigned BBPFireInfantery::portalCount(Information* cover)
{
    AIObjectCover* plugIn = coverOf(cover);
    const AITemplateCover* t = plugIn ? plugIn->getTemplate() : nullptr;
    if (t == nullptr || t->m_portalInfo == nullptr)
        return 0;
    const auto table = static_cast<unsigned>(t->m_portalInfo->m_centers.size());
    const unsigned mesh = plugIn->getPortalCount();
    return mesh < table ? mesh : table;
}

// Writes pose only together with found = true. If the line is blocked from all three poses, the
// caller's pose is left unchanged.
void BBPFireInfantery::getFiringPose(bool& found, SoldierPose& pose, Information* shooter, Information* target,
                                     const sarn::Vec3& aimPoint, bool skipCheck)
{
    found = false;
    auto* object = shooter ? dynamic_cast<AIObject*>(shooter->getAIObject()) : nullptr;
    if (object == nullptr || !shooter->isOfType(ITSoldier))
        return;
    // The line starts at the shooter's eye and may end on the target's body, so both objects are
    // left out of the test; otherwise they could block it themselves.
    const IAIEnvironment::AIObjects ignore = {shooter->getAIObject(), target ? target->getAIObject() : nullptr};
    const sarn::Mat4 frame = shooter->getTransformation();
    for (SoldierPose tried : {SPLying, SPCrouching, SPStanding}) {
        const sarn::Vec3 eye = frame.transformPoint(object->getSoldierPoseCameraPosition(tried));
        // With skipCheck, or without an environment to ask, the first pose tried is accepted, so
        // the answer is SPLying.
        if (skipCheck || IAIEnvironment::instance == nullptr ||
            !IAIEnvironment::instance->collideLineWithWorld(eye, aimPoint, ignore, false, 0.75f, true)) {
            found = true;
            pose = tried;
            return;
        }
    }
}

int BBPFireInfantery::getAttackPortal(Information* shooter, Weapon* weapon, Information* ownCover, Information* target,
                                      Information* targetCover)
{
    if (ownCover != nullptr)
        return targetCover == nullptr ? 0 : -1;
    if (targetCover == nullptr)
        return -1;
    const WeaponTemplate* t = weapon ? weapon->getWeaponTemplate() : nullptr;
    // The middle of the weapon's range: 30 for ranges of 10 and 50. Without a template it is 0,
    // which measures d1 to the portal itself.
    const float mid = t ? (t->m_minRange + t->m_maxRange) * 0.5f : 0.0f;
    const AIObjectCover* plugIn = coverOf(targetCover);
    const unsigned n = portalCount(targetCover);
    int best = -1;
    float bestScore = 0.0f;
    for (unsigned i = 0; i < n; ++i) {
        sarn::Vec3 c;
        sarn::Vec3 normal;
        portalFrame(targetCover, static_cast<int>(i), c, normal);
        const float d1 = (shooter->getPosition() - (c + normal * mid)).length();
        const float d2 = (target->getPosition() - (c - normal * 5.0f)).length();
        const float width = plugIn->getPortalXZExtentL(i) + plugIn->getPortalXZExtentR(i);
        // Lower is better. The shooter's way to its stand counts for less than a third of the
        // target's distance from a point 5 m behind the portal, and wide portals cost more. With
        // d1 = 20, d2 = 4 and width = 2 the score is 6 + 4 + 2 = 12.
        const float score = 0.3f * d1 + d2 + width;
        // Not a number never wins; equal scores keep the lower index.
        if (std::isfinite(score) && (best == -1 || score < bestScore)) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

bool BBPFireInfantery::getPortalFiringPosition(sarn::Vec3& firingPosition, sarn::Vec3& direction, int vehicle,
                                               Weapon* weapon, Information* cover, int portal)
{
    sarn::Vec3 c;
    sarn::Vec3 n;
    const WeaponTemplate* t = weapon ? weapon->getWeaponTemplate() : nullptr;
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (t == nullptr || paths == nullptr || !portalFrame(cover, portal, c, n))
        return false;
    const sarn::Pos2 near = flat(c + n * t->m_minRange);
    const sarn::Pos2 far = flat(c + n * t->m_maxRange);
    sarn::Pos2 valid;
    // The search runs from the minimum range outwards; the trace after it follows the same line on
    // towards the maximum range, giving the stretch to choose from.
    if (!paths->traceValidPoint(vehicle, near, far, valid))
        return false;
    // Preset so that end has a defined value whatever the trace does; if it stays at valid, the
    // blend below yields valid itself.
    sarn::Pos2 end = valid;
    paths->trace(vehicle, valid, far, &end);
    // A random blend spreads soldiers along the stretch: u = 0.25 gives three quarters of valid
    // plus one quarter of end.
    const float u = sarn::Rand.getUniform();
    firingPosition = sarn::Vec3(valid.x * (1.0f - u) + end.x * u, c.y, valid.y * (1.0f - u) + end.y * u);
    direction = c - firingPosition;
    direction.normalize();
    return true;
}

bool BBPFireInfantery::getPortalLookAtPosition(sarn::Vec3& position, int vehicle, Information* cover, int portal)
{
    sarn::Vec3 c;
    sarn::Vec3 n;
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (paths == nullptr || !portalFrame(cover, portal, c, n))
        return false;
    sarn::Pos2 p;
    // Searches from the portal's centre up to 100 m against its normal. The position returned has
    // height 0, not the portal's height.
    if (!paths->traceValidPoint(vehicle, flat(c), sarn::Pos2(c.x - 100.0f * n.x, c.z - 100.0f * n.z), p))
        return false;
    position = sarn::Vec3(p.x, 0.0f, p.y);
    return true;
}

bool BBPFireInfantery::getIndirectWeaponCloseToFiringPositions(sarn::Vec3& firingPosition, sarn::Vec3& lookAt,
                                                               Information* shooter, int vehicle, Weapon* weapon,
                                                               Information* target, const sarn::Pos3& aimPoint)
{
    const WeaponTemplate* w = weapon ? weapon->getWeaponTemplate() : nullptr;
    const sarn::Pos3 s = shooter->getPosition();
    const sarn::Vec3 d = aimPoint - s;
    const float t = d.length();
    // An aim point on the shooter gives no direction: fire from here.
    if (w == nullptr || !(t > 1e-6f) || !std::isfinite(t))
        return false;
    const sarn::Vec3 e = d * (1.0f / t);
    // Set before the range test, so a caller can find lookAt changed even when the answer is
    // false.
    lookAt = aimPoint - 10.0f * e;
    const float reach = t - 10.0f;
    if (w->m_minRange <= reach && reach <= w->m_maxRange)
        return false;
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (paths == nullptr)
        return false;
    sarn::Pos2 p;
    bool found = false;
    // Too close: step back until the reach is 3 m above the minimum. With a minimum of 20 and t =
    // 15, reach is 5 and the step is 20 + 3 - 5 = 18 m; on level ground the new reach is 23. The
    // search then runs from there back to the shooter.
    if (reach < w->m_minRange)
        found = paths->traceValidPoint(vehicle, flat(s - e * (w->m_minRange + 3.0f - reach)), flat(s), p);
    else
        found = paths->traceValidPoint(vehicle, flat(s + e * (reach + 3.0f - w->m_maxRange)),
                                       flat(target->getPosition()), p);
    // Nowhere to go: fire from here rather than walk to the map's corner.
    if (!found)
        return false;
    firingPosition = sarn::Vec3(p.x, 0.0f, p.y);
    return true;
}

void BBPFireInfantery::calculateAwayPosition(const sarn::Pos3& own, const sarn::Pos3& target, int vehicle,
                                             sarn::Vec3& position, float distance)
{
    const sarn::Vec2 o(own.x, own.z);
    const sarn::Vec2 t(target.x, target.z);
    sarn::Vec2 d(o.x - t.x, o.y - t.y);
    const float lengthSq = d.lengthSqr();
    // Within about 0.32 m of the target there is no usable direction, so the x axis stands in. The
    // negated test also catches a length that is not a number.
    if (!(lengthSq > 0.1f))
        d = sarn::Vec2(1.0f, 0.0f);
    else if (std::fabs(lengthSq - 1.0f) >= 1.1920929e-7f)
        d = sarn::Vec2(d.x / std::sqrt(lengthSq), d.y / std::sqrt(lengthSq));
    // A point more than distance - 1 from the target is good enough to end the search: for a
    // distance of 60 that is 59 m, compared as squares.
    const float r = distance - 1.0f;
    const float rSq = r * r;
    sarn::Vec2 best = o;
    float bestSq = 0.0f;
    float a = 0.0f;
    while (!(a > 1.5707964f) && !(bestSq > rSq)) {
        sarn::Pos2 p;
        if (TraceUtils::tracePointOnCircle(d, t, o, vehicle, a, distance, p)) {
            const float sq = (t.x - p.x) * (t.x - p.x) + (t.y - p.y) * (t.y - p.y);
            // Keeps the farthest point found so far, so a partly successful search still returns
            // something better than the fallback.
            if (sq > bestSq) {
                best = p;
                bestSq = sq;
            }
        }
        // Alternates the sides in widening steps of 15 degrees: 0, 15, -15, 30, -30 and so on.
        // Directions near the bot's own side are therefore tried first.
        a = -a >= 0.0f ? -a + 0.2617994f : -a;
    }
    position = sarn::Vec3(best.x, 0.0f, best.y);
}

} // namespace kelv::vh::ai
