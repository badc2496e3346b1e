/*
 * Counts statements as they are made and destroyed, supplies the default debug text and sets up
 * the constant conditions' pools.
 */
#include "ai/plan/BotScript.h"

namespace kelv::vh::ai {

int BAPStatement::news = 0;
int BAPStatement::destroys = 0;

BAPStatement::BAPStatement(int planId) : m_planId(planId) { ++news; }

BAPStatement::~BAPStatement() { ++destroys; }

void BAPStatement::debug(BotScriptDebugger::DebugLevel, std::string& text) { text = "Standard debug."; }

VH_AI_POOL(BAPConTrue, 20)
VH_AI_POOL(BAPConFalse, 20)

} // namespace kelv::vh::ai
