// The list of entry classes: one include and one line per class.
#include "ai/interpreter/BAPEntryMaker.h"
#include "ai/interpreter/EntrySense.h"

namespace kelv::vh::ai {

const std::vector<BAPEntryClass>& entryClasses()
{
    static const std::vector<BAPEntryClass> classes = {
        entryClass<EntrySense>("EntrySense"),
    };
    return classes;
}

} // namespace kelv::vh::ai
