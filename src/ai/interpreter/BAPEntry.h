#pragma once
// An interpreter entry: the executor of one statement type at a level of
// detail. Stateless; destroyed through this base.
#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class BAPEntry {
public:
    virtual ~BAPEntry() = default;
    // The statement type it serves.
    virtual BAPStatementType getTargetId() const = 0;
};

} // namespace kelv::vh::ai
