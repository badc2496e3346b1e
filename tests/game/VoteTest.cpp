// The vote record on a fake clock: ballots, counts, the end time, cancelling
// and the plurality result.
#include <gtest/gtest.h>

#include <vector>

#include "game/Vote.h"
#include "support/FakeClock.h"

using kelv::vh::Vote;

TEST(Vote, BallotsCountOncePerPlayerWithinTheOptionsUntilTheEndTime)
{
    vhtest::FakeClock clock(10.0);
    Vote vote(clock);
    EXPECT_FALSE(vote.voteInProgress());
    EXPECT_EQ(vote.getPlayerVote(1), -1);
    EXPECT_FALSE(vote.layVote(1, 3, 0)) << "no vote open";

    // Issued at clock 10 for 60 seconds, the vote ends at 70. Options 0 to 1 give two counters,
    // and 4 votes are needed.
    vote.issueVote(60.0f, 3, 0, 1, 4);
    EXPECT_TRUE(vote.active);
    EXPECT_EQ(vote.target, 3);
    EXPECT_EQ(vote.votesNeeded, 4);
    EXPECT_EQ(vote.getVoteCount(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(vote.layVote(1, 3, 0));
    // True does not mean counted: the player's vote stays at option 0.
    EXPECT_TRUE(vote.layVote(1, 3, 1)) << "a second ballot is taken and ignored";
    EXPECT_EQ(vote.getPlayerVote(1), 0);
    EXPECT_FALSE(vote.layVote(2, 3, 2));
    EXPECT_FALSE(vote.layVote(2, 3, -1));
    EXPECT_TRUE(vote.layVote(2, 3, 0));
    EXPECT_TRUE(vote.layVote(3, 3, 1));
    EXPECT_EQ(vote.getVoteCount(), (std::vector<int>{2, 1}));

    // The clock now reads 69.9, just short of the end at 70.
    clock.advance(59.9);
    EXPECT_TRUE(vote.voteInProgress());
    clock.advance(0.1);
    EXPECT_FALSE(vote.voteInProgress()) << "over at the end time itself";

    // Issuing again discards the earlier ballots.
    vote.issueVote(60.0f, 5, 0, 1, 1);
    EXPECT_EQ(vote.getPlayerVote(1), -1);
    EXPECT_EQ(vote.getVoteCount(), (std::vector<int>{0, 0}));
    vote.layVote(1, 5, 0);
    vote.cancelVote();
    EXPECT_FALSE(vote.voteInProgress());
    EXPECT_FALSE(vote.active);
    EXPECT_EQ(vote.getPlayerVote(1), -1);
    EXPECT_FALSE(vote.layVote(2, 5, 0));
}

TEST(Vote, ResultIsThePluralityOnceTheTimeIsOver)
{
    struct Case {
        std::vector<int> ballots;
        bool result;
        int winner;
        int votes;
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, true, 0, 3},
        {{1, 1, 0}, true, 1, 2},
        {{0, 0, 1, 1}, false, 0, 2},
        {{}, false, -1, 0},
    };
    for (const Case& c : cases) {
        vhtest::FakeClock clock;
        Vote vote(clock);
        vote.issueVote(30.0f, 0, 0, 1, 1);
        int player = 0;
        // Players are numbered from 1 upwards, so no ballot is lost as a repeat.
        for (int option : c.ballots)
            vote.layVote(++player, 0, option);
        // 77 matches no expected winner or count, so a write by the first call would show.
        int winner = 77, votes = 77;
        EXPECT_FALSE(vote.getResult(&winner, &votes));
        EXPECT_EQ(winner, 77) << "nothing is written while it runs";
        EXPECT_TRUE(vote.active);
        clock.advance(30.0);
        // A tie returns false but still writes option 0 and its 2 votes, so callers must test the
        // result before using the winner.
        EXPECT_EQ(vote.getResult(&winner, &votes), c.result);
        EXPECT_EQ(winner, c.winner);
        EXPECT_EQ(votes, c.votes);
        // Asking after the end closes the vote, even when it has no winner.
        EXPECT_FALSE(vote.active);
    }
}

TEST(Vote, VotesNeededAreTheMajorityRoundedUpAndAtLeastOne)
{
    struct Case {
        float majority;
        int voters;
        int needed;
    };
    // 0.6 in single precision lies just above 0.6: 5 voters need 4, 10 need 7.
    const Case cases[] = {{0.6f, 0, 1}, {0.6f, 1, 1}, {0.6f, 2, 2}, {0.6f, 3, 2}, {0.6f, 4, 3},
                          {0.6f, 5, 4}, {0.6f, 10, 7}, {0.5f, 4, 2}, {0.0f, 8, 1}};
    // With 3 voters 0.6 gives 1.8, rounded up to 2. With no voters, or a majority of 0, the
    // product is 0 and the minimum of 1 applies.
    for (const Case& c : cases)
        EXPECT_EQ(kelv::vh::calcVotesNeeded(c.majority, c.voters), c.needed) << c.majority << " of " << c.voters;
}
