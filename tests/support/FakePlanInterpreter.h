#pragma once
// A plan interpreter without vehicle executors: it keeps the interpreter's
// own rules (a bot that has just spawned runs nothing; a statement type not
// enabled at the bot's level of detail fails and finishes) and otherwise
// runs the statement's own execute, or a test's stand-in for the entry of
// its type, noting the types it ran.
#include <cstdint>
#include <functional>
#include <vector>

#include "ai/core/Bot.h"
#include "ai/core/PlanInterpreter.h"
#include "ai/plan/BotScript.h"

namespace vhtest {

class FakePlanInterpreter : public kelv::vh::ai::PlanInterpreter {
public:
    bool execute(kelv::vh::ai::BotScript* statement, kelv::vh::ai::Bot* bot, bool& ok, bool& done) override
    {
        if (bot->isJustSpawned()) {
            ok = true;
            done = false;
            return true;
        }
        auto* s = static_cast<kelv::vh::ai::BAPStatement*>(statement);
        const int level = bot->getLodLevel();
        const int type = s->getId();
        if (level < 0 || level > 2 || type < 0 || type > 31 || ((masks[level] >> type) & 1u) == 0) {
            ok = false;
            done = true;
            return false;
        }
        ran.push_back(type);
        if (entries[type])
            return entries[type](s, bot, ok, done);
        return s->execute(bot, ok, done);
    }

    // Per level of detail (full, medium, light), bit n lets type n run.
    std::uint32_t masks[3] = {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu};
    std::vector<int> ran;
    // Per statement type, what a vehicle's entry would do in its place.
    std::function<bool(kelv::vh::ai::BAPStatement*, kelv::vh::ai::Bot*, bool&, bool&)> entries[32];
};

} // namespace vhtest
