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
    enum DebugLevel : int {};
    virtual ~BotScriptDebugger() = default;
    // Forgets the statement it follows and its stack: a new plan starts clean.
    virtual void clear() {}
};

class PlanInterpreter {
public:
    virtual ~PlanInterpreter() = default;
    // The flags are the statement's: ok false failed, done true finished.
    virtual bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) = 0;
};

} // namespace kelv::vh::ai
