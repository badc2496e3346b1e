/*
 * Builds and destroys the trigger action, which becomes the owner of its conditions and deletes
 * them with itself; execute just reports failure and completion.
 */
#include "ai/plan/BAPActions.h"

namespace kelv::vh::ai {

VH_AI_POOL(BAPATrigger, 10)

BAPATrigger::BAPATrigger(sarn::io::PlayerInputMap input, BAPCondition* startCondition, BAPCondition* stopCondition,
                         std::uint64_t controls, int planId)
    : BAPAction(planId), m_input(input), m_startCondition(startCondition), m_stopCondition(stopCondition)
{
    m_controls = controls;
    // Either condition may be null. One object must not serve as both, or belong to another
    // statement, since the destructor deletes each pointer.
    if (m_startCondition)
        m_startCondition->m_owner = this;
    if (m_stopCondition)
        m_stopCondition->m_owner = this;
}

BAPATrigger::~BAPATrigger()
{
    delete m_startCondition;
    delete m_stopCondition;
}

bool BAPATrigger::execute(Bot*, bool& ok, bool& done)
{
    ok = false;
    done = true;
    return false;
}

void BAPATrigger::debug(BotScriptDebugger::DebugLevel level, std::string& text)
{
    if (level != 0)
        text = "Pushed button with id '" + std::to_string(static_cast<int>(m_input)) + "'";
}

} // namespace kelv::vh::ai
