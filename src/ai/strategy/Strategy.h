#pragma once
// The strategies the AI scripts define for the sides' strategic AIs, their
// prerequisites (weighted conditions) and the conditions themselves, as the
// strategy manager builds and links them; the strategic AI completes these
// contracts and makes the objects through its maker.
#include <memory>
#include <string>

#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class TemperatureTreeModifiers;

class StrategyCondition : public StrategyConditionEnums {
public:
    virtual ~StrategyCondition() = default;
    virtual const std::string& getName() const = 0;
    // Stored as given, a value past the words included.
    virtual void setConditionStrength(ConditionStrength strength) = 0;
    virtual ConditionStrength getConditionStrength() const = 0;
    virtual void setIsAbortCondition(bool abort) = 0;
    virtual bool isAbortCondition() const = 0;
    virtual void setTargetValue(float value) = 0;
    virtual float getTargetValue() const = 0;
};

// A condition on the status of a strategic area, found by name once the areas exist.
class SCArea : public StrategyCondition {
public:
    // Makes the named area the strategic-object manager's active one and keeps its number, -1 for none.
    virtual void updateArea() = 0;
};

class StrategyPrerequisite {
public:
    virtual ~StrategyPrerequisite() = default;
    virtual const std::string& getName() const = 0;
    // A null condition is ignored.
    virtual void addCondition(StrategyCondition* condition, float weight) = 0;
};

class Strategy {
public:
    using ObjectType = AIStrategicObjectEnums::StrategicObjectType;
    using Status = StatusMapEnums::Status;

    virtual ~Strategy() = default;
    virtual const std::string& getName() const = 0;
    // The share of the side's forces sent to attack; any value is kept.
    virtual void setAggression(float aggression) = 0;
    virtual float getAggression() const = 0;
    // Game seconds after which the side reconsiders its choice.
    virtual void setTimeLimit(float seconds) = 0;
    virtual float getTimeLimit() const = 0;
    virtual void setPrerequisiteWeight(float weight) = 0;
    virtual float getPrerequisiteWeight() const = 0;
    virtual void setNumberOfAttacks(unsigned count) = 0;
    virtual unsigned getNumberOfAttacks() const = 0;
    virtual void setNumberOfDefences(unsigned count) = 0;
    virtual unsigned getNumberOfDefences() const = 0;
    // A node outside the tree changes nothing and reads 1.
    virtual void setTreeModifier(TemperatureTreeNode node, float modifier) = 0;
    virtual float getTreeModifier(TemperatureTreeNode node) const = 0;
    // CSTNumberOfTypes sets every strength type at the node.
    virtual void setTreeModifierCombatStrength(TemperatureTreeNode node, CombatStrengthType type,
                                               float modifier) = 0;
    virtual float getTreeModifierCombatStrength(TemperatureTreeNode node, CombatStrengthType type) const = 0;
    // For every status, or for one; a type or status past the tables changes nothing and reads 0.
    virtual void setStrategicObjectsModifier(ObjectType type, float modifier) = 0;
    virtual void setStrategicObjectsModifier(ObjectType type, float modifier, Status status) = 0;
    virtual float getStrategicObjectsModifier(ObjectType type, Status status) const = 0;
    // Every type and status back to 1.
    virtual void clearAllStrategicObjectsModifiers() = 0;
    // False for null or a strategy already in the set.
    virtual bool addRequiredPrecedingStrategy(Strategy* strategy) = 0;
    virtual bool addProhibitedPrecedingStrategy(Strategy* strategy) = 0;
    // Null leaves it without one.
    virtual void setPrerequisite(StrategyPrerequisite* prerequisite) = 0;
    // By the strategic object's number in the strategic-object manager.
    virtual void setSpecificStrategicObjectModifier(int objectNumber, float modifier) = 0;
    // How well the situation suits the strategy: the commander's heat of it.
    virtual float calculatePrerequisite(const float*, const float*, const Strategy*, int) const { return 0.0f; }
    // Null keeps the status map's defaults.
    virtual TemperatureTreeModifiers* getTemperatureTreeModifiers() const { return nullptr; }
    // The strategy's weight of that very object; 1 for none.
    virtual float getSpecificStrategicObjectModifier(int) const { return 1.0f; }
};

class IStrategyMaker {
public:
    using Compare = StrategyConditionEnums::Compare;
    using CompareType = StrategyConditionEnums::CompareType;
    using ConditionSide = StrategyConditionEnums::ConditionSide;
    using Conditional = StrategyConditionEnums::Conditional;
    using Status = StatusMapEnums::Status;

    virtual ~IStrategyMaker() = default;
    virtual std::unique_ptr<Strategy> makeStrategy(const std::string& name) = 0;
    virtual std::unique_ptr<StrategyPrerequisite> makePrerequisite(const std::string& name) = 0;
    virtual std::unique_ptr<StrategyCondition> makeConstantCondition(const std::string& name, CompareType type,
                                                                     Compare compare, ConditionSide side,
                                                                     Conditional quantity, float value,
                                                                     float target) = 0;
    virtual std::unique_ptr<StrategyCondition> makeHomogeneousCondition(const std::string& name, CompareType type,
                                                                        Compare compare, Conditional quantity,
                                                                        float target) = 0;
    virtual std::unique_ptr<StrategyCondition> makeHeterogeneousCondition(const std::string& name, CompareType type,
                                                                          Compare compare, ConditionSide side,
                                                                          Conditional first, Conditional second,
                                                                          float target) = 0;
    virtual std::unique_ptr<SCArea> makeAreaCondition(const std::string& name, const std::string& areaName,
                                                      int areaNumber, Status status) = 0;
};

} // namespace kelv::vh::ai
