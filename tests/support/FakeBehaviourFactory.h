/*
 * Stands in for the behaviours a bot weighs and plans with. The factory hands out behaviours that
 * share its count of living ones; each then answers from public fields that a test can set.
 * Urgency moves in two steps: calculateUrgency sets the current value and updateActiveUrgency
 * copies it to the active one, and quotientChanged compares the two. Calls that matter to order
 * are written to an optional log, which several behaviours can share.
 */
#pragma once
// Makes a recording behaviour for every kind, keeping what its constructor was handed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/behaviour/IBehaviourFactory.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/PlanGenerator.h"

namespace vhtest {

class FakeBehaviour : public kelv::vh::ai::BotBehaviour {
public:
    // A behaviour of that id and group, not made by the factory.
    FakeBehaviour(std::uint8_t id, std::uint8_t group) : FakeBehaviour(kelv::vh::ai::BehaviourKind::Idle, {}, nullptr)
    {
        // The constructor delegated to has left the arguments empty, so id and group are filled in
        // here. The null counter keeps this behaviour out of any factory's count.
        arguments.id = id;
        arguments.group = group;
    }
    // Takes ownership of the generator in the arguments, while the stored copy of the arguments
    // still holds the plain pointer. Two behaviours built from the same non-null generator would
    // both delete it.
    FakeBehaviour(kelv::vh::ai::BehaviourKind k, const kelv::vh::ai::BehaviourArguments& a, int* alive)
        : kind(k), arguments(a), generator(a.generator), m_alive(alive)
    {
        if (m_alive)
            ++*m_alive;
    }
    ~FakeBehaviour() override
    {
        // The counter lives in the factory, so the factory must outlast the behaviours it made.
        if (m_alive)
            --*m_alive;
    }
    std::uint8_t getId() const override { return arguments.id; }
    std::uint8_t getGroup() const override { return arguments.group; }
    float getUrgency(kelv::vh::ai::Bot*) override { return urgency; }
    float getActiveUrgency(kelv::vh::ai::Bot*) override { return activeUrgency; }
    float updateActiveUrgency(kelv::vh::ai::Bot*) override
    {
        record("commit");
        activeUrgency = urgency;
        return activeUrgency;
    }
    bool hasChangedTarget(kelv::vh::ai::Bot*) override { return targetChanged; }
    // Tells whether urgency has left the band around its active value. With 2 active and 3 now,
    // the quotient is 1.5, which is a change for a band of 0.5 to 1.2. An active value of 0 cannot
    // be divided by: a non-zero urgency then counts as twice the upper bound, and 0 against 0
    // counts as 1, no change.
    bool quotientChanged(kelv::vh::ai::Bot*, float low, float high) override
    {
        // Not a number is never inside the band.
        const float q = activeUrgency != 0.0f ? urgency / activeUrgency : (urgency != 0.0f ? high * 2 : 1.0f);
        return !(q >= low && q <= high);
    }
    void reset(kelv::vh::ai::Bot*) override { record("reset"); }
    void calculateUrgency(kelv::vh::ai::Bot*, bool recalculate, float weight) override
    {
        // The text is made only for a log: benchmarks count allocations.
        if (log)
            record((recalculate ? "calculate " : "refresh ") + std::to_string(weight));
        // Works from the base, not the last result, so repeated calls do not compound: base 4 at
        // weight 0.5 gives 2 every time. A refresh keeps the old urgency.
        if (recalculate)
            urgency = baseUrgency * weight;
    }
    kelv::vh::ai::BotScript* generatePlan(kelv::vh::ai::Bot*) override
    {
        record("plan");
        return makePlan ? makePlan() : nullptr;
    }
    bool isParallel() override { return false; }
    bool isAplicable(kelv::vh::ai::Information*) override { return applicable; }
    // An empty vector's data() may be non-null, so the empty case is turned into null by hand.
    // Resizing factors can make an earlier pointer stale.
    const float* getFactors() const override { return factors.empty() ? nullptr : factors.data(); }
    const kelv::vh::ai::UrgeCurve* getCurve() const override { return arguments.curve; }
    kelv::vh::ai::PlanGenerator* getPlanGenerator() override { return generator.get(); }

    void record(const std::string& what)
    {
        if (log)
            log->push_back(std::to_string(arguments.id) + " " + what);
    }

    float urgency = 0.0f;
    float activeUrgency = 0.0f;
    float baseUrgency = 0.0f; // what calculateUrgency gives at weight 1
    bool targetChanged = false;
    bool applicable = true;
    std::vector<float> factors;
    std::function<kelv::vh::ai::BotScript*()> makePlan;
    std::vector<std::string>* log = nullptr; // "<id> <what>" per call

    kelv::vh::ai::BehaviourKind kind;
    kelv::vh::ai::BehaviourArguments arguments;
    std::unique_ptr<kelv::vh::ai::PlanGenerator> generator; // a behaviour owns its generator

private:
    int* m_alive;
};

class FakeBehaviourFactory : public kelv::vh::ai::IBehaviourFactory {
public:
    kelv::vh::ai::BotBehaviour* make(kelv::vh::ai::BehaviourKind kind,
                                     const kelv::vh::ai::BehaviourArguments& arguments) override
    {
        // The caller receives a plain pointer and must delete it for the count to go down again.
        return new FakeBehaviour(kind, arguments, &alive);
    }
    int alive = 0; // behaviours made and not yet destroyed
};

} // namespace vhtest
