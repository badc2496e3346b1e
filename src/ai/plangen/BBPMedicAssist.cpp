/*
 * Builds the script that lets a bot heal one patient. init stores the patient handle and the
 * preferred weapon in the bot's slot and createPlan reads them back, so a bot needs init before it
 * can get a healing plan. createPlan keeps a running plan that already serves the same patient;
 * otherwise it picks a weapon and builds the steps: release the controls, approach, release again,
 * then look and fire in a loop. The finished tree is wrapped in a BAPIWFire whose patient handle
 * the next call compares.
 */
#include "ai/plangen/BBPMedicAssist.h"

#include "ai/bot/BotMain.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "ai/plangen/WeaponChoice.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

// 5 degrees in radians: 5 * pi / 180 = 0.08727.
constexpr float c_lookTolerance = 0.0872664600610733f;

} // namespace

BBPMedicAssist::BBPMedicAssist(int id)
{
    m_id = id;
    m_patient = perBot(c_noHandle);
    m_preferredWeapon = perBot(-1);
}

void BBPMedicAssist::init(unsigned patient, int preferredWeapon, Bot* bot)
{
    markInitiated(bot);
    const int i = slot(bot);
    if (i < 0)
        return;
    m_patient[static_cast<std::size_t>(i)] = patient;
    m_preferredWeapon[static_cast<std::size_t>(i)] = preferredWeapon;
}

