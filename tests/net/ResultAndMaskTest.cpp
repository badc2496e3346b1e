/*
 * Checks two small pieces: the text printed for result codes, with "Unknown" for gaps in the
 * numbering, and the operations that merge one state mask into another.
 */
#include "net/NetworkableStateMask.h"
#include "net/PResult.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kelv::sarn::io;

TEST(PResult, PrintsNamesAndUnknown)
{
    const std::pair<std::uint32_t, const char*> rows[] = {
        {0, "PROk"},          {2, "PRServerIsFull"},   {3, "Unknown"},  {13, "PRDisconnect"},
        {18, "PRConnecting"}, {22, "Unknown"},         {23, "Unknown"}, {24, "Unknown"},
        {30, "PRInvalidReservedPassword"}, {31, "Unknown"},
    };
    for (const auto& r : rows) {
        std::ostringstream out;
        out << static_cast<PResult>(r.first);
        EXPECT_EQ(out.str(), r.second) << r.first;
    }
}

TEST(NetworkableStateMask, OperationsCombineMasksButNotTheCount)
{
    NetworkableStateMask a, b;
    for (int i = 0; i < 12; ++i) {
        a.masks[i] = 0xFF;
        b.masks[i] = 0x0F;
    }
    a.count = 7;
    b.count = 9;
    // With 0xFF in a and 0x0F in b, clearing gives 0xFF & ~0x0F = 0xF0, and the operation value 4
    // leaves the mask as it was.
    const std::pair<StateMaskOp, std::uint32_t> rows[] = {
        {SMOSet, 0x0F}, {SMOOr, 0xFF}, {SMOClear, 0xF0}, {SMOAnd, 0x0F}, {static_cast<StateMaskOp>(4), 0xFF}};
    for (const auto& r : rows) {
        // Each row needs a fresh copy, because doOperation() changes its target in place.
        NetworkableStateMask m = a;
        m.doOperation(b, r.first);
        EXPECT_EQ(m.masks[0], r.second);
        EXPECT_EQ(m.masks[11], r.second);
        EXPECT_EQ(m.count, 7u);
    }
}
