/*
 * Presses and releases the input channel that a trigger statement names. Both execute methods
 * first call prepareWeapon, which on the fire channels passes skill, target time and a spread term
 * to the active weapon; if it fails, the statement ends without touching the channel. The
 * conditions are then tried in order, the stop condition first. The pressed state lives in the
 * statement, so the entries keep nothing between steps.
 */
#include "ai/interpreter/EntryTriggers.h"

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAIObject.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPControls.h"

namespace kelv::vh::ai {

namespace {

// An absent condition counts as not holding, so a statement without a stop condition is not ended
// by one.
bool holds(BAPCondition* condition, Bot* bot) { return condition && condition->evaluate(bot); }

// The spread term against air targets: a primary aircraft (or one that is
// also naval) and any other air target.
struct AirTerms {
    float primary;
    float secondary;
};

// False when the active weapon has no weapon object: the trigger fails.
bool prepareWeapon(Bot* bot, int channel, AirTerms terms)
{
    if (channel != sarn::io::PIFire && channel != sarn::io::PIAltFire)
        return true;
    Information* own = resolveInformation(bot->getCurrentEquipment());
    auto* armament = own ? static_cast<IPIArmament*>(own->getPlugIn(IPKArmament)) : nullptr;
    // Having no equipment, no armament plug-in or no active weapon gives -1, and the trigger then
    // goes on without setting a spread.
    const int active = armament ? armament->getActiveWeapon() : -1;
    if (active == -1)
        return true;
    Weapon* weapon = armament->getWeapon(active);
    if (weapon == nullptr)
        return false;
    float term = 0.0f;
    // A bot in an aircraft keeps the term at 0 whatever it fires at. For others a missing target
    // returns early, before setBotSkill is reached.
    if (!own->isOfType(ITAir)) {
        Information* target = resolveInformation(bot->getFiringTarget());
        if (target == nullptr)
            return true;
        if (target->isOfType(ITAir)) {
            IAIObject* object = target->getAIObject();
            // With terms {10, 30} a primary or naval air target gives 10 and another air target
            // 30; a target that is not air leaves 0.
            term = (object && object->isPrimary()) || target->isOfType(ITNaval) ? terms.primary : terms.secondary;
        }
    }
    const float skill = core::IAISettings::instance ? core::IAISettings::instance->getBotSkill() : 0.0f;
    weapon->setBotSkill(skill, bot->getFiringTargetTime(), term);
    return true;
}

} // namespace

bool EntryTrigger::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTrigger", 61);
    auto* trigger = static_cast<BAPATrigger*>(statement);
    const int channel = trigger->m_input;
    if (!prepareWeapon(bot, channel, {10.0f, 30.0f})) {
        ok = false;
        done = true;
        return true;
    }
    ok = true;
    if (holds(trigger->m_stopCondition, bot)) {
        setEntryInput(bot, channel, 0.0f);
        done = true;
    } else if (trigger->m_pressed) {
        // Pressed for exactly the one step before.
        setEntryInput(bot, channel, 0.0f);
        // Cleared so that the statement can press again when it is run another time.
        trigger->m_pressed = false;
        done = true;
    } else if (holds(trigger->m_startCondition, bot)) {
        setEntryInput(bot, channel, 1.0f);
        trigger->m_pressed = true;
        done = false;
    } else {
        setEntryInput(bot, channel, 0.0f);
        done = false;
    }
    return true;
}

bool EntryTriggerContinously::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTriggerContinously", 60);
    auto* trigger = static_cast<BAPATriggerContinously*>(statement);
    const int channel = trigger->m_input;
    if (!prepareWeapon(bot, channel, {1.0f, 3.0f})) {
        ok = false;
        done = true;
        return true;
    }
    ok = true;
    done = false;
    if (holds(trigger->m_stopCondition, bot)) {
        // The channel keeps what it had.
        done = true;
    } else if (holds(trigger->m_pressCondition, bot)) {
        setEntryInput(bot, channel, true);
        trigger->m_pressed = true;
    } else if (trigger->m_releaseCondition && trigger->m_pressed) {
        // Once pressed, and with the press condition no longer holding, the channel gets 1 while
        // the release condition is false and 0 while it is true. Without a release condition it
        // drops to 0 at once.
        setEntryInput(bot, channel, !trigger->m_releaseCondition->evaluate(bot));
    } else {
        setEntryInput(bot, channel, false);
    }
    return true;
}

} // namespace kelv::vh::ai