BotScript* BBPMedicAssist::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    const auto k = static_cast<std::size_t>(slot(bot));
    const unsigned patient = m_patient[k];
    // Only the patient is compared, so a new preferred weapon takes effect with the next tree, not
    // in the running one.
    if (holdsOwnPlan(*owner, m_id)) {
        auto* wrapper = dynamic_cast<BAPIWFire*>(rootOf(*owner));
        if (wrapper && wrapper->getId() == BAPSTInfoWrapper && wrapper->getInfoType() == BAPInfoWrapper::ITFire &&
            wrapper->m_target == patient)
            return owner->getPlan();
    }
    // The old plan goes before the checks below, so a null returned from here on also means that
    // the former plan is given up.
    clearPlanState(*owner);
    discardPlan(*owner);

    Information* v = resolveInformation(bot->getCurrentEquipment());
    Information* p = resolveInformation(patient);
    auto* armament = plugInOf<IPIArmament>(v, IPKArmament);
    auto* patientPhysical = plugInOf<IPIPhysical>(p, IPKPhysical);
    if (v == nullptr || p == nullptr || v->getPlugIn(IPKUnit) == nullptr || v->getPlugIn(IPKMobile) == nullptr ||
        armament == nullptr || patientPhysical == nullptr)
        return nullptr;
    const float d = (v->getPosition() - p->getPosition()).length();
    const int k2 = choseWeapon(armament->getWeapons(), m_preferredWeapon[k], d, patientPhysical->getStrengthType(),
                               false, true);
    Weapon* w = k2 == -1 ? nullptr : armament->getWeapon(k2);
    const WeaponTemplate* t = w ? w->getWeaponTemplate() : nullptr;
    if (t == nullptr) {
        if (IAIObject* object = v->getAIObject())
            object->update();
        return nullptr;
    }
    BAPContext* context = owner->getScriptContext();
    if (context == nullptr)
        return nullptr;

    Builder b{m_id};
    auto press = [&](int channel) -> BAPStatement* {
        return b.make<BAPATrigger>(static_cast<sarn::io::PlayerInputMap>(channel), b.make<BAPConTrue>(),
                                   b.make<BAPConFalse>(), channelBit(channel), m_id);
    };
    // Not empty, as the magazine condition reads a count of 2.
    auto notEmpty = [&]() -> BAPCondition* {
        // newVariable works outside the builder, so its failure has to be entered in b.failed by
        // hand for the check at the end.
        auto* weapon = context->newVariable<Weapon*>(w);
        auto* two = context->newVariable<int>(2);
        if (weapon == nullptr || two == nullptr) {
            b.failed = true;
            return nullptr;
        }
        return b.negate(b.make<BAPConWeaponMagAmmo>(weapon, two, false));
    };
    // A channel below 0 or from PINone upwards is no input to press; the weapon then gets no
    // activation step.
    const bool activates = t->m_weaponActivate >= 0 && t->m_weaponActivate < sarn::io::PINone;
    BAPStatement* ready = b.make<BAPAResetControls>(true, false, true, m_id);
    if (activates)
        ready = b.group<BAPCombinerParallel>({ready, press(t->m_weaponActivate)});
    auto* body = b.group<BAPCombinerSerial>({ready});
    if (body == nullptr)
        return nullptr;
    bool flag = false;
    // A bot that is its own patient needs no approach and no look, so one loop is enough. With an
    // empty magazine nothing is pressed and the loop goes on testing.
    if (v == p) {
        auto* hurt = b.make<BAPConObjectHealth>(patient, 0.95f);
        BAPCondition* loaded = notEmpty();
        body->addStatement(
            b.make<BAPFlowCWhile>(hurt, b.iff(loaded, press(t->m_weaponFire), nullptr, true), m_id));
    } else {
        // With a maximum range of 5 and a radius of 2 this gives 0.9 * 5 + 2 = 6.5.
        const float r = reach(t->m_maxRange, patientPhysical->getRadius());
        auto* mobileObject = aiPlugIn<AIObjectMobile>(v->getAIObject(), 2);
        auto* controlObject = aiPlugIn<AIObjectControlInfo>(v->getAIObject(), 5);
        const AITemplateMobile* mt = mobileObject ? mobileObject->getTemplate() : nullptr;
        const AITemplateControlInfo* ct = controlObject ? controlObject->getTemplate() : nullptr;
        if (mt == nullptr || ct == nullptr) {
            // No root owns body yet, so it is deleted by hand here.
            delete body;
            return nullptr;
        }
        const float speed = mt->m_maxSpeed;
        const std::uint64_t drive = channelBit(ct->m_driveThrottleControl) | channelBit(ct->m_driveTurnControl);
        const std::uint64_t look = channelBit(ct->m_lookVerticalControl) | channelBit(ct->m_lookHorizontalControl);
        // A patient that no longer exists also ends the approach; otherwise the bot would have no
        // way to arrive.
        auto* arrived = b.conditions<BAPConOr>(
            {b.negate(b.make<BAPConObjectExists>(patient)), b.make<BAPConObjectDistance>(patient, r, false, false)});
        auto* patientUnit = aiPlugIn<AIObjectUnit>(p->getAIObject(), 3);
        const bool direct =
            patientUnit && patientUnit->getTemplate() && patientUnit->getTemplate()->m_useNoPathfindingToGetToObject;
        BAPStatement* move = nullptr;
        if (direct) {
            const sarn::Pos3 at = p->getPosition();
            const sarn::Vec3 forward = p->getTransformation().getRow(2);
            // For range 5 and radius 2 the goal lies 5 + 2 - 1 = 6 behind the patient, against its
            // forward axis. reached starts at the patient's own place, which stays the goal when
            // there is no pathfinding instance.
            const float back = t->m_maxRange + patientPhysical->getRadius() - 1.0f;
            const sarn::Pos2 from(at.x, at.z);
            sarn::Pos2 reached = from;
            if (IAIPathfinding::instance)
                IAIPathfinding::instance->traceValidPoint(
                    mt->m_vehicleNumber, from, sarn::Pos2(at.x - forward.x * back, at.z - forward.z * back), reached);
            move = b.make<BAPAMoveToFinding>(bot, sarn::Pos3(reached.x, 0.0f, reached.y), speed, speed, arrived, drive,
                                             m_id, true, 0.0f);
        } else {
            move = b.make<BAPAMoveToObjectFinding>(bot, patient, r, speed, speed, arrived, drive, m_id, true,
                                                   b.make<BAPConObjectMoved>(patient, 0.5f * r), 0.0f);
        }
        body->addStatement(move);
        // A move ends with its drive controls still held; without this release the bot would run
        // on while healing.
        body->addStatement(b.make<BAPAResetControls>(true, true, true, m_id));
        BAPCondition* loaded = notEmpty();
        // The loop ends when the patient is gone, no longer hurt or out of reach, and the tree
        // holds no second approach.
        auto* near = b.conditions<BAPConAnd>({b.make<BAPConObjectExists>(patient),
                                              b.make<BAPConObjectHealth>(patient, 0.95f),
                                              b.make<BAPConObjectDistance>(patient, r, false, false)});
        // Called twice, because the healing branch and the empty-magazine branch each need a look
        // node of their own.
        auto lookAt = [&] {
            return b.make<BAPALookAtObject>(bot, patient, c_lookTolerance, b.make<BAPConFalse>(), look, m_id);
        };
        BAPStatement* heal = b.group<BAPCombinerParallel>({lookAt(), press(t->m_weaponFire)});
        body->addStatement(b.make<BAPFlowCWhile>(near, b.iff(loaded, heal, lookAt(), true), m_id));
        auto* unit = plugInOf<IPIUnit>(p, IPKUnit);
        auto* unitObject = aiPlugIn<AIObjectUnit>(p->getAIObject(), 3);
        // Set only for a patient that is a unit nobody occupies; it stays false for self-healing.
        flag = unit != nullptr && unitObject != nullptr && !unitObject->isOccupied();
    }
    auto* root = b.make<BAPIWFire>(patient, flag, false, k2, -1, body, m_id);
    // A root that was made owns body and deletes it along; without one, body is still ours to
    // delete.
    if (root == nullptr || b.failed) {
        if (root)
            delete root;
        else
            delete body;
        return nullptr;
    }
    owner->resetAllControls(true, true, true);
    return handOver(root, this);
}

} // namespace kelv::vh::ai
