/*
 * Computes where a bot looks and how it holds itself, and writes its input channels. The look
 * actions fail when run as statements; they answer getLookDirection instead and report through ok
 * whether there is a direction. A weapon change works through setPlanInput over several steps
 * until the weapon is ready. Equipment and targets are resolved at each use, since they may be
 * gone by the next step. The pose rule remembers its last decision and when it was made.
 */
#include "ai/plan/BAPLook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/PlanBot.h"
#include "base/Debug.h"
#include "base/Random.h"

namespace kelv::vh::ai {

VH_AI_POOL(BAPALookAhead, 5)
VH_AI_POOL(BAPALookAtObject, 10)
VH_AI_POOL(BAPALookInDir, 10)
VH_AI_POOL(BAPAChangeWeapon, 10)
VH_AI_POOL(BAPAIdle, 10)

float planRandom() { return sarn::Rand.getUniform(); }

void setPlanInput(Bot* bot, int channel, float value)
{
    PlanBot* p = planBot(bot);
    sarn::io::PlayerInput* input = p ? p->getPlayerInput() : nullptr;
    if (!input)
        return;
    // The flag is static, so one warning is logged for the whole run of the program, whichever
    // statement asked. The -1 of a weapon change without a select channel ends up here too.
    if (channel < 0 || channel > 54) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            sarn::Debug(sarn::c_DTWarning) << "1 setInput out of range: " << channel << ". Max is: " << 55;
        }
        return;
    }
    const auto c = static_cast<sarn::io::PlayerInputMap>(channel);
    // Unmapped channels keep their value, and NaN or infinity is written as 0 so that it cannot
    // reach the record.
    if (input->isInputMapped(c))
        input->values[c] = std::isfinite(value) ? value : 0.0f;
}

// ---- look

BAPALook::BAPALook(float lookParameter, BAPCondition* breakCondition, std::uint64_t controls, int planId)
    : BAPAction(planId), m_breakCondition(breakCondition), m_lookParameter(lookParameter)
{
    m_controls = controls;
    if (m_breakCondition)
        m_breakCondition->m_owner = this;
}

BAPALook::~BAPALook() { delete m_breakCondition; }

bool BAPALook::execute(Bot*, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPALook", __LINE__);
    ok = false;
    done = true;
    return false;
}

BAPALookAhead::BAPALookAhead(Bot* bot, float lookParameter, BAPCondition* breakCondition, std::uint64_t controls,
                             int planId)
    : BAPALook(lookParameter, breakCondition, controls, planId), m_equipment(bot ? bot->getCurrentEquipment() : 0)
{
}

sarn::Vec3 BAPALookAhead::getLookDirection(bool& ok)
{
    checkpointPassed("AIBotActionPlan/BAPALookAhead", __LINE__);
    // The id dates from construction, so a bot that changes equipment still looks along the old
    // one; once that is gone, ok is false and the vector is zero.
    Information* equipment = resolveInformation(m_equipment);
    ok = equipment != nullptr;
    return equipment ? equipment->getFaceing() : sarn::Vec3(0.0f, 0.0f, 0.0f);
}

BAPALookAtObject::BAPALookAtObject(Bot* bot, unsigned target, float lookParameter, BAPCondition* breakCondition,
                                   std::uint64_t controls, int planId)
    : BAPALook(lookParameter, breakCondition, controls, planId), m_bot(bot), m_target(target)
{
}

sarn::Vec3 BAPALookAtObject::getLookDirection(bool& ok)
{
    checkpointPassed("AIBotActionPlan/BAPALookAtObject", __LINE__);
    Information* target = resolveInformation(m_target);
    // Taken from the bot at each call, so the direction starts at the equipment it has now.
    Information* own = m_bot ? resolveInformation(m_bot->getCurrentEquipment()) : nullptr;
    ok = target != nullptr;
    if (!target)
        return sarn::Vec3(1.0f, 0.0f, 0.0f);
    return own ? target->getPosition() - own->getPosition() : target->getPosition();
}

BAPALookInDir::BAPALookInDir(const sarn::Vec3& direction, float lookParameter, BAPCondition* breakCondition,
                             std::uint64_t controls, int planId)
    : BAPALook(lookParameter, breakCondition, controls, planId), m_direction(direction)
{
}

sarn::Vec3 BAPALookInDir::getLookDirection(bool& ok)
{
    ok = true;
    return m_direction;
}

// ---- weapon change

BAPAChangeWeapon::BAPAChangeWeapon(Bot* bot, int weaponIndex, int planId)
    : BAPAction(planId), m_bot(bot), m_weaponIndex(weaponIndex)
{
    Information* own = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    if (auto* armament = plugInOf<IPIArmament>(own, IPKArmament))
        m_weapon = armament->getWeapon(weaponIndex);
    // Given back by dropWeapon in the destructor, so the two calls must stay paired.
    holdWeapon(m_weapon);
    const WeaponTemplate* t = m_weapon ? m_weapon->getWeaponTemplate() : nullptr;
    if (t) {
        m_selectChannel = t->m_weaponActivate;
        // The range check keeps the shift inside 64 bits; channel 12 gives the mask 4096.
        if (m_selectChannel >= 0 && m_selectChannel <= 54)
            m_controls = std::uint64_t(1) << m_selectChannel;
    }
}

