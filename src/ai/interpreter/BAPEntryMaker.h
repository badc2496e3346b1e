#pragma once
// The entry classes the system has, by class name, and the maker the AI
// console takes its named entries from. A class that is not in the list is
// not made, so its names install nothing.
#include <string_view>
#include <vector>

#include "ai/interpreter/IBAPEntryMaker.h"

namespace kelv::vh::ai {

struct BAPEntryClass {
    std::string_view className;
    BAPEntry* (*make)();
};

template <class E>
constexpr BAPEntryClass entryClass(std::string_view className)
{
    return {className, []() -> BAPEntry* { return new E(); }};
}

// Every class once, in no particular order.
const std::vector<BAPEntryClass>& entryClasses();

class BAPEntryMaker : public IBAPEntryMaker {
public:
    // Null for a class not in the list.
    BAPEntry* makeEntry(const std::string& className, BAPStatementType type) override;
};

} // namespace kelv::vh::ai
