/*
 * Supplies the vehicle plans with their entry check, template lookups and the optional look beside
 * a move. The lookups answer null or 0 when a link in the chain is missing, so callers test the
 * result and not each step. Failed parts are noted in the shared Builder, which decides at the end
 * whether the tree is used.
 */
#include "ai/plangen/PlanVehicle.h"

#include "ai/bot/BotMain.h"
#include "ai/core/PlanGenerator.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPLook.h"
#include "ai/plangen/PlanBuilder.h"

namespace kelv::vh::ai::planframe {

// A null return covers two cases: a bot of another make is left untouched, while one the generator
// is not initiated for loses its plan and plan variables.
BotMain* initiatedOwner(PlanGenerator& generator, Bot* bot, BotScript*& answer)
{
    answer = nullptr;
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!generator.isInitiated(bot)) {
        answer = notInitiated(*owner, true);
        return nullptr;
    }
    return owner;
}

const AITemplateMobile* mobileTemplateOf(Information* record)
{
    auto* mobile = record ? aiPlugIn<AIObjectMobile>(record->getAIObject(), 2) : nullptr;
    return mobile ? mobile->getTemplate() : nullptr;
}

const AITemplateControlInfo* controlTemplateOf(Information* record)
{
    auto* control = record ? aiPlugIn<AIObjectControlInfo>(record->getAIObject(), 5) : nullptr;
    return control ? control->getTemplate() : nullptr;
}

float radiusOf(Information* record)
{
    auto* physical = plugInOf<IPIPhysical>(record, IPKPhysical);
    return physical ? physical->getRadius() : 0.0f;
}

std::uint64_t lookControlsOf(const AITemplateControlInfo& t)
{
    return channelBit(t.m_lookVerticalControl) | channelBit(t.m_lookHorizontalControl);
}

bool separateLook(const AITemplateControlInfo& t) { return t.m_lookHorizontalControl != t.m_driveTurnControl; }

BAPStatement* lookAhead(Builder& b, Bot* bot, const AITemplateControlInfo& controls)
{
    auto* never = b.make<BAPConFalse>();
    auto* look = never ? b.make<BAPALookAhead>(bot, 0.08726646f, never, lookControlsOf(controls), b.id) : nullptr;
    // The look takes the condition over only when it is made; until then it has to be freed here.
    if (look == nullptr)
        delete never;
    return look;
}

BAPStatement* withLookAhead(Builder& b, Bot* bot, BAPStatement* move, const AITemplateControlInfo& controls)
{
    // With a shared channel a separate look would work against the steering, so the move stays
    // alone. If the look cannot be made, the group still holds the move, but the builder's failed
    // flag makes wrapped drop the tree.
    if (move == nullptr || !separateLook(controls))
        return move;
    BAPStatement* look = lookAhead(b, bot, controls);
    return b.group<BAPCombinerParallel>({move, look}, false);
}

} // namespace kelv::vh::ai::planframe
