#pragma once
// The strategies, prerequisites and conditions the sides' commanders choose
// by: a condition compares the commander's state values (48 per side) with a
// constant, with each other or tests an area's status and answers a signed
// score; a prerequisite sums its weighted conditions under their strengths;
// a strategy scales its prerequisite and keeps the modifiers it applies.
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/strategy/Strategy.h"
#include "ai/strategy/TemperatureTree.h"

namespace kelv::vh::ai {

// What every condition kind keeps, and the comparison of two values against the target.
class ConditionBase : public StrategyCondition {
public:
    ConditionBase(std::string name, float targetValue, Compare compare, ConditionSide side, CompareType compareType,
                  Conditional conditional);

    const std::string& getName() const override { return m_name; }
    void setConditionStrength(ConditionStrength strength) override { m_strength = strength; }
    ConditionStrength getConditionStrength() const override { return m_strength; }
    void setIsAbortCondition(bool abort) override { m_abort = abort; }
    bool isAbortCondition() const override { return m_abort; }
    bool getIsAbortCondition() const { return m_abort; }
    void setTargetValue(float value) override { m_target = value; }
    float getTargetValue() const override { return m_target; }

    virtual ConditionType getType() const { return BaseCondition; }
    // The score for the side, friendly values first; each array has 48 entries.
    virtual float compare(const float* friendly, const float* enemy, int side) const = 0;

    float internalCompare(float a, float b) const;
    float internalCompareCrisp(float a, float b) const;
    float internalCompareFuzzy(float a, float b) const;

protected:
    // The state value of a conditional, 0 for one past the table.
    static float valueOf(const float* values, Conditional conditional);

    bool m_abort = false;
    float m_target;
    Compare m_compare;
    CompareType m_compareType;
    ConditionSide m_side;
    Conditional m_conditional;
    ConditionStrength m_strength = Required;
    std::string m_name;
};

class SCConstant final : public ConditionBase {
public:
    SCConstant(std::string name, CompareType type, Compare compare, ConditionSide side, Conditional conditional,
               float constant, float targetValue);
    ConditionType getType() const override { return Constant; }
    float compare(const float* friendly, const float* enemy, int side) const override;

private:
    float m_constant;
};

class SCHomogeneous final : public ConditionBase {
public:
    SCHomogeneous(std::string name, CompareType type, Compare compare, Conditional conditional, float targetValue);
    ConditionType getType() const override { return Homogeneous; }
    float compare(const float* friendly, const float* enemy, int side) const override;
};

class SCHeterogeneous final : public ConditionBase {
public:
    SCHeterogeneous(std::string name, CompareType type, Compare compare, ConditionSide side, Conditional conditional,
                    Conditional second, float targetValue);
    ConditionType getType() const override { return Heterogeneous; }
    float compare(const float* friendly, const float* enemy, int side) const override;

private:
    Conditional m_second;
};

// +1 when the named area has the status for the side, else -1.
class SCAreaCondition final : public SCArea {
public:
    using Status = StatusMapEnums::Status;

    SCAreaCondition(std::string name, std::string areaName, int areaId, Status status);

    const std::string& getName() const override { return m_base.getName(); }
    void setConditionStrength(ConditionStrength strength) override { m_base.setConditionStrength(strength); }
    ConditionStrength getConditionStrength() const override { return m_base.getConditionStrength(); }
    void setIsAbortCondition(bool abort) override { m_base.setIsAbortCondition(abort); }
    bool isAbortCondition() const override { return m_base.isAbortCondition(); }
    void setTargetValue(float value) override { m_base.setTargetValue(value); }
    float getTargetValue() const override { return m_base.getTargetValue(); }
    void updateArea() override;

    int getAreaId() const { return m_areaId; }
    float compare(const float* friendly, const float* enemy, int side) const;

private:
    // The fields every condition keeps; its comparison plays no part here.
    class Fields final : public ConditionBase {
    public:
        using ConditionBase::ConditionBase;
        float compare(const float*, const float*, int) const override { return 0.0f; }
    };
    Fields m_base;
    std::string m_areaName;
    int m_areaId;
    Status m_status;
};

class BasicPrerequisite final : public StrategyPrerequisite {
public:
    explicit BasicPrerequisite(std::string name) : m_name(std::move(name)) {}

    const std::string& getName() const override { return m_name; }
    void addCondition(StrategyCondition* condition, float weight) override;
    // Null when there is none; the weight is dropped.
    StrategyCondition* popFirstCondition();
    // The weighted sum under each condition's strength; a Required one below
    // 0 (or a RequiredNegative one above 0) makes it 0.
    float evaluate(const float* friendly, const float* enemy, bool includeAbortConditions, int side) const;

private:
    std::list<std::pair<StrategyCondition*, float>> m_conditions;
    std::string m_name;
};

class BasicStrategy final : public Strategy {
public:
    static constexpr int c_objectTypes = AIStrategicObjectEnums::NumberOfObjectTypes;
    static constexpr int c_statuses = StatusMapEnums::Unknown;

    explicit BasicStrategy(std::string name);

