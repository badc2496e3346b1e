// The vote event on the wire: every field in its order and width, and
// states and kinds past their ranges refused.
#include <gtest/gtest.h>

#include "multiplayer/SessionFakes.h"
#include "multiplayer/VoteEvent.h"

using namespace kelv::vh;

TEST(VoteEvent, FieldsRoundTripAtTheirEdgesAndOutOfRangeValuesAreRefused)
{
    GameEvent::initEvents();
    VoteEvent vote;
    vote.target = 255;
    vote.countA = 7;
    vote.countB = 1;
    vote.recordValue = 4;
    vote.voterId = 200;
    vote.votingTime = 60.5f;
    vote.state = VoteEvent::c_maxState;
    vote.voteType = VoteEvent::c_maxType;
    bool ok = false;
    const vhtest::Written w = vhtest::writeEvent(vote, &ok);
    ASSERT_TRUE(ok);
    // Type, five bytes, the float and two 3-bit ranges.
    EXPECT_EQ(w.bits, 7u + 5 * 8 + 32 + 3 + 3);
    vhtest::EventPtr back = vhtest::readEvent(w.bytes);
    ASSERT_TRUE(back);
    const auto& read = static_cast<const VoteEvent&>(*back);
    EXPECT_EQ(read.target, 255);
    EXPECT_EQ(read.countA, 7);
    EXPECT_EQ(read.countB, 1);
    EXPECT_EQ(read.recordValue, 4);
    EXPECT_EQ(read.voterId, 200);
    EXPECT_EQ(read.votingTime, 60.5f);
    EXPECT_EQ(read.state, 4u);
    EXPECT_EQ(read.voteType, 3u);

    for (auto [state, type] : {std::pair{5u, 0u}, {0u, 4u}}) {
        VoteEvent wrong;
        wrong.state = state;
        wrong.voteType = type;
        bool written = true;
        vhtest::writeEvent(wrong, &written);
        EXPECT_FALSE(written) << state << " " << type;
    }
}
