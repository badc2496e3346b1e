#pragma once
// The strategies the AI scripts define for the sides' strategic AIs, their
// prerequisites (weighted conditions) and the conditions themselves, as the
// strategy manager builds and links them; the strategic AI completes these
// contracts and makes the objects through its maker.
#include <memory>
#include <string>

#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class StrategyCondition : public StrategyConditionEnums {
public:
    virtual ~StrategyCondition() = default;
    virtual const std::string& getName() const = 0;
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
    virtual ~Strategy() = default;
    virtual const std::string& getName() const = 0;
    // False for null or a strategy already in the set.
    virtual bool addRequiredPrecedingStrategy(Strategy* strategy) = 0;
    virtual bool addProhibitedPrecedingStrategy(Strategy* strategy) = 0;
    // Null leaves it without one.
    virtual void setPrerequisite(StrategyPrerequisite* prerequisite) = 0;
    // By the strategic object's number in the strategic-object manager.
    virtual void setSpecificStrategicObjectModifier(int objectNumber, float modifier) = 0;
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
