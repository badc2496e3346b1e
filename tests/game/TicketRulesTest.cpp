// The bleed of a team's tickets, one tick at a time: which rate runs, how the
// area the enemy holds paces the countdown, and what a tick past several
// intervals costs. The rules see only the session and the team scores.
#include <gtest/gtest.h>

#include "game/TicketRules.h"
#include "support/FakeRuleSession.h"
#include "support/FakeScoreManager.h"

namespace vhtest::game {
namespace {

namespace sw = kelv::sarn::world;

TEST(TicketRulesTest, TheBleedCountsDownAndChargesWhatTheTickPassed)
{
    struct Case {
        const char* name;
        bool noGroup;
        bool desperate;
        float enemyArea;
        float endRatePerMin;
        float dt;
        float timerAfter;
        int lost;
    };
    // 32 players scale 12 a minute to an interval of 2.5 s and the end rate
    // of 30 to 1 s; a desperate second has left 1.5 s of the countdown.
    const std::vector<Case> cases = {
        {"99 held against it: the interval starts again", false, false, 99.0f, 30.0f, 10.0f, 2.5f, 0},
        {"100 held: the clock's pace", false, false, 100.0f, 30.0f, 1.0f, 0.5f, 0},
        {"200 held: twice the pace", false, false, 200.0f, 30.0f, 1.0f, 2.0f, 1},
        {"desperate: the clock's pace whatever is held", false, true, 400.0f, 30.0f, 1.0f, 0.5f, 0},
        {"a tick past two intervals costs two", false, true, 100.0f, 30.0f, 6.0f, 0.5f, 2},
        {"no group but hope: the area decides", true, false, 50.0f, 30.0f, 10.0f, 2.5f, 0},
        {"no group and desperate: the end rate", true, true, 0.0f, 30.0f, 3.0f, 0.5f, 2},
        {"no end rate: nothing lost, the countdown rests at 0", true, true, 0.0f, 0.0f, 3.0f, 0.0f, 0},
    };
    FakeScoreManager scores;
    sw::scoreManager = &scores;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRuleSession session;
        session.maxPlayers = 32;
        kelv::vh::TicketRules tickets(session);
        tickets.setTicketLostPerMin(2, 12.0f);
        tickets.setTicketLostAtEndPerMin(c.endRatePerMin);
        scores.teams[1].tickets = 100;
        scores.teams[2].tickets = 100;
        tickets.bleed(2, 1.0f, false, true, 100.0f);
        tickets.bleed(2, c.dt, c.noGroup, c.desperate, c.enemyArea);
        EXPECT_FLOAT_EQ(tickets.getBleedTimer(2), c.timerAfter);
        EXPECT_EQ(scores.teams[2].tickets, 100 - c.lost);
        EXPECT_EQ(scores.teams[1].tickets, 100);
        EXPECT_FLOAT_EQ(tickets.getBleedTimer(1), 0.0f);
    }
    sw::scoreManager = nullptr;
}

} // namespace
} // namespace vhtest::game
