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

class FakeCondition : public kelv::vh::ai::StrategyCondition {
public:
    FakeCondition(std::string n, std::string k) : name(std::move(n)), kind(std::move(k)) {}
    const std::string& getName() const override { return name; }
    std::string name;
    std::string kind;
    float value = 0.0f;
    float target = -1.0f;
};

class FakeAreaCondition : public kelv::vh::ai::SCArea {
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
    void addCondition(kelv::vh::ai::StrategyCondition* condition, float weight) override
    {
        if (condition)
            conditions.emplace_back(condition, weight);
    }
    std::string name;
    std::vector<std::pair<kelv::vh::ai::StrategyCondition*, float>> conditions;
};

class FakeStrategy : public kelv::vh::ai::Strategy {
public:
    explicit FakeStrategy(std::string n) : name(std::move(n)) {}
    const std::string& getName() const override { return name; }
    bool addRequiredPrecedingStrategy(kelv::vh::ai::Strategy* s) override { return s && required.insert(s).second; }
    bool addProhibitedPrecedingStrategy(kelv::vh::ai::Strategy* s) override
    {
        return s && prohibited.insert(s).second;
    }
    void setPrerequisite(kelv::vh::ai::StrategyPrerequisite* p) override { prerequisite = p; }
    void setSpecificStrategicObjectModifier(int number, float modifier) override
    {
        modifiers.emplace_back(number, modifier);
    }
    std::string name;
    std::set<kelv::vh::ai::Strategy*> required;
    std::set<kelv::vh::ai::Strategy*> prohibited;
    kelv::vh::ai::StrategyPrerequisite* prerequisite = nullptr;
    std::vector<std::pair<int, float>> modifiers;
};

class FakeStrategies : public kelv::vh::ai::IStrategyMaker {
public:
    std::unique_ptr<kelv::vh::ai::Strategy> makeStrategy(const std::string& name) override
    {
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
        ++made;
        auto c = std::make_unique<FakeCondition>(name, kind);
        c->value = value;
        c->target = target;
        return c;
    }
};

} // namespace vhtest
