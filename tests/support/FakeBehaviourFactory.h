#pragma once
// Makes a recording behaviour for every kind, keeping what its constructor was handed.
#include <memory>
#include <vector>

#include "ai/behaviour/IBehaviourFactory.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/PlanGenerator.h"

namespace vhtest {

class FakeBehaviour : public kelv::vh::ai::BotBehaviour {
public:
    FakeBehaviour(kelv::vh::ai::BehaviourKind k, const kelv::vh::ai::BehaviourArguments& a, int* alive)
        : kind(k), arguments(a), generator(a.generator), m_alive(alive)
    {
        if (m_alive)
            ++*m_alive;
    }
    ~FakeBehaviour() override
    {
        if (m_alive)
            --*m_alive;
    }
    std::uint8_t getId() const override { return arguments.id; }
    std::uint8_t getGroup() const override { return arguments.group; }
    float getUrgency(kelv::vh::ai::Bot*) override { return 0.0f; }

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
        return new FakeBehaviour(kind, arguments, &alive);
    }
    int alive = 0; // behaviours made and not yet destroyed
};

} // namespace vhtest
