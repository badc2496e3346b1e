#pragma once
// How the AI console gets its plan-interpreter entries: the maker makes the
// entry class of a name, stateless, serving one statement type.
#include <string>

#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class BAPEntry;

class IBAPEntryMaker {
public:
    virtual ~IBAPEntryMaker() = default;
    // A new entry owned by the caller; null when the class cannot be made.
    virtual BAPEntry* makeEntry(const std::string& className, BAPStatementType type) = 0;
};

} // namespace kelv::vh::ai
