/*
 * Builds a soldier's way into cover. With a cover object, createPlan chooses the portal that faces
 * the danger most, traces to a point near it, and has the soldier run there and take a pose by the
 * line of fire. Without one, lowPoint searches the ground away from the danger for a lower place,
 * where the soldier lies down. The danger is either an object or a fixed point, and the small
 * lambdas choose the matching look and line-of-fire nodes. Both trees first face the danger and
 * end by watching it.
 */
#include "ai/plangen/BBPTakeCoverInfantry.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAISettings.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPFireInfantery.h"
#include "ai/plangen/PlanBuilder.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

// Truncated towards zero and kept within what an int holds.
int whole(float v)
{
    // Written as a negated test so that NaN lands here too; converting NaN or a value too large
    // for an int would be undefined. -2.7 becomes -2.
    if (!(v > -1e9f))
        return -1000000000;
    return v < 1e9f ? static_cast<int>(v) : 1000000000;
}

} // namespace

BBPTakeCoverSoldier::BBPTakeCoverSoldier(int id) { m_id = id; }

// Searches a box 100 deep and 100 wide, on the side away from the danger, in steps of 4: 25 * 25 =
// 625 points when the map does not cut it. Returns the soldier's own position when no passable
// point is lower. samples counts the impassable points as well.
sarn::Pos3 BBPTakeCoverSoldier::lowPoint(const sarn::Pos3& own, const sarn::Pos3& danger, int vehicle, int* samples)
{
    IAIEnvironment* world = IAIEnvironment::instance;
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (samples)
        *samples = 0;
    if (world == nullptr || paths == nullptr)
        return own;
    sarn::Vec2 u(danger.x - own.x, danger.z - own.z);
    u.normalize();
    const int ix = whole(own.x);
    const int iz = whole(own.z);
    int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    // 0.7071 is the cosine of 45 degrees, so the box follows the axis closer to the danger. For a
    // soldier at (500, 500) and a danger at (600, 520), u.x is about 0.98 and the box covers x 400
    // to 500 and z 450 to 550.
    if (std::fabs(u.x) > 0.70710677f) {
        z0 = iz - 50;
        z1 = iz + 50;
        x0 = u.x >= 0.0f ? ix - 100 : ix;
        x1 = u.x >= 0.0f ? ix : ix + 100;
    } else {
        x0 = ix - 50;
        x1 = ix + 50;
        z0 = u.y >= 0.0f ? iz - 100 : iz;
        z1 = u.y >= 0.0f ? iz : iz + 100;
    }
    // Cutting at the map edges can shrink the box or leave it empty; the loops then do nothing and
    // the own position is returned.
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    if (core::IAISettings::instance) {
        const float sx = core::IAISettings::instance->getWorldMapSizeX();
        const float sz = core::IAISettings::instance->getWorldMapSizeZ();
        if (static_cast<float>(x1) > sx)
            x1 = whole(sx);
        if (static_cast<float>(z1) > sz)
            z1 = whole(sz);
    }
    // Starting from the soldier's own ground height means that only lower ground can win, and of
    // equally low points the first one found is kept.
    float best = world->getHeight(own.x, own.z);
    sarn::Pos3 low = own;
    for (int z = z0; z < z1; z += 4)
        for (int x = x0; x < x1; x += 4) {
            if (samples)
                ++*samples;
            const sarn::Vec2 at(static_cast<float>(x), static_cast<float>(z));
            if (!paths->isValidPosition(vehicle, at))
                continue;
            const float h = world->getHeight(at.x, at.y);
            if (h < best) {
                best = h;
                low = sarn::Pos3(at.x, h, at.y);
            }
        }
    return low;
}

