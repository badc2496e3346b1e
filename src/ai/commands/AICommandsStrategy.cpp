// Commands of the strategies the sides' strategic AIs choose from: the
// strategies with their modifiers, the prerequisites, the conditions and
// the strategic maps' fast threshold.
#include <optional>

#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/commands/AICommandTargets.h"

namespace kelv::vh::ai {

// Two kinds of command are mixed here. Those on strategies go to the manager and mostly take a
// name; those on activeStrategy or activeCondition name nothing and change whatever is active at
// that moment. A script therefore has to make the right strategy active before it sets aggression,
// limits or modifiers, and the right condition before it sets a strength or target value.
// Prerequisites have no target of their own: they are created, chosen and given conditions through
// the manager. The last row, thresholdSpeed, belongs to the console instead.
std::vector<sarn::cmd::CommandRow> strategyRows()
{
    using namespace sarn::cmd;
    using namespace targets;
    using M = StrategyManager;
    using S = Strategy;
    using C = StrategyCondition;
    using Type = StrategicObjectType;
    // The condition creators differ in their arguments, which are easy to mix up.
    // createConstantCondition takes a side, one conditional and a float; createHomogenousCondition
    // takes one conditional and neither side nor number; createHeterogeneousCondition takes a side
    // and two conditionals. The quoted types have to stay in the order of the member's parameters.
    // For the two whole-number properties, a count from 0 up to the largest int comes back as it
    // was written.
    return {
        group("aiStrategy", sarn::fullAccess),
        method<"void", "std::string">("createStrategy", Dynamic, strategies, &M::createStrategy),
        method<"void", "std::string">("setActiveStrategy", Dynamic, strategies, &M::setActiveStrategy),
        method<"std::string">("getActiveStrategyName", Dynamic, strategies, &M::getActiveStrategyName),
        method<"std::string">("listStrategies", Dynamic, strategies, &M::listStrategies),
        property<"float">("aggression", Dynamic, activeStrategy, accessors(&S::getAggression, &S::setAggression)),
        property<"float">("timeLimit", Dynamic, activeStrategy, accessors(&S::getTimeLimit, &S::setTimeLimit)),
        method<"float">("getPrerequisiteWeight", Dynamic, activeStrategy, &S::getPrerequisiteWeight),
        method<"void", "float">("setPrerequisiteWeight", Dynamic, activeStrategy, &S::setPrerequisiteWeight),
        // Kept unsigned, read back as the same whole number.
        property<"int">("numberOfAttacks", Dynamic, activeStrategy,
                        accessors([](S& s) { return static_cast<int>(s.getNumberOfAttacks()); },
                                  [](S& s, int n) { s.setNumberOfAttacks(static_cast<unsigned>(n)); })),
        property<"int">("numberOfDefences", Dynamic, activeStrategy,
                        accessors([](S& s) { return static_cast<int>(s.getNumberOfDefences()); },
                                  [](S& s, int n) { s.setNumberOfDefences(static_cast<unsigned>(n)); })),
        // Declared with a result, which they never give.
        method<"float", "TemperatureTreeNode", "float">(
            "setTreeModifier", Dynamic, activeStrategy,
            [](S& s, TemperatureTreeNode node, float v) {
                // This call is the whole effect of the command; the value set is read back with
                // getTreeModifier for the same node.
                s.setTreeModifier(node, v);
                // The lambda has to return a float because the row is declared with one. The zero
                // is a filler that noResult keeps from being given as an answer, so it says
                // nothing about the modifier. Removing noResult would make the command answer 0
                // after each write.
                return 0.0f;
            },
            noResult),
        method<"float", "TemperatureTreeNode">("getTreeModifier", Dynamic, activeStrategy, &S::getTreeModifier),
        method<"float", "TemperatureTreeNode", "CombatStrengthType", "float">(
            "setTreeModifierCombatStrength", Dynamic, activeStrategy,
            [](S& s, TemperatureTreeNode node, CombatStrengthType type, float v) {
                // The same node can be addressed with a strength type as well, and the type stands
                // between node and value. Reading it back takes the same node and type through
                // getTreeModifierCombatStrength.
                s.setTreeModifierCombatStrength(node, type, v);
                // A filler as in setTreeModifier, needed for the declared float and held back by
                // noResult.
                return 0.0f;
            },
            noResult),
        method<"float", "TemperatureTreeNode", "CombatStrengthType">("getTreeModifierCombatStrength", Dynamic,
                                                                     activeStrategy,
                                                                     &S::getTreeModifierCombatStrength),
        custom<"void", "AIStrategicObject::StrategicObjectType", "float", "StatusMap::Status">(
            "setStrategicObjectsModifier", Dynamic, activeStrategy, 2,
            [](S& s, int count, Type type, float v, AreaStatus status) {
                // The type and value are required, so count is 2 or 3. With 2, status was not
                // given and must not be read, so the overload without it is called; with 3, the
                // value is set for that status.
                if (count == 2)
                    s.setStrategicObjectsModifier(type, v);
                else
                    s.setStrategicObjectsModifier(type, v, status);
            }),
        // Alone, the type answers the mean over the three statuses.
        custom<"float", "AIStrategicObject::StrategicObjectType", "StatusMap::Status">(
            "getStrategicObjectsModifier", Dynamic, activeStrategy, 1,
            [](S& s, int count, Type type, AreaStatus status) {
                // With both arguments, the modifier of that one status is returned unchanged. This
                // has to come before the mean, because status means something only when count is
                // 2.
                if (count == 2)
                    return std::optional<float>(s.getStrategicObjectsModifier(type, status));
                // Each status is asked for separately and weighs the same. With 1.0 for Owned, 0.5
                // for Hostile and 0.0 for Neutral, the sum is 1.5 and the command answers 0.5. A
                // mean like this can match none of the three stored values, so it should not be
                // taken for the modifier of any one status.
                const float sum = s.getStrategicObjectsModifier(type, StatusMapEnums::Owned) +
                                  s.getStrategicObjectsModifier(type, StatusMapEnums::Hostile) +
                                  s.getStrategicObjectsModifier(type, StatusMapEnums::Neutral);
                // Since 3.0 is a double, the division is done in double and rounded to float once,
                // by the cast. A fourth status would need both another term in the sum and a new
                // divisor.
                return std::optional<float>(static_cast<float>(sum / 3.0));
            }),
        method<"void">("clearAllStrategicObjectsModifiers", Dynamic, activeStrategy,
                       &S::clearAllStrategicObjectsModifiers),
        method<"bool", "std::string", "float">("addSpecificObjectModifier", Dynamic, strategies,
                                               &M::addSpecificObjectModifier),
        method<"void">("completeStrategies", Dynamic, strategies, &M::completeStrategies),
        method<"void", "std::string">("setPrerequisite", Dynamic, strategies, &M::setPrerequisite),
        method<"bool", "std::string">("addRequiredPrecedingStrategy", Dynamic, strategies,
                                      &M::addRequiredPrecedingStrategy),
        method<"bool", "std::string">("addProhibitedPrecedingStrategy", Dynamic, strategies,
                                      &M::addProhibitedPrecedingStrategy),
        method<"std::string", "std::string", "int">("forceStrategy", Dynamic, strategies, &M::forceStrategy),
        property<"bool">("enableDebug", Dynamic, strategies, accessors(&M::getEnableDebug, &M::setEnableDebug)),

        method<"void", "std::string">("createPrerequisite", Dynamic, strategies, &M::createPrerequisite),
        method<"void", "std::string">("setActivePrerequisite", Dynamic, strategies, &M::setActivePrerequisite),
        method<"std::string">("getActivePrerequisiteName", Dynamic, strategies, &M::getActivePrerequisiteName),
        method<"std::string">("listPrerequisites", Dynamic, strategies, &M::listPrerequisites),
        method<"void", "std::string", "float">("addCondition", Dynamic, strategies,
                                               [](M& m, const std::string& name, float weight) {
                                                   // A weight left out becomes 1.0 through the defaults
                                                   // at the end of the row, so a name alone calls
                                                   // addCondition(name, 1.0f). The default fills the
                                                   // last argument; the name stays required. The lambda
                                                   // returns nothing, in line with the declared void,
                                                   // so any result of the member would be dropped here.
                                                   m.addCondition(name, weight);
                                               },
                                               defaults(1.0f)),

        method<"bool", "std::string", "StrategyCondition::CompareType", "StrategyCondition::Compare",
               "StrategyCondition::ConditionSide", "StrategyCondition::Conditional", "float">(
            "createConstantCondition", Dynamic, strategies, &M::createConstantCondition),
        method<"bool", "std::string", "StrategyCondition::CompareType", "StrategyCondition::Compare",
               "StrategyCondition::Conditional">("createHomogenousCondition", Dynamic, strategies,
                                                 &M::createHomogenousCondition),
        method<"bool", "std::string", "StrategyCondition::CompareType", "StrategyCondition::Compare",
               "StrategyCondition::ConditionSide", "StrategyCondition::Conditional", "StrategyCondition::Conditional">(
            "createHeterogeneousCondition", Dynamic, strategies, &M::createHeterogeneousCondition),
        method<"bool", "std::string", "std::string", "StatusMap::Status">("createAreaCondition", Dynamic, strategies,
                                                                          &M::createAreaCondition),
        method<"void", "std::string">("setActiveCondition", Dynamic, strategies, &M::setActiveCondition),
        method<"std::string">("getActiveConditionName", Dynamic, strategies, &M::getActiveConditionName),
        method<"std::string">("listConditions", Dynamic, strategies, &M::listConditions),
        method<"void", "StrategyCondition::ConditionStrength">("setConditionStrength", Dynamic, activeCondition,
                                                               &C::setConditionStrength),
        method<"StrategyCondition::ConditionStrength">("getConditionStrength", Dynamic, activeCondition,
                                                       &C::getConditionStrength),
        method<"void", "bool">("setIsAbortCondition", Dynamic, activeCondition, &C::setIsAbortCondition),
        method<"bool">("isAbortCondition", Dynamic, activeCondition, &C::isAbortCondition),
        property<"float">("targetValue", Dynamic, activeCondition, accessors(&C::getTargetValue, &C::setTargetValue)),
        method<"void">("completeConditions", Dynamic, strategies, &M::completeConditions),

        property<"float">("thresholdSpeed", Dynamic, console,
                          accessors(&AIConsole::getFastThreshold, &AIConsole::setFastThreshold)),
    };
}

} // namespace kelv::vh::ai
