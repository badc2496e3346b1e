#pragma once
// The table of a vehicle type's plan interpreter: for each statement type
// and each level of detail (full, medium, light) at most one entry, and per
// level a mask of the types it handles. An entry added at a level serves the
// coarser levels too while their places are free; a type's mask bit without
// an entry lets statements of that type run their own execution there.
#include <cstdint>
#include <vector>

#include "ai/core/AIEnums.h"
#include "ai/core/PlanInterpreter.h"

namespace kelv::vh::ai {

class BAPEntry;

class BAPInterpreter : public PlanInterpreter {
public:
    static constexpr int c_levels = 3;

    explicit BAPInterpreter(int statementTypes);
    ~BAPInterpreter() override = default;

    // A bot that has just spawned runs nothing (ok, not done); a type not
    // enabled at the bot's level fails and finishes; otherwise the entry in
    // the type's place at that level runs it, or the statement itself.
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;

    int getStatementTypeCount() const { return m_types; }
    // At full detail and every coarser level still free.
    bool addEntry(BAPEntry* entry) { return addEntry(BLLFull, entry); }
    // False for a type not below the count or a taken place; true, changing
    // nothing, for a level past light.
    bool addEntry(BotLodLevel level, BAPEntry* entry);
    bool removeEntry(BotLodLevel level, BAPEntry* entry);
    // False for a type not below the count or a place that holds an entry.
    bool activateEntry(BAPStatementType type, BotLodLevel level);

    BAPEntry* getEntry(BAPStatementType type, BotLodLevel level) const;
    std::uint32_t getMask(BotLodLevel level) const;

private:
    enum class Check { Fail, Done, Go };
    Check check(int type, BotLodLevel level) const;
    bool validType(int type) const { return type >= 0 && type < m_types; }
    static bool validLevel(BotLodLevel level) { return level >= BLLFull && level < c_levels; }

    int m_types;
    std::vector<BAPEntry*> m_entries; // type * 3 + level; not owned
    std::uint32_t m_masks[c_levels] = {};
};

} // namespace kelv::vh::ai
