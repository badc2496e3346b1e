/*
 * Takes a bot from its old plan tree to a new one and reads the vehicle values a tree is built
 * from. A tree is recognised by the owner id on its root, so the reuse test has to come before
 * clearing or discarding. Handing over a new root only links it to its generator; it does not
 * install the tree on the bot.
 */
#include "ai/plangen/PlanFrame.h"

#include "ai/bot/BotMain.h"
#include "ai/core/PlanGenerator.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPContext.h"

namespace kelv::vh::ai::planframe {

BotMain* botOf(Bot* bot) { return dynamic_cast<BotMain*>(bot); }

BAPStatement* rootOf(BotMain& bot) { return dynamic_cast<BAPStatement*>(bot.getPlan()); }

bool holdsOwnPlan(BotMain& bot, int id)
{
    const BAPStatement* root = rootOf(bot);
    return bot.hasPlan() && root != nullptr && root->m_planId == id;
}

void clearPlanState(BotMain& bot)
{
    if (BotScriptDebugger* debugger = bot.getDebugger())
        debugger->clear();
    if (BAPContext* context = bot.getScriptContext())
        context->clear();
}

void discardPlan(BotMain& bot)
{
    BotScript* plan = bot.getPlan();
    if (plan == nullptr)
        return;
    // Detached before the delete, so the bot holds no pointer to the tree while its destructors
    // run.
    bot.setPlan(nullptr);
    delete plan;
}

BotScript* notInitiated(BotMain& bot, bool dropPlan)
{
    clearPlanState(bot);
    if (dropPlan)
        discardPlan(bot);
    return nullptr;
}

BotScript* handOver(BAPStatement* root, PlanGenerator* generator)
{
    if (root)
        root->m_parent = generator;
    return root;
}

std::uint64_t channelBit(int channel)
{
    // Channel 3 gives 8, while -1 and 55 give 0, which adds nothing when masks are joined. The
    // shifted one is 64 bits wide because channels from 32 up would not fit a 32-bit value.
    return channel >= 0 && channel <= 54 ? std::uint64_t{1} << static_cast<unsigned>(channel) : 0;
}

namespace {

template <class P>
P* ownPlugIn(AIObject* object, int id)
{
    return object ? dynamic_cast<P*>(object->getAIPlugIn(id)) : nullptr;
}

std::uint64_t driveControlsOf(const AITemplateControlInfo& t)
{
    std::uint64_t mask = channelBit(t.m_driveThrottleControl) | channelBit(t.m_driveTurnControl);
    // A template of any other kind fails this cast and keeps just the throttle and turn bits.
    if (const auto* flying = dynamic_cast<const AITemplateControlInfo3d*>(&t))
        mask |= channelBit(flying->m_driveRollControl) | channelBit(flying->m_drivePitchControl);
    return mask;
}

} // namespace

bool readEquipment(Bot* bot, Equipment& out)
{
    Information* record = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    AIObject* object = record ? dynamic_cast<AIObject*>(record->getAIObject()) : nullptr;
    auto* mobile = ownPlugIn<AIObjectMobile>(object, 2);
    auto* control = ownPlugIn<AIObjectControlInfo>(object, 5);
    // Nothing is written to out before this test, so a false answer leaves the caller's values as
    // they were.
    if (mobile == nullptr || mobile->getTemplate() == nullptr || control == nullptr ||
        control->getTemplate() == nullptr)
        return false;
    out.record = record;
    out.position = record->getPosition();
    out.maxSpeed = mobile->getTemplate()->m_maxSpeed;
    auto* moving = plugInOf<IPIMobile>(record, IPKMobile);
    out.speedMagnitude = moving ? moving->getSpeedMagnitude() : 0.0f;
    out.driveControls = driveControlsOf(*control->getTemplate());
    return true;
}

} // namespace kelv::vh::ai::planframe