    const std::string& getName() const override { return m_name; }
    void setAggression(float aggression) override { m_aggression = aggression; }
    float getAggression() const override { return m_aggression; }
    void setTimeLimit(float seconds) override { m_timeLimit = seconds; }
    float getTimeLimit() const override { return m_timeLimit; }
    void setPrerequisiteWeight(float weight) override { m_prerequisiteWeight = weight; }
    float getPrerequisiteWeight() const override { return m_prerequisiteWeight; }
    void setNumberOfAttacks(unsigned count) override { m_attacks = count; }
    unsigned getNumberOfAttacks() const override { return m_attacks; }
    void setNumberOfDefences(unsigned count) override { m_defences = count; }
    unsigned getNumberOfDefences() const override { return m_defences; }
    void setNumberOfAttackConsiderations(unsigned count) { m_attackConsiderations = count; }
    unsigned getNumberOfAttackConsiderations() const { return m_attackConsiderations; }
    void setNumberOfDefenceConsiderations(unsigned count) { m_defenceConsiderations = count; }
    unsigned getNumberOfDefenceConsiderations() const { return m_defenceConsiderations; }
    void setAbortLevel(float level) { m_abortLevel = level; }
    float getAbortLevel() const { return m_abortLevel; }

    TemperatureTreeModifiers* getTemperatureTreeModifiers() const override { return m_treeModifiers.get(); }
    void setTreeModifier(TemperatureTreeNode node, float modifier) override;
    float getTreeModifier(TemperatureTreeNode node) const override;
    void setTreeModifierCombatStrength(TemperatureTreeNode node, CombatStrengthType type, float modifier) override;
    float getTreeModifierCombatStrength(TemperatureTreeNode node, CombatStrengthType type) const override;

    void setStrategicObjectsModifier(ObjectType type, float modifier) override;
    void setStrategicObjectsModifier(ObjectType type, float modifier, Status status) override;
    float getStrategicObjectsModifier(ObjectType type, Status status) const override;
    // The mean over the three statuses.
    float getStrategicObjectsModifier(ObjectType type) const;
    // The 27 modifiers of a status; null for a status past the table.
    const float* getStrategicObjectsModifiers(Status status) const;
    void clearAllStrategicObjectsModifiers() override;

    bool addRequiredPrecedingStrategy(Strategy* strategy) override;
    bool addProhibitedPrecedingStrategy(Strategy* strategy) override;
    void setPrerequisite(StrategyPrerequisite* prerequisite) override { m_prerequisite = prerequisite; }
    void setAbortCondition(StrategyPrerequisite* condition) { m_abortCondition = condition; }
    // Whole numbers: the modifier is truncated; entries grown over start at 1.
    void setSpecificStrategicObjectModifier(int objectNumber, float modifier) override;
    float getSpecificStrategicObjectModifier(int objectNumber) const override;

    // 0 when the current strategy is not among the required ones or is a
    // prohibited one, or without a prerequisite; abort conditions count only
    // while this strategy runs.
    float calculatePrerequisite(const float* friendly, const float* enemy, const Strategy* current,
                                int side) const override;
    float calculateAbortCondition(const float* friendly, const float* enemy, const Strategy* current, int side) const;

private:
    std::unique_ptr<TemperatureTreeModifiers> m_treeModifiers;
    float m_aggression = 0.5f;
    unsigned m_attacks = 0;
    unsigned m_defences = 0;
    unsigned m_attackConsiderations = 0;
    unsigned m_defenceConsiderations = 0;
    float m_abortLevel = 0.0f;
    float m_prerequisiteWeight = 1.0f;
    float m_timeLimit = 1.0e9f;
    StrategyPrerequisite* m_prerequisite = nullptr;
    StrategyPrerequisite* m_abortCondition = nullptr;
    std::set<const Strategy*> m_required;
    std::set<const Strategy*> m_prohibited;
    float m_objectModifiers[c_statuses][c_objectTypes];
    std::vector<int> m_specificModifiers;
    std::string m_name;
};

// Makes the objects above for the strategy manager.
class StrategyMaker final : public IStrategyMaker {
public:
    std::unique_ptr<Strategy> makeStrategy(const std::string& name) override;
    std::unique_ptr<StrategyPrerequisite> makePrerequisite(const std::string& name) override;
    std::unique_ptr<StrategyCondition> makeConstantCondition(const std::string& name, CompareType type,
                                                             Compare compare, ConditionSide side,
                                                             Conditional quantity, float value, float target) override;
    std::unique_ptr<StrategyCondition> makeHomogeneousCondition(const std::string& name, CompareType type,
                                                                Compare compare, Conditional quantity,
                                                                float target) override;
    std::unique_ptr<StrategyCondition> makeHeterogeneousCondition(const std::string& name, CompareType type,
                                                                  Compare compare, ConditionSide side,
                                                                  Conditional first, Conditional second,
                                                                  float target) override;
    std::unique_ptr<SCArea> makeAreaCondition(const std::string& name, const std::string& areaName, int areaNumber,
                                              Status status) override;

    // The run's maker.
    static StrategyMaker& process();
};

// The score of any condition the maker made, 0 for another.
float compareCondition(const StrategyCondition* condition, const float* friendly, const float* enemy, int side);

} // namespace kelv::vh::ai
