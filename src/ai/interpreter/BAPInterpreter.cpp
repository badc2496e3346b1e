/*
 * Runs a bot's plan statements through a flat table of borrowed entries, with a bit mask per level
 * as the gate in front of it. The setup calls fill, clear or open places and keep table and masks
 * in step. execute then takes the statement's type and the bot's level, tests the mask, and hands
 * the call to the entry, or to the statement itself where the place is open but empty. An attached
 * debugger is told before and after the run.
 */
#include "ai/interpreter/BAPInterpreter.h"

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/interpreter/BAPEntry.h"
#include "ai/plan/BAPDebugger.h"
#include "ai/plan/BotScript.h"

namespace kelv::vh::ai {

namespace {
// Masks hold 32 types; a type past them has its place but no bit.
std::uint32_t bitOf(int type) { return type < 32 ? 1u << type : 0u; }
} // namespace

BAPInterpreter::BAPInterpreter(int statementTypes)
    : m_types(statementTypes < 0 ? 0 : statementTypes),
      m_entries(static_cast<std::size_t>(m_types) * c_levels, nullptr)
{
}

BAPEntry* BAPInterpreter::getEntry(BAPStatementType type, BotLodLevel level) const
{
    // Both checks come before the index, since type 5 at level 1 is read straight from place 5 * 3
    // + 1 = 16.
    if (!validType(type) || !validLevel(level))
        return nullptr;
    return m_entries[static_cast<std::size_t>(type) * c_levels + static_cast<std::size_t>(level)];
}

std::uint32_t BAPInterpreter::getMask(BotLodLevel level) const
{
    return validLevel(level) ? m_masks[level] : 0u;
}

// Whether an operation on (type, level) goes on: a type outside the table
// fails, a level past light succeeds without a change.
BAPInterpreter::Check BAPInterpreter::check(int type, BotLodLevel level) const
{
    if (!validType(type) || level < BLLFull)
        return Check::Fail;
    return level > BLLLight ? Check::Done : Check::Go;
}

// Fills places from the given level towards light and stops at the first taken one, so a coarser
// entry installed earlier stays, as do the places beyond it. An opened place without an entry
// counts as free.
bool BAPInterpreter::addEntry(BotLodLevel level, BAPEntry* entry)
{
    const int type = entry ? entry->getTargetId() : -1;
    if (const Check c = check(type, level); c != Check::Go)
        return c == Check::Done;
    const std::size_t base = static_cast<std::size_t>(type) * c_levels;
    if (m_entries[base + static_cast<std::size_t>(level)] != nullptr)
        return false;
    for (int l = level; l < c_levels && m_entries[base + static_cast<std::size_t>(l)] == nullptr; ++l) {
        m_entries[base + static_cast<std::size_t>(l)] = entry;
        m_masks[l] |= bitOf(type);
    }
    return true;
}

// Clears the places from this level on that hold this very entry; other entries keep their places
// and bits. True does not mean that something was removed.
bool BAPInterpreter::removeEntry(BotLodLevel level, BAPEntry* entry)
{
    const int type = entry ? entry->getTargetId() : -1;
    if (const Check c = check(type, level); c != Check::Go)
        return c == Check::Done;
    const std::size_t base = static_cast<std::size_t>(type) * c_levels;
    for (int l = level; l < c_levels; ++l)
        if (m_entries[base + static_cast<std::size_t>(l)] == entry) {
            m_entries[base + static_cast<std::size_t>(l)] = nullptr;
            m_masks[l] &= ~bitOf(type);
        }
    return true;
}

// Sets bits without storing an entry, up to the first coarser level that holds one. A later
// addEntry may still fill these places.
bool BAPInterpreter::activateEntry(BAPStatementType type, BotLodLevel level)
{
    if (const Check c = check(type, level); c != Check::Go)
        return c == Check::Done;
    const std::size_t base = static_cast<std::size_t>(type) * c_levels;
    if (m_entries[base + static_cast<std::size_t>(level)] != nullptr)
        return false;
    for (int l = level; l < c_levels && m_entries[base + static_cast<std::size_t>(l)] == nullptr; ++l)
        m_masks[l] |= bitOf(type);
    return true;
}

bool BAPInterpreter::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/BAPInterpreter", 115);
    if (bot == nullptr || statement == nullptr) {
        ok = false;
        done = true;
        return false;
    }
    // Waiting to respawn, and the first step after: the plan keeps its place.
    if (bot->isJustSpawned()) {
        ok = true;
        done = false;
        return true;
    }
    auto* planStatement = static_cast<BAPStatement*>(statement);
    const int type = planStatement->getId();
    BAPDebugger* debugger = asBAPDebugger(bot->getDebugger());
    const int botId = debugger ? static_cast<int>(bot->getBotId()) : -1;
    if (debugger) {
        debugger->pushStatement(planStatement);
        debugger->debug(debugger->getDebugLevel(), statement, BotScriptDebugger::Before, botId);
    }
    const BotLodLevel level = bot->getLodLevel();
    bool handled = false;
    // getMask gives 0 for a level outside the table, so passing this test also proves that the
    // index below is in range.
    if (validType(type) && (getMask(level) & bitOf(type)) != 0) {
        BAPEntry* entry = m_entries[static_cast<std::size_t>(type) * c_levels + static_cast<std::size_t>(level)];
        handled = entry ? entry->execute(statement, bot, ok, done) : statement->execute(bot, ok, done);
    } else {
        ok = false;
        done = true;
    }
    if (debugger) {
        debugger->debug(debugger->getDebugLevel(), statement, BotScriptDebugger::After, botId);
        // A statement still running stays pushed; one that finished, failed or was not handled is
        // taken off.
        if (done || !ok || !handled)
            debugger->popStatement(planStatement);
    }
    return handled;
}

} // namespace kelv::vh::ai
