// Commands that tune the bot manager's scheduler.
#include "ai/commands/AICommandGroups.h"
#include "ai/core/IBotManager.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;
using M = IBotManagerModifier;

// Reads the static pointer anew on each call and hands it back unchecked, so the result is null
// while no modifier is set. Because the target below is given this function and not the pointer's
// value, a later change of M::instance shows up in the next call.
M* theTuning() { return M::instance; }

// Shared by all the method rows below. It has static lifetime, so a row may go on referring to it
// after botManagerRows has returned.
const Target<M> tuning{"IBotManagerModifier", &theTuning};

} // namespace

// Builds a new table on each call and runs none of the commands. The setters for ticks, priorities
// and the two thresholds take three values at once, while their getters are split into Full,
// Medium and Light. To change one level, a caller therefore has to read the other two and pass all
// three back. The quotients differ more: setSensingQuotient takes two whole numbers, but
// getSensingQuotient answers one double, so what is read cannot be handed straight back to the
// setter.
std::vector<sarn::cmd::CommandRow> botManagerRows()
{
    using namespace sarn::cmd;
    // The group row stands ahead of the rows it heads. In each method row the first quoted type is
    // the result and the rest are the arguments in order, so they have to change together with the
    // member's signature. The rows are copied out of the braced list into the vector, which means
    // a CommandRow must stay copyable.
    return {
        group("AIBotManager", sarn::fullAccess),
        method<"void", "sarn::uint", "sarn::uint", "sarn::uint">("setLodLevelTicks", Dynamic, tuning,
                                                                 &M::setLodLevelTicks),
        method<"void", "sarn::uint", "sarn::uint", "sarn::uint">("setLodLevelPriority", Dynamic, tuning,
                                                                 &M::setLodLevelPriority),
        method<"void", "double", "double", "double">("setPlannedDecisionMakingThreshold", Dynamic, tuning,
                                                     &M::setPlannedDecisionMakingThreshold),
        method<"void", "double", "double", "double">("setUnplannedDecisionMakingThreshold", Dynamic, tuning,
                                                     &M::setUnplannedDecisionMakingThreshold),
        method<"void", "sarn::uint", "sarn::uint">("setDecisionMakingInterleave", Dynamic, tuning,
                                                   &M::setDecisionMakingInterleave),
        method<"void", "sarn::uint", "sarn::uint">("setSensingQuotient", Dynamic, tuning, &M::setSensingQuotient),
        method<"void", "sarn::uint", "sarn::uint", "sarn::uint">("setSystemQuotient", Dynamic, tuning,
                                                                 &M::setSystemQuotient),
        method<"sarn::uint">("getLodLevelFullTicks", Dynamic, tuning, &M::getLodLevelFullTicks),
        method<"sarn::uint">("getLodLevelMediumTicks", Dynamic, tuning, &M::getLodLevelMediumTicks),
        method<"sarn::uint">("getLodLevelLightTicks", Dynamic, tuning, &M::getLodLevelLightTicks),
        method<"sarn::uint">("getLodLevelFullPriority", Dynamic, tuning, &M::getLodLevelFullPriority),
        method<"sarn::uint">("getLodLevelMediumPriority", Dynamic, tuning, &M::getLodLevelMediumPriority),
        method<"sarn::uint">("getLodLevelLightPriority", Dynamic, tuning, &M::getLodLevelLightPriority),
        method<"double">("getPlannedDecisionMakingThresholdFull", Dynamic, tuning,
                         &M::getPlannedDecisionMakingThresholdFull),
        method<"double">("getPlannedDecisionMakingThresholdMedium", Dynamic, tuning,
                         &M::getPlannedDecisionMakingThresholdMedium),
        method<"double">("getPlannedDecisionMakingThresholdLight", Dynamic, tuning,
                         &M::getPlannedDecisionMakingThresholdLight),
        method<"double">("getUnplannedDecisionMakingThresholdFull", Dynamic, tuning,
                         &M::getUnplannedDecisionMakingThresholdFull),
        method<"double">("getUnplannedDecisionMakingThresholdMedium", Dynamic, tuning,
                         &M::getUnplannedDecisionMakingThresholdMedium),
        method<"double">("getUnplannedDecisionMakingThresholdLight", Dynamic, tuning,
                         &M::getUnplannedDecisionMakingThresholdLight),
        method<"sarn::uint">("getPlannedDecisionMakingInterleave", Dynamic, tuning,
                             &M::getPlannedDecisionMakingInterleave),
        method<"sarn::uint">("getUnplannedDecisionMakingInterleave", Dynamic, tuning,
                             &M::getUnplannedDecisionMakingInterleave),
        method<"double">("getSensingQuotient", Dynamic, tuning, &M::getSensingQuotient),
        method<"double">("getMemoryUpdateQuotient", Dynamic, tuning, &M::getMemoryUpdateQuotient),
        method<"double">("getSystemDecisionMakingQuotient", Dynamic, tuning, &M::getSystemDecisionMakingQuotient),
        method<"double">("getSystemPathfindingQuotient", Dynamic, tuning, &M::getSystemPathfindingQuotient),
        method<"double">("getSystemSensingQuotient", Dynamic, tuning, &M::getSystemSensingQuotient),
        method<"void", "bool">("enableBotScriptDebugger", Dynamic, tuning, &M::enableBotScriptDebugger),
    };
}

} // namespace kelv::vh::ai
