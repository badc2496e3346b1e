/*
 * Builds recording strategies, prerequisites and conditions through one maker, FakeStrategies,
 * whose unique_ptr results hand ownership to the caller. The links between them, set by
 * addCondition, setPrerequisite and the preceding-strategy calls, are raw pointers that own
 * nothing, so linked objects must outlive any use of them. Conditions share their editable values
 * through a template, which lets the plain and area kinds derive from different interfaces.
 * FakeStrategy holds its modifiers in fixed tables and checks indices with inside: a write outside
 * them is ignored and a read gives a fixed number.
 */
#pragma once
// The strategic AI's strategies, prerequisites and conditions as the
// strategy manager builds and links them: each keeps what it was made with
// and given, and the maker keeps how many it made.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/strategy/Strategy.h"

namespace vhtest {

// What every condition keeps of the editing commands.
template <class Base>
class FakeConditionValues : public Base {
public:
    using Strength = kelv::vh::ai::StrategyConditionEnums::ConditionStrength;
    void setConditionStrength(Strength s) override { strength = s; }
    Strength getConditionStrength() const override { return strength; }
    void setIsAbortCondition(bool on) override { abort = on; }
    bool isAbortCondition() const override { return abort; }
    void setTargetValue(float v) override { target = v; }
    float getTargetValue() const override { return target; }
    Strength strength = kelv::vh::ai::StrategyConditionEnums::Required;
    bool abort = false;
    // Starts at -1; the maker overwrites it for plain conditions, while an area condition keeps it
    // until setTargetValue is called.
    float target = -1.0f;
};

class FakeCondition : public FakeConditionValues<kelv::vh::ai::StrategyCondition> {
public:
    FakeCondition(std::string n, std::string k) : name(std::move(n)), kind(std::move(k)) {}
    const std::string& getName() const override { return name; }
    std::string name;
    // Set by the maker to constant, homogeneous or heterogeneous, so a test can tell which call
    // made the condition.
    std::string kind;
    float value = 0.0f;
};

class FakeAreaCondition : public FakeConditionValues<kelv::vh::ai::SCArea> {
public:
    FakeAreaCondition(std::string n, std::string area, int number) : name(std::move(n)), areaName(std::move(area)), areaNumber(number) {}
    const std::string& getName() const override { return name; }
    void updateArea() override { ++updates; }
    std::string name;
    std::string areaName;
    int areaNumber;
    int updates = 0;
};

class FakePrerequisite : public kelv::vh::ai::StrategyPrerequisite {
public:
    explicit FakePrerequisite(std::string n) : name(std::move(n)) {}
    const std::string& getName() const override { return name; }
    // A null condition is skipped without a sign to the caller; the same condition added twice
    // gives two entries, each with its own weight.
    void addCondition(kelv::vh::ai::StrategyCondition* condition, float weight) override
    {
        if (condition)
            conditions.emplace_back(condition, weight);
    }
    std::string name;
    std::vector<std::pair<kelv::vh::ai::StrategyCondition*, float>> conditions;
};

// Keeps the values as the strategic AI's strategies do, tables bounded.
class FakeStrategy : public kelv::vh::ai::Strategy {
public:
    static constexpr int c_nodes = kelv::vh::ai::TTNNumberOfNodes;
    static constexpr int c_strengths = kelv::vh::ai::CSTNumberOfTypes;
    static constexpr int c_objectTypes = kelv::vh::ai::AIStrategicObjectEnums::NumberOfObjectTypes;
    // Unknown serves as the count here, so a status of Unknown has no column: writes with it are
    // ignored and reads give 0.
    static constexpr int c_statuses = kelv::vh::ai::StatusMapEnums::Unknown;

