#pragma once
// What runs a bot's plan one step: every statement, at every level of a
// plan, goes through the interpreter of the bot's vehicle type, which picks
// an executor by statement type and level of detail. The interpreters
// complete this contract.
namespace kelv::vh::ai {

class Bot;
class BotScript;

// Follows a running plan for a human reader; a bot makes one on request.
class BotScriptDebugger {
public:
    // A debugger starts at 3; only 2 prints.
    enum DebugLevel : int {};
    // Before or after a statement's step.
    enum DebugPlace : int { Before = 0, After = 1 };
    virtual ~BotScriptDebugger() = default;
    virtual void debug(DebugLevel level, BotScript* script, DebugPlace place, int botId) = 0;
    virtual void clear() = 0;
    // 1 for the plan statements' debugger.
    virtual int getImplementation() = 0;
};

class PlanInterpreter {
public:
    virtual ~PlanInterpreter() = default;
    // The flags are the statement's: ok false failed, done true finished.
    virtual bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) = 0;
};

} // namespace kelv::vh::ai
