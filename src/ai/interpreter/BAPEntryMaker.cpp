#include "ai/interpreter/BAPEntryMaker.h"

#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

// The class knows the type it serves; the console's row names the same.
BAPEntry* BAPEntryMaker::makeEntry(const std::string& className, BAPStatementType)
{
    for (const BAPEntryClass& c : entryClasses())
        if (c.className == className)
            return c.make();
    return nullptr;
}

} // namespace kelv::vh::ai