    explicit FakeStrategy(std::string n) : name(std::move(n))
    {
        // The tables have no initialisers, so the constructor must fill them before a getter reads
        // one: tree here, objects through the clear call below.
        for (auto& node : tree)
            for (float& value : node)
                value = 1.0f;
        clearAllStrategicObjectsModifiers();
    }
    void setAggression(float v) override { aggression = v; }
    float getAggression() const override { return aggression; }
    void setTimeLimit(float v) override { timeLimit = v; }
    float getTimeLimit() const override { return timeLimit; }
    void setPrerequisiteWeight(float v) override { prerequisiteWeight = v; }
    float getPrerequisiteWeight() const override { return prerequisiteWeight; }
    void setNumberOfAttacks(unsigned n) override { attacks = n; }
    unsigned getNumberOfAttacks() const override { return attacks; }
    void setNumberOfDefences(unsigned n) override { defences = n; }
    unsigned getNumberOfDefences() const override { return defences; }
    // Column 0 of a node's row holds its plain modifier; the combat strength modifiers start at
    // column 1, so neither setter touches the other's values.
    void setTreeModifier(kelv::vh::ai::TemperatureTreeNode node, float v) override
    {
        if (inside(node, c_nodes))
            tree[node][0] = v;
    }
    float getTreeModifier(kelv::vh::ai::TemperatureTreeNode node) const override
    {
        return inside(node, c_nodes) ? tree[node][0] : 1.0f;
    }
    void setTreeModifierCombatStrength(kelv::vh::ai::TemperatureTreeNode node, kelv::vh::ai::CombatStrengthType type,
                                       float v) override
    {
        // The upper test is > and not >=, because c_strengths itself is a valid argument here and
        // stands for every type.
        if (!inside(node, c_nodes) || type < 0 || type > c_strengths)
            return;
        // Type 0 writes only column 1 of the row; a type equal to c_strengths matches on each pass
        // and fills columns 1 to c_strengths.
        for (int t = 0; t < c_strengths; ++t)
            if (type == c_strengths || type == t)
                tree[node][1 + t] = v;
    }
    float getTreeModifierCombatStrength(kelv::vh::ai::TemperatureTreeNode node,
                                        kelv::vh::ai::CombatStrengthType type) const override
    {
        // Unlike the setter, the getter takes no all-types value: c_strengths falls outside and
        // reads as 1.
        return inside(node, c_nodes) && inside(type, c_strengths) ? tree[node][1 + type] : 1.0f;
    }
    void setStrategicObjectsModifier(ObjectType type, float v) override
    {
        // Without a status the value goes to every status column, each through the three-argument
        // overload, which does the range checks.
        for (int s = 0; s < c_statuses; ++s)
            setStrategicObjectsModifier(type, v, static_cast<Status>(s));
    }
    void setStrategicObjectsModifier(ObjectType type, float v, Status status) override
    {
        if (inside(type, c_objectTypes) && inside(status, c_statuses))
            objects[type][status] = v;
    }
    float getStrategicObjectsModifier(ObjectType type, Status status) const override
    {
        // An index outside the table reads as 0 here, whereas the tree getters answer 1.
        return inside(type, c_objectTypes) && inside(status, c_statuses) ? objects[type][status] : 0.0f;
    }
    void clearAllStrategicObjectsModifiers() override
    {
        for (auto& type : objects)
            for (float& value : type)
                value = 1.0f;
    }
    const std::string& getName() const override { return name; }
    // True only when the strategy is newly added: null gives false before the set is touched, and
    // a repeat gives false because insert finds it there.
    bool addRequiredPrecedingStrategy(kelv::vh::ai::Strategy* s) override { return s && required.insert(s).second; }
    bool addProhibitedPrecedingStrategy(kelv::vh::ai::Strategy* s) override
    {
        return s && prohibited.insert(s).second;
    }
    void setPrerequisite(kelv::vh::ai::StrategyPrerequisite* p) override { prerequisite = p; }
    void setSpecificStrategicObjectModifier(int number, float modifier) override
    {
        // Calls are appended in order, so setting one number twice keeps both entries instead of
        // replacing the first.
        modifiers.emplace_back(number, modifier);
    }
    static bool inside(int value, int count) { return value >= 0 && value < count; }

    std::string name;
    float aggression = 0.5f;
    float timeLimit = 1.0e9f;
    float prerequisiteWeight = 1.0f;
    unsigned attacks = 0;
    unsigned defences = 0;
    float tree[c_nodes][1 + c_strengths];
    float objects[c_objectTypes][c_statuses];
    std::set<kelv::vh::ai::Strategy*> required;
    std::set<kelv::vh::ai::Strategy*> prohibited;
    kelv::vh::ai::StrategyPrerequisite* prerequisite = nullptr;
    std::vector<std::pair<int, float>> modifiers;
};

class FakeStrategies : public kelv::vh::ai::IStrategyMaker {
public:
    std::unique_ptr<kelv::vh::ai::Strategy> makeStrategy(const std::string& name) override
    {
        // The counter is shared by all the make calls, so one strategy, one prerequisite and one
        // condition leave it at 3.
        ++made;
        return std::make_unique<FakeStrategy>(name);
    }
    std::unique_ptr<kelv::vh::ai::StrategyPrerequisite> makePrerequisite(const std::string& name) override
    {
        ++made;
        return std::make_unique<FakePrerequisite>(name);
    }
    std::unique_ptr<kelv::vh::ai::StrategyCondition> makeConstantCondition(const std::string& name, CompareType,
                                                                           Compare, ConditionSide, Conditional,
                                                                           float value, float target) override
    {
        // The comparison arguments are not kept; of this call's input only name, value and target
        // reach the condition.
        return condition(name, "constant", value, target);
    }
    std::unique_ptr<kelv::vh::ai::StrategyCondition> makeHomogeneousCondition(const std::string& name, CompareType,
                                                                              Compare, Conditional,
                                                                              float target) override
    {
        return condition(name, "homogeneous", 0.0f, target);
    }
    std::unique_ptr<kelv::vh::ai::StrategyCondition> makeHeterogeneousCondition(const std::string& name,
                                                                                CompareType, Compare, ConditionSide,
                                                                                Conditional, Conditional,
                                                                                float target) override
    {
        return condition(name, "heterogeneous", 0.0f, target);
    }
    std::unique_ptr<kelv::vh::ai::SCArea> makeAreaCondition(const std::string& name, const std::string& areaName,
                                                            int areaNumber, Status) override
    {
        ++made;
        return std::make_unique<FakeAreaCondition>(name, areaName, areaNumber);
    }
    int made = 0;

private:
    std::unique_ptr<kelv::vh::ai::StrategyCondition> condition(const std::string& name, const char* kind, float value,
                                                               float target)
    {
        // The three plain condition calls count here and not in their own bodies, so each adds
        // one; counting there too would double it.
        ++made;
        auto c = std::make_unique<FakeCondition>(name, kind);
        c->value = value;
        c->target = target;
        return c;
    }
};

} // namespace vhtest