BAPAChangeWeapon::~BAPAChangeWeapon() { dropWeapon(m_weapon); }

bool BAPAChangeWeapon::execute(Bot* bot, bool& ok, bool& done)
{
    Information* own = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    auto* armament = plugInOf<IPIArmament>(own, IPKArmament);
    if (!own || !armament) {
        ok = false;
        done = true;
        return true;
    }
    if (armament->getActiveWeapon() == m_weaponIndex) {
        // The right weapon is in hand, so select, fire and reload are released. Reload is pressed
        // again only if the weapon is not ready and its first magazine count is 0; that press must
        // come after the release, or the 0 would wipe it.
        setPlanInput(bot, m_selectChannel, 0.0f);
        setPlanInput(bot, sarn::io::PIFire, 0.0f);
        setPlanInput(bot, sarn::io::PIAltFire, 0.0f);
        setPlanInput(bot, sarn::io::PIReload, 0.0f);
        ok = true;
        done = m_weapon && m_weapon->isReadyToFire();
        if (!done && m_weapon) {
            const std::vector<int> mags = m_weapon->getMags();
            if (!mags.empty() && mags.front() == 0)
                setPlanInput(bot, sarn::io::PIReload, 1.0f);
        }
        return true;
    }
    setPlanInput(bot, sarn::io::PIFire, 0.0f);
    setPlanInput(bot, sarn::io::PIAltFire, 0.0f);
    setPlanInput(bot, sarn::io::PIReload, 0.0f);
    // Pressed after the zeros, so it stands even if select shares one of those channels.
    setPlanInput(bot, m_selectChannel, 1.0f);
    ok = true;
    done = false;
    return true;
}

// ---- evaluate and idle

bool BAPAEvaluate::execute(Bot*, bool& ok, bool& done)
{
    if (m_expression)
        m_expression->evaluate();
    ok = true;
    done = true;
    return true;
}

BAPAIdle::BAPAIdle(BAPCondition* condition, std::uint64_t controls, int planId)
    : BAPAction(planId), m_condition(condition)
{
    m_controls = controls;
    if (m_condition)
        m_condition->m_owner = this;
}

bool BAPAIdle::execute(Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPAIdle", __LINE__);
    ok = true;
    // Without a condition the idle is never done.
    done = m_condition && m_condition->evaluate(bot);
    return true;
}

void BAPAIdle::debug(BotScriptDebugger::DebugLevel, std::string& text) { text = "Idling..."; }

// ---- pose rule

BAPAComponentSoldierPose::BAPAComponentSoldierPose(SoldierPose normalPose, SoldierPose incommingFirePose,
                                                   float fireObjectsThreshold, SoldierPose dangerPose,
                                                   float controlThreshold, float timeDuration)
    : m_normalPose(normalPose), m_incommingFirePose(incommingFirePose),
      m_fireObjectsThreshold(fireObjectsThreshold * (1.0f + 5.0f * planRandom())), m_dangerPose(dangerPose),
      m_currentPose(normalPose), m_controlThreshold(std::clamp(controlThreshold, -1.0f, 1.0f)),
      m_timeDuration(timeDuration), m_lastPoseTime(-std::numeric_limits<float>::max())
{
}

SoldierPose BAPAComponentSoldierPose::computeCurrentPose(float fireObjects, float control, float time,
                                                         const sarn::Pos3& position)
{
    // With a duration of 10, a decision made at time 20 stands until 30. The last time starts at
    // the lowest float, so the first call decides.
    if (time - m_lastPoseTime < m_timeDuration)
        return m_currentPose;
    m_lastPoseTime = time;
    SoldierPose pose;
    // The constructor multiplied the threshold by 1 + 5 times a random draw, so a given 2 becomes
    // 7 at a draw of 0.5 and bots react to different amounts of fire. The setter stores its value
    // unscaled.
    if (fireObjects > m_fireObjectsThreshold)
        pose = m_incommingFirePose;
    else
        pose = control >= m_controlThreshold ? m_normalPose : m_dangerPose;
    // Water overrides the threat: at depth 0.5 the bot stands even under fire, and at 0.3 lying
    // becomes crouching. As this is part of the decision, a bot walking into water changes pose
    // only at the next one.
    if (IAIEnvironment* world = IAIEnvironment::instance) {
        const float depth = world->getWaterLevel(position.x, position.z) - world->getHeight(position.x, position.z);
        if (depth > 0.4f)
            pose = SPStanding;
        else if (depth > 0.0f && pose == SPLying)
            pose = SPCrouching;
    }
    m_currentPose = pose;
    return pose;
}

} // namespace kelv::vh::ai
