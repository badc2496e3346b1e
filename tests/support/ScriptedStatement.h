#pragma once
// A plan statement of any type whose step answers preset flags and counts
// its runs.
#include "ai/plan/BotScript.h"

namespace vhtest {

class ScriptedStatement final : public kelv::vh::ai::BAPStatement {
public:
    ScriptedStatement(int type, bool setOk, bool setDone)
        : BAPStatement(-1), m_type(type), m_ok(setOk), m_done(setDone)
    {
    }
    bool execute(kelv::vh::ai::Bot*, bool& ok, bool& done) override
    {
        ++runs;
        ok = m_ok;
        done = m_done;
        return true;
    }
    int getId() override { return m_type; }
    bool hasDefault() override { return true; }
    int runs = 0;

private:
    int m_type;
    bool m_ok;
    bool m_done;
};

} // namespace vhtest
