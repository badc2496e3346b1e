/*
 * Ends a waiting statement in one of two ways: the break condition, tested first, ends it without
 * touching the bot's attention, while the attention condition resets it.
 */
#include "ai/interpreter/EntrySense.h"

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

bool EntrySense::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntrySense", 61);
    auto* sense = static_cast<BAPASense*>(statement);
    ok = true;
    if (sense->m_breakCondition && sense->m_breakCondition->evaluate(bot)) {
        done = true;
    } else if (!sense->m_attentionCondition || !sense->m_attentionCondition->evaluate(bot)) {
        // Without an attention condition, only the break condition can end the wait.
        done = false;
    } else {
        if (PlanBot* planFace = planBot(bot))
            planFace->setInvAttention(0.0f);
        done = true;
    }
    return true;
}

} // namespace kelv::vh::ai
