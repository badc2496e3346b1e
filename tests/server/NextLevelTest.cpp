// The map-list entry the round's end moves on to.
#include <gtest/gtest.h>

#include "server/Setup.h"


TEST(NextLevel, TheEntryAfterTheCurrentOneWrappingOnlyWhenAsked)
{
    kelv::vh::Setup setup;
    // Asked before the first addLevel: even with wrap on there is no entry to go back to.
    EXPECT_EQ(setup.nextLevelInMaplist(true), "") << "an empty map list";
    for (const char* level : {"alpha", "beta", "gamma"})
        setup.addLevel(level, "GPM_CQ", "vh6620");
    struct Case {
        const char* current;
        bool wrap;
        const char* next;
    };
    // From gamma, the last entry, wrap leads back to alpha and no wrap gives an empty name.
    // elsewhere is not in the list, and with wrap it yields the first entry.
    const Case cases[] = {
        {"alpha", true, "beta"}, {"beta", false, "gamma"}, {"gamma", true, "alpha"},
        {"gamma", false, ""},    {"elsewhere", true, "alpha"},
    };
    for (const Case& c : cases) {
        setup.setCurrentLevel(c.current, "GPM_CQ", "vh6620");
        EXPECT_EQ(setup.nextLevelInMaplist(c.wrap), c.next) << c.current << " " << c.wrap;
    }
}
