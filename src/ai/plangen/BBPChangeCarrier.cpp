/*
 * Builds one tree for both ways of boarding: a BAPIWChange root around a parallel group that names
 * the change target and, beside it, presses a key or waits. The two createPlan methods differ only
 * in the teleport flag they pass to changePlan, which reads the target and select flag that init
 * stored for the bot, so init has to come first. A plan already running for the same target is
 * handed back. Otherwise the old plan is discarded before the new one is built, so a failure after
 * that returns null with nothing to fall back on.
 */
#include "ai/plangen/BBPChangeCarrier.h"

#include <algorithm>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIMain.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

using namespace planframe;

template <class Family>
BotScript* ChangeTargets<Family>::changePlan(Bot* bot, bool teleport)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    const int i = this->slot(bot);
    const bool initiated = this->isInitiated(bot);
    // init marks a bot only after its slot proved non-negative, so i is a valid index for an
    // initiated bot; for the others it may be negative and must not be used.
    const unsigned target = initiated ? m_targets[static_cast<std::size_t>(i)] : 0u;
    if (initiated) {
        BAPStatement* root = rootOf(*owner);
        // The order of the tests matters: the id and the info type are proved before the casts
        // that rely on them.
        if (root && root->m_planId == this->m_id && root->getId() == BAPSTInfoWrapper &&
            static_cast<BAPInfoWrapper*>(root)->getInfoType() == BAPInfoWrapper::ITChange &&
            static_cast<BAPIWChange*>(root)->m_target == target)
            return owner->getPlan();
    }
    if (!initiated)
        return notInitiated(*owner, true);
    Information* self = resolveInformation(bot->getCurrentEquipment());
    discardPlan(*owner);
    clearPlanState(*owner);
    if (self == nullptr)
        return nullptr;
    const bool select = m_select[static_cast<std::size_t>(i)] != 0;
    if (teleport)
        owner->setChangeTarget(target);

    Builder b{this->m_id};
    BAPStatement* second = nullptr;
    // The select flag goes before teleport: with both set the bot presses the seat's key and
    // neither waits nor registers.
    if (select) {
        // The seat's key: without the target's unit template there is none to press.
        Information* record = resolveInformation(target);
        auto* unit = record ? aiPlugIn<AIObjectUnit>(record->getAIObject(), 3) : nullptr;
        if (unit == nullptr || unit->getTemplate() == nullptr)
            return nullptr;
        const AITemplateUnit* seat = unit->getTemplate();
        const int key = seat->m_selectKey;
        const std::uint64_t mask = channelBit(key);
        // A key that names no channel is never pressed: no plan, told once per seat template.
        if (mask == 0) {
            if (std::find(m_warned.begin(), m_warned.end(), seat) == m_warned.end()) {
                m_warned.push_back(seat);
                sarn::Debug(sarn::c_DTWarning)
                    << "setInput out of range: " << key << ". Max is: " << static_cast<int>(sarn::io::PINone);
            }
            return nullptr;
        }
        second = b.make<BAPATrigger>(static_cast<sarn::io::PlayerInputMap>(key), b.make<BAPConTrue>(),
                                     b.make<BAPConFalse>(), mask, this->m_id);
    } else if (teleport) {
        // Reached only when a plan is built, not when one is reused, and a missing notice receiver
        // does not stop the plan.
        if (core::IAIMain* main = core::IAIMain::instance)
            if (core::IBotNotices* sai = main->getBotNotices(bot->getSide()))
                sai->registerTeleporter(static_cast<int>(bot->getBotId()));
        second = b.make<BAPFlowCWait>(b.make<BAPConTime>(BBPChangeThroughTeleport::c_wait, false, false), this->m_id);
    } else {
        second = b.make<BAPATrigger>(sarn::io::PIUse, b.make<BAPConTrue>(), b.make<BAPConFalse>(),
                                     channelBit(sarn::io::PIUse), this->m_id);
    }
    BAPStatement* body = b.group<BAPCombinerParallel>({b.make<BAPICChangeVehicle>(target), second});
    BAPStatement* root = body ? b.make<BAPIWChange>(target, body, this->m_id) : nullptr;
    if (root == nullptr || b.failed) {
        // The root owns the body once it exists, so just the outermost node is deleted.
        delete (root ? root : body);
        return nullptr;
    }
    return handOver(root, this);
}

// The body of changePlan is visible in this source file alone, so another family needs its own
// instantiation here or it will not link.
template class ChangeTargets<BBPChangeLandingCraft>;
template class ChangeTargets<BBPChangeTeleport>;

BBPChangeOntoLandingCraft::BBPChangeOntoLandingCraft(int id) { m_id = id; }

BotScript* BBPChangeOntoLandingCraft::createPlan(Bot* bot) { return changePlan(bot, false); }

BBPChangeThroughTeleport::BBPChangeThroughTeleport(int id) { m_id = id; }

BotScript* BBPChangeThroughTeleport::createPlan(Bot* bot) { return changePlan(bot, true); }

} // namespace kelv::vh::ai
