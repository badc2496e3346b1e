#pragma once
// The plan interpreter's entries as the AI console makes them: each knows
// its class name and the statement type it serves.
#include <string>
#include <vector>

#include "ai/interpreter/BAPEntry.h"
#include "ai/interpreter/IBAPEntryMaker.h"

namespace vhtest {

class FakeBAPEntry : public kelv::vh::ai::BAPEntry {
public:
    FakeBAPEntry(std::string name, kelv::vh::ai::BAPStatementType t) : className(std::move(name)), type(t) {}
    bool execute(kelv::vh::ai::BotScript*, kelv::vh::ai::Bot*, bool& ok, bool& done) override
    {
        ++runs;
        ok = true;
        done = true;
        return true;
    }
    kelv::vh::ai::BAPStatementType getTargetId() const override { return type; }
    int runs = 0;
    std::string className;
    kelv::vh::ai::BAPStatementType type;
};

class FakeBAPEntries : public kelv::vh::ai::IBAPEntryMaker {
public:
    kelv::vh::ai::BAPEntry* makeEntry(const std::string& className, kelv::vh::ai::BAPStatementType type) override
    {
        made.push_back(className);
        return new FakeBAPEntry(className, type);
    }
    std::vector<std::string> made;
};

} // namespace vhtest