BotScript* BBPTakeCoverSoldier::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    const auto k = static_cast<std::size_t>(slot(bot));
    const bool onObject = m_dangerIsObject[k] != 0;
    if (keepsPlan(*owner, k))
        return owner->getPlan();
    discardPlan(*owner);
    clearPlanState(*owner);

    Mover own;
    if (!readMover(bot, own))
        return nullptr;
    const std::uint64_t look = own.look;
    const std::uint64_t drive = own.drive;
    const float maxSpeed = own.maxSpeed;
    const int vehicle = own.vehicle;
    const sarn::Pos3 P = own.position;

    Information* cover = resolveInformation(m_coverHandle[k]);
    // No cover at all is allowed and leads to the search for low ground. A cover that exists but
    // lacks its shape or its cover plug-in gives no plan.
    if (cover && (cover->getPlugIn(IPKPhysical) == nullptr || cover->getPlugIn(IPKCover) == nullptr))
        return nullptr;
    sarn::Pos3 D;
    const unsigned dangerHandle = m_dangerHandle[k];
    if (!dangerNow(k, D))
        return nullptr;
    // Taken once, so against a fixed point the soldier keeps this direction even after he has
    // moved.
    const sarn::Vec3 towards = D - P;

    Builder b{m_id};
    auto lookAtDanger = [&](float objectTolerance, float pointTolerance) -> BAPALook* {
        if (onObject)
            return b.make<BAPALookAtObject>(bot, dangerHandle, objectTolerance, b.make<BAPConFalse>(), look, m_id);
        return b.make<BAPALookInDir>(towards, pointTolerance, b.make<BAPConFalse>(), look, m_id);
    };
    // The deviation limit is past pi: the loop ends at its first test once
    // the look can be evaluated.
    auto faceDanger = [&]() -> BAPStatement* {
        BAPALook* first = lookAtDanger(0.21816616f, 12.5f);
        if (first == nullptr)
            return nullptr;
        // The same look node is both what the condition measures and what the loop runs, hence the
        // null test before it.
        return b.make<BAPFlowCWhile>(
            b.negate(b.make<BAPCConLookDeviation>(first, onObject ? 859.4366f : 716.1972f, true)), first, m_id);
    };
    auto seenAt = [&](int pose) -> BAPCondition* {
        const auto p = static_cast<SoldierPose>(pose);
        if (onObject)
            return pose ? b.make<BAPConObjectLineOfFire>(dangerHandle, false, p)
                        : b.make<BAPConObjectLineOfFire>(dangerHandle, false);
        return pose ? b.make<BAPConLineOfFire>(D, false, p) : b.make<BAPConLineOfFire>(D, false);
    };
    auto hold = [&](SoldierPose pose) { return b.make<BAPASoldierPose>(pose, b.make<BAPConTrue>(), m_id); };

    BAPStatement* body = nullptr;
    if (cover) {
        // The hiding point: beyond the edge of the portal facing the danger.
        sarn::Pos2 target(m_coverPosition[k].x, m_coverPosition[k].z);
        bool found = false;
        const unsigned portals = BBPFireInfantery::portalCount(cover);
        IAIPathfinding* paths = IAIPathfinding::instance;
        AIObjectCover* plugIn = BBPFireInfantery::coverOf(cover);
        if (portals > 0 && paths) {
            const sarn::Mat4 m = cover->getTransformation();
            const sarn::Vec3 rel = D - m.getRow(3);
            // Portal centres and normals are in the cover's own frame. Projecting on its three
            // axes brings the danger there once, instead of moving each portal into the world.
            const sarn::Vec3 local(sarn::dot(rel, m.getRow(0)), sarn::dot(rel, m.getRow(1)), sarn::dot(rel, m.getRow(2)));
            float best = -3.4028235e38f;
            unsigned chosen = 0;
            for (unsigned i = 0; i < portals; ++i) {
                sarn::Vec3 v = local - plugIn->getPortalCenter(i);
                v.normalize();
                // The cosine between the portal's normal and the way to the danger: 1 when it
                // faces the danger squarely, 0 when it stands side-on. As best starts at the
                // lowest float, the least averted portal is chosen even if all face away.
                const float s = sarn::dot(v, plugIn->getPortalNormal(i));
                if (s > best) {
                    best = s;
                    chosen = i;
                }
            }
            const sarn::Vec3 w = m.transformPoint(plugIn->getPortalCenter(chosen));
            const sarn::Vec3 n = m.rotateVector(plugIn->getPortalNormal(chosen));
            sarn::Pos2 v;
            // Looks for a valid point between the portal's centre and a place 2 behind it, against
            // the normal.
            if (paths->traceValidPoint(vehicle, sarn::Pos2(w.x, w.z), sarn::Pos2(w.x - 2.0f * n.x, w.z - 2.0f * n.z),
                                       v)) {
                const sarn::Vec3 side(n.z, 0.0f, -n.x);
                // The sign tells towards which end of the portal the danger lies. With a normal of
                // (0, 0, 1), side is (1, 0, 0), so a danger towards +x takes the R extent.
                const float e = sarn::dot(side, D - w) > 0.0f ? plugIn->getPortalXZExtentR(chosen)
                                                               : plugIn->getPortalXZExtentL(chosen);
                // Twice the extent along the portal: an extent of 1.5 gives a point 3 from the
                // centre.
                const sarn::Vec3 h = w + e * sarn::Vec3(2.0f * n.z, 0.0f, -2.0f * n.x);
                // Set first, so that v is the target if the trace leaves it unchanged.
                target = v;
                paths->trace(vehicle, v, sarn::Pos2(h.x, h.z), &target);
                found = true;
            }
        }
        // Reached when the cover has no portals or the portal trace failed.
        if (!found && paths && IAIEnvironment::instance) {
            sarn::Pos3 spot;
            sarn::Vec3 local;
            IAIEnvironment::instance->pickRandomSensePosition(spot, local, sarn::Pos3(), cover->getAIObject());
            paths->trace(vehicle, target, sarn::Pos2(spot.x, spot.z), &target);
        }
        const float r = arrivalRadius(maxSpeed);
        auto* arrived = b.conditions<BAPConOr>(
            {b.make<BAPConFalse>(),
             b.conditions<BAPConAnd>({b.make<BAPConEndOfPath>(), b.make<BAPConPosition>(target, r)})});
        // The pose has a constantly false end condition, so it is the move that finishes the run.
        BAPStatement* run = b.group<BAPCombinerParallel>(
            {b.make<BAPASoldierPose>(SPStanding, SPLying, 5, SPCrouching, 0.0f, b.make<BAPConTrue>(),
                                     b.make<BAPConFalse>(), m_id),
             b.make<BAPAMoveToFinding>(bot, sarn::Pos3(target.x, 0.0f, target.y), maxSpeed, maxSpeed, arrived, drive,
                                       m_id, false, 0.0f)},
            false);
        // In the line of fire at poses 1 and 2 the soldier lies down, at pose 1 alone he crouches,
        // and otherwise he stands.
        BAPStatement* poses = b.iff(seenAt(1), b.iff(seenAt(2), hold(SPLying), hold(SPCrouching), false),
                                    hold(SPStanding), false);
        BAPALook* watch = lookAtDanger(0.01f, 0.01f);
        // The move ends at its point with the drive still held, and neither
        // pose nor watch writes one: released here, the soldier stops at its
        // cover instead of running on along its last heading.
        body = b.group<BAPCombinerSerial>(
            {faceDanger(), b.make<BAPAResetControls>(true, false, true, m_id), run,
             b.make<BAPAResetControls>(true, false, false, m_id), b.group<BAPCombinerParallel>({poses}, false),
             watch ? b.make<BAPFlowCWhile>(b.negate(seenAt(0)), watch, m_id) : nullptr});
    } else {
        const sarn::Pos3 low = lowPoint(P, D, vehicle);
        BAPALook* watch = lookAtDanger(0.01f, 0.01f);
        // He lies down before he moves and again on arrival, within 4 of the point. The last loop
        // tests a constant true, so unlike the watch at a cover it does not end on a line of fire.
        body = b.group<BAPCombinerSerial>(
            {faceDanger(), hold(SPLying),
             b.make<BAPAMoveToFinding>(bot, low, maxSpeed, maxSpeed, b.make<BAPConPosition>(low, 4.0f), drive, m_id,
                                       false, 0.0f),
             b.make<BAPAResetControls>(true, false, false, m_id), hold(SPLying),
             watch ? b.make<BAPFlowCWhile>(b.make<BAPConTrue>(), watch, m_id) : nullptr});
    }
    return wrapUp(b, body, k, D);
}

} // namespace kelv::vh::ai
