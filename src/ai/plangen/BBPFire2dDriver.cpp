/*
 * Builds the driver's tree from a scene that begin fills with the gun seat's armament. The line of
 * fire gives a state and the distance gives the inside flag; wrap receives both, and the next call
 * hands the plan back while the root still shows the same pair. State 0 yields an approach, a
 * target too close yields a retreat, and the rest yields a parallel group that keeps aiming and
 * picks between approaching, turning and holding. In that group the aiming wrapper and the
 * conditions communicate through the context variables aimValid and aimVector.
 */
#include "ai/plangen/BBPFire2dDriver.h"

#include "ai/bot/BotMain.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPContext.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPFireInfantery.h"
#include "ai/plangen/VehicleFire.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

// Five degrees in radians: 5 x pi / 180.
constexpr float c_turnAngle = 0.0872665f;

} // namespace

sarn::Vec3 BBPFire2dDriver::escapePoint(const sarn::Pos3& vehicle, const sarn::Pos3& target, int vehicleNumber,
                                        float minRange)
{
    sarn::Vec3 point;
    // With a minRange of 20 the point lies 45 from the target, while the retreat already ends at
    // 21, so the vehicle normally stops before it gets there.
    BBPFireInfantery::calculateAwayPosition(vehicle, target, vehicleNumber, point, 2.0f * minRange + 5.0f);
    return point;
}

BotScript* BBPFire2dDriver::createPlan(Bot* bot)
{
    // The gun is the vehicle's first secondary object; a vehicle without one is unarmed.
    Information* vehicle = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    auto* object = vehicle ? dynamic_cast<AIObject*>(vehicle->getAIObject()) : nullptr;
    int it = 0;
    AIObject* gun = object ? object->getFirstSecondaryObject(it) : nullptr;
    // A gun is found only through a non-null bot, so the side can be read here without another
    // test.
    auto* gunArmament = gun ? plugInOf<IPIArmament>(resolveInformation(gun->getInformation(bot->getSide())),
                                                    IPKArmament)
                            : nullptr;
    vehiclefire::Scene s;
    // The driver chooses among the gun's weapons and selects none.
    BotMain* owner = begin(bot, s, true, gunArmament, false);
    if (owner == nullptr || s.mobileTemplate == nullptr)
        return nullptr;
    const unsigned gunHandle = gun->getInformation(vehicle->getSide());
    const float minRange = s.weaponTemplate->m_minRange;
    const float maxRange = s.weaponTemplate->m_maxRange;
    // The retreat starts below minRange + 0.5 and ends beyond minRange + 1: for 20, it starts
    // under 20.5 and stops past 21. The gap keeps the vehicle from switching back and forth at the
    // edge.
    const bool inside = s.distance < static_cast<double>(minRange + 0.5f);
    const int state = vehiclefire::lineOfFire(s);
    if (BAPIWFire* root = vehiclefire::ownFireRoot(*owner, m_id, s.t);
        root && root->m_spare == state && root->m_flagB == inside)
        return owner->getPlan();

    clearPlanState(*owner);
    discardPlan(*owner);
    const AITemplateMobile& mobile = *s.mobileTemplate;
    const std::uint64_t drive = vehiclefire::driveControls(s);
    const unsigned t = s.t;
    Builder b{m_id};
    BAPStatement* tree = nullptr;
    // Tested before the distance, so a target without a line of fire is approached even when it is
    // inside the minimum range.
    if (state == 0) {
        tree = vehiclefire::approachMove(b, s, true);
    } else if (inside) {
        tree = b.make<BAPAMoveToFinding>(
            bot, escapePoint(s.vehicle->getPosition(), s.target->getPosition(), mobile.m_vehicleNumber, minRange),
            mobile.m_maxSpeed, mobile.m_maxSpeed,
            b.negate(b.make<BAPConObjectDistance>(t, minRange + 1.0f, true, false)), drive, m_id, false, 0.0f);
    } else {
        BAPContext* context = owner->getScriptContext();
        if (context == nullptr)
            return nullptr;
        auto* weaponVariable = context->newVariable<Weapon*>(s.weapon);
        auto* targetVariable = context->newVariable<unsigned int>(t);
        // False until the aiming wrapper has a result, so the conditions below read a defined
        // value from the start.
        auto* aimValid = context->newVariable<bool>(false);
        auto* aimVector = context->newVariable<sarn::Vec3>(sarn::Vec3(0.0f, 1.0f, 0.0f));
        if (weaponVariable == nullptr || targetVariable == nullptr || aimValid == nullptr || aimVector == nullptr)
            return nullptr;
        auto* top = b.make<BAPCombinerParallel>(m_id);
        if (top == nullptr)
            return nullptr;
        top->addStatement(b.make<BAPWrapperAiming>(aimVector, aimValid, gunHandle, t, false));
        // A turnable vehicle is tested for pitch alone, because the yaw is put right further down
        // by turning the whole vehicle. Without that ability a wrong yaw also counts as out of aim
        // and leads to an approach.
        BAPCondition* aimTest = mobile.m_isTurnable
                                    ? static_cast<BAPCondition*>(
                                          b.make<BAPConObjectValidPitchAiming>(t, gunHandle, aimValid, aimVector))
                                    : b.make<BAPConObjectValidAiming>(t, gunHandle, aimValid, aimVector);
        // Reach ends at nine tenths of the maximum: with a maxRange of 100 the vehicle closes in
        // from beyond 90, which leaves the gunner some margin.
        BAPCondition* outOfReach = b.conditions<BAPConOr>(
            {b.negate(b.make<BAPConObjectDistance>(t, 0.9f * maxRange, true, false)), b.negate(aimTest)});
        BAPStatement* approach = vehiclefire::approachMove(b, s, true);
        // Holding lasts while the target is not too close, still has health and the gun seat is
        // occupied; the negated "or" means that neither of its two parts may be true.
        BAPCondition* keepHolding = b.conditions<BAPConAnd>(
            {b.negate(b.make<BAPConObjectDistance>(t, minRange + 0.5f, true, false)),
             b.negate(b.conditions<BAPConOr>(
                 {b.make<BAPConObjectHealth>(t, 0.0f), b.negate(b.make<BAPConObjectOccupied>(gunHandle))}))});
        auto* reset = b.make<BAPAResetControls>(true, true, true, m_id);
        // The loop keeps id 0, not the generator's.
        BAPStatement* hold = keepHolding && reset ? b.make<BAPFlowCWhile>(keepHolding, reset, m_id != 0, 0) : nullptr;
        // When one part is missing no loop takes over the other, so it is freed here; deleting the
        // null one does nothing.
        if (hold == nullptr) {
            b.failed = true;
            delete keepHolding;
            delete reset;
        }
        // The turn uses the driving turn channel alone, so throttle stays out of this statement.
        if (mobile.m_isTurnable)
            hold = b.iff(b.make<BAPConObjectValidYawAiming>(t, gunHandle, aimValid, aimVector), hold,
                         b.make<BAPATurnTowardsObject>(bot, t, c_turnAngle, b.make<BAPConFalse>(),
                                                       channelBit(s.control->m_driveTurnControl), m_id),
                         true);
        BAPStatement* reach = b.iff(outOfReach, approach, hold, true);
        // Too close means doing nothing in this tree; the retreat comes from the next createPlan
        // call, where the changed inside flag defeats the reuse test.
        top->addStatement(b.iff(b.make<BAPConObjectDistance>(t, minRange + 0.5f, true, false), nullptr, reach, true));
        tree = top;
    }
    return vehiclefire::wrap(b, s, m_first, inside, state, tree, this);
}

} // namespace kelv::vh::ai
