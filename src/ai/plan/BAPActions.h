#pragma once
// The trigger action: presses one input channel while its start condition
// holds until its stop condition does. It needs its vehicle's executor: run
// on its own it fails and finishes.
#include <cstdint>

#include "ai/plan/BotScript.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class BAPAction : public BAPStatement {
protected:
    using BAPStatement::BAPStatement;
};

// The statement takes the condition in.
inline void ownCondition(BAPCondition* condition, void* owner)
{
    if (condition)
        condition->m_owner = owner;
}

// A statement that needs its vehicle's executor: on its own it fails.
inline bool failWithoutExecutor(bool& ok, bool& done)
{
    ok = false;
    done = true;
    return false;
}

class BAPATrigger final : public BAPAction {
    VH_AI_POOLED
    // Owns both conditions.
    BAPATrigger(sarn::io::PlayerInputMap input, BAPCondition* startCondition, BAPCondition* stopCondition,
                std::uint64_t controls, int planId);
    ~BAPATrigger() override;
    BAPATrigger(const BAPATrigger&) = delete;
    BAPATrigger& operator=(const BAPATrigger&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTTrigger; }
    bool hasDefault() override { return false; }
    void debug(BotScriptDebugger::DebugLevel level, std::string& text) override;

    sarn::io::PlayerInputMap m_input;
    BAPCondition* m_startCondition;
    BAPCondition* m_stopCondition;
    bool m_pressed = false;
};

} // namespace kelv::vh::ai
