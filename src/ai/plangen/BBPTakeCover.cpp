/*
 * Gets bots in vehicles away from a danger. The vehicle plan takes the cover and the danger stored
 * for the bot, traces to a passable point near the cover and drives there while it watches the
 * danger. The aircraft plan uses no cover data: it works out a point to one side from its facing
 * and turn radius, then rolls and flies there. Both first test whether the running plan can stay
 * and drop it before they read the equipment, so a failure after that returns null with the old
 * plan gone.
 */
#include "ai/plangen/BBPTakeCover.h"

#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plangen/PlanBuilder.h"
#include "base/Random.h"

namespace kelv::vh::ai {

using namespace planframe;

BBPTakeCoverVehicle::BBPTakeCoverVehicle(int id) { m_id = id; }

BotScript* BBPTakeCoverVehicle::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    const auto k = static_cast<std::size_t>(slot(bot));
    if (keepsPlan(*owner, k))
        return owner->getPlan();
    discardPlan(*owner);
    clearPlanState(*owner);

    Mover own;
    if (!readMover(bot, own))
        return nullptr;
    // Only the cover's shape is needed, not its cover plug-in.
    Information* cover = resolveInformation(m_coverHandle[k]);
    sarn::Pos3 D;
    if (cover == nullptr || cover->getPlugIn(IPKPhysical) == nullptr || !dangerNow(k, D))
        return nullptr;
    const bool onObject = m_dangerIsObject[k] != 0;
    const unsigned dangerHandle = m_dangerHandle[k];

    // The last free point from the cover position towards a random spot of
    // the cover; the cover position itself when nothing is passable.
    sarn::Pos2 T(m_coverPosition[k].x, m_coverPosition[k].z);
    if (IAIEnvironment::instance && IAIPathfinding::instance) {
        sarn::Pos3 spot;
        sarn::Vec3 direction;
        // The spot is drawn at random, so repeated plans for the same cover can end at different
        // points.
        IAIEnvironment::instance->pickRandomSensePosition(spot, direction, sarn::Pos3(), cover->getAIObject());
        // A copy, because trace writes its result into T while it still needs the start.
        const sarn::Pos2 from = T;
        IAIPathfinding::instance->trace(own.vehicle, from, sarn::Pos2(spot.x, spot.z), &T);
    }

    Builder b{m_id};
    // Both conditions are needed: passing close to the goal while the path still winds on does not
    // end the drive. At a top speed of 10 the goal counts as reached within 5, at 3 within 4.
    BAPStatement* move = b.make<BAPAMoveToFinding>(
        bot, sarn::Pos3(T.x, 0.0f, T.y), own.maxSpeed, own.maxSpeed,
        b.conditions<BAPConAnd>({b.make<BAPConEndOfPath>(), b.make<BAPConPosition>(T, arrivalRadius(own.maxSpeed))}),
        own.drive, m_id, false, 0.0f);
    // An object is followed as it moves. For a point the direction is worked out once, from where
    // the vehicle stands now. The tolerance of 0.314 is about 18 degrees.
    BAPStatement* watch =
        onObject ? static_cast<BAPStatement*>(
                       b.make<BAPALookAtObject>(bot, dangerHandle, 0.314f, b.make<BAPConFalse>(), own.look, m_id))
                 : b.make<BAPALookInDir>(D - own.position, 0.314f, b.make<BAPConFalse>(), own.look, m_id);
    BAPStatement* body = b.group<BAPCombinerSerial>(
        {b.make<BAPAResetControls>(true, false, false, m_id), b.group<BAPCombinerParallel>({move, watch}, false)});
    return wrapUp(b, body, k, D);
}

BBPTakeCoverAircraft::BBPTakeCoverAircraft(int id) { m_id = id; }

void BBPTakeCoverAircraft::init(Bot* bot) { markInitiated(bot); }

BotScript* BBPTakeCoverAircraft::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    // Any break-away it made is kept until it ends.
    if (holdsOwnPlan(*owner, m_id))
        return owner->getPlan();
    discardPlan(*owner);
    clearPlanState(*owner);

    Equipment own;
    if (!readEquipment(bot, own))
        return nullptr;
    auto* mobileObject = aiPlugIn<AIObjectMobile>(own.record->getAIObject(), 2);
    const float turnRadius = mobileObject->getTemplate()->m_turnRadius;
    // The facing is not flattened: a steep climb shortens the side vector.
    const sarn::Vec3 F = own.record->getFaceing();
    // The facing turned a quarter in the ground plane: (0, 0, 1) gives (1, 0), which is towards
    // +x.
    sarn::Vec2 n(F.z, -F.x);
    int side = 0;
    if (sarn::Rand.getUniform() > 0.5f) {
        // The vector and side change together, so the roll and the flight agree on the direction.
        n = sarn::Vec2(-n.x, -n.y);
        side = 1;
    }
    // With a turn radius of 50 a level facing puts the point 100 away at the same height; a climb
    // along (0, 0.8, 0.6) puts it only 60 away.
    const sarn::Pos3 A(own.position.x + 2.0f * turnRadius * n.x, own.position.y,
                       own.position.z + 2.0f * turnRadius * n.y);

    Builder b{m_id};
    // The steps run in order, so the roll comes before the flight. At a top speed of 80 the flight
    // ends within 20 of the point.
    BAPStatement* root = b.group<BAPCombinerSerial>(
        {b.make<BAPAResetControls>(false, true, true, m_id),
         b.make<BAPARoll3d>(bot, side, c_rollTarget, own.maxSpeed, b.make<BAPConFalse>(), own.driveControls, 100.0f,
                            m_id),
         b.make<BAPAMoveTo3d>(bot, A, A, own.maxSpeed, own.maxSpeed, b.make<BAPConPosition>(A, 0.25f * own.maxSpeed),
                              own.driveControls, 100.0f, m_id)});
    if (root == nullptr || b.failed) {
        delete root;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
