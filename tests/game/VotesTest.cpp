// The vote rules of the game server on a fake clock: opening, joining and
// concluding map and kick votes, the refusals told to the voter, and votes
// whose voters are gone.
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/RoundFakes.h"
#include "multiplayer/GamePlayEvents.h"

namespace vhtest::game {
namespace {

// Connects fake clients whose ids equal their player ids, casts votes for them and reads the
// answers from their queues. Casting opens or joins a vote; frame then lets the rules decide it.
class VotesTest : public GameTest {
protected:
    VotesTest()
    {
        // Map votes name an index into this list, so 0 to 2 are valid targets and 3 is the first
        // one past the end.
        setup.mapList = {{"alpha", 2, "m"}, {"beta", 1, "m"}, {"gamma", 2, "m"}};
        mapChange = &maps;
    }
    // The pointer leads to a member of this fixture, so it is cleared before that member is
    // destroyed.
    ~VotesTest() override { mapChange = nullptr; }

    // A client's player in the game.
    VHPlayer* joined(const std::string& name, int id, int team = 1)
    {
        VHPlayer* player = human(name, id, team);
        server->connect(id).player = player;
        return player;
    }
    // The id must belong to a connected client, since the result is dereferenced unchecked.
    FakeConnection& connection(int id) { return static_cast<FakeConnection&>(*server->getClient(id)); }
    // The newest vote event a connection was handed.
    VoteEvent* lastVoteEvent(int id)
    {
        // Later matches overwrite earlier ones, so the newest remains, or null if there was none.
        // The queue keeps ownership of the event.
        VoteEvent* last = nullptr;
        for (auto& e : connection(id).queued)
            if (auto* v = dynamic_cast<VoteEvent*>(e.get()))
                last = v;
        return last;
    }
    std::string lastChat(int id)
    {
        const auto& chat = connection(id).chat;
        return chat.empty() ? std::string() : chat.back().text;
    }
    void frame(double seconds = 0.05)
    {
        // The clock moves first, so that the update already sees the new time. The step handed to
        // updateVotes stays 0.05 however far the clock jumps.
        clock.advance(seconds);
        server->getVoteRules().updateVotes(0.05f);
    }

    RoundMapChange maps;
};

TEST_F(VotesTest, AMapVotePassesOnceEnoughDistinctPlayersVoteAndChangesTheMap)
{
    for (int id = 1; id <= 5; ++id)
        joined("p" + std::to_string(id), id);
    // Kind 0 is a map vote, cast by player 1 for map 2. Opening it also counts the opener's
    // ballot, hence countA 1 below.
    ASSERT_TRUE(server->getVoteRules().castVote(0, 1, 2, 0, 0));
    VoteEvent* opened = lastVoteEvent(3);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->state, 0u);
    EXPECT_EQ(opened->recordValue, 4) << "0.6 of 5 players";
    EXPECT_EQ(opened->votingTime, 60.0f);
    EXPECT_EQ(opened->voterId, 1);
    EXPECT_EQ(opened->target, 2);
    EXPECT_EQ(opened->countA, 1);

    // Another map while it runs is refused; the same voter again changes no count.
    EXPECT_FALSE(server->getVoteRules().castVote(0, 2, 1, 0, 0));
    EXPECT_EQ(lastChat(2), "Vote Failed: Map Vote already in progress.");
    EXPECT_TRUE(server->getVoteRules().castVote(0, 1, 2, 0, 0));
    EXPECT_EQ(lastVoteEvent(3)->countA, 1);
    // State 3 reports a further cast, after 0 for the opening. A vote closes with 1 when it fails
    // and 2 when it passes.
    EXPECT_EQ(lastVoteEvent(3)->state, 3u);
    // The list counts both casts of player 1, though the vote itself holds a single ballot.
    EXPECT_EQ(server->getMapVotes(2), 2) << "every cast counts on the map list";
    EXPECT_EQ(server->getMapVotes(1), 0);

    server->getVoteRules().castVote(0, 2, 2, 0, 0);
    server->getVoteRules().castVote(0, 3, 2, 0, 0);
    frame();
    EXPECT_TRUE(server->getVoteRules().getMapVote().active) << "3 of 4 needed";
    EXPECT_TRUE(maps.calls.empty());
    server->getVoteRules().castVote(0, 4, 2, 0, 0);
    // Enough ballots alone do not close the vote; the next update does that and starts the map
    // change.
    frame();
    EXPECT_FALSE(server->getVoteRules().getMapVote().active);
    VoteEvent* closed = lastVoteEvent(5);
    EXPECT_EQ(closed->state, 2u);
    EXPECT_EQ(closed->recordValue, 0);
    EXPECT_EQ(closed->countA, 4);
    EXPECT_EQ(maps.calls, (Log{"next gamma GPM_CQ m", "runNextLevel"}));
}

TEST_F(VotesTest, AKickVoteThatRunsOutFailsWithTheVotesMissingAndAPassedOneKicks)
{
    for (int id = 1; id <= 4; ++id)
        joined("p" + std::to_string(id), id);
    server->getVoteRules().castVote(1, 1, 4, 0, 0);
    server->getVoteRules().castVote(1, 2, 4, 0, 0);
    frame(59.0);
    EXPECT_TRUE(server->getVoteRules().getKickPlayerVote().active);
    // The clock stands at 60.5 seconds since the opening, past the voting time of 60.
    frame(1.5);
    VoteEvent* closed = lastVoteEvent(1);
    EXPECT_EQ(closed->state, 1u);
    EXPECT_EQ(closed->recordValue, 1) << "3 needed, 2 for";
    EXPECT_EQ(closed->voteType, 1u);
    EXPECT_TRUE(server->getAdmin().getPlayersToKick().empty());

    // Players 2 and 3 open and carry one against player 4.
    server->getVoteRules().castVote(1, 2, 4, 0, 0);
    server->getVoteRules().castVote(1, 3, 4, 0, 0);
    server->getVoteRules().castVote(1, 1, 4, 0, 0);
    VHPlayer* target = getVHPlayer(server->getPlayer(4));
    target->m_isAlive = true;
    frame();
    EXPECT_EQ(lastVoteEvent(1)->state, 2u);
    // A passed vote puts the target on the kick list; the player is removed when carryOutKicks
    // runs.
    EXPECT_EQ(server->getAdmin().getPlayersToKick(), std::vector<int>{4});
    server->carryOutKicks();
    EXPECT_EQ(lastChat(1), "Player p4 was kicked from the server.\n");
    EXPECT_NE(std::find(server->steps.begin(), server->steps.end(), "kill p4"), server->steps.end());
    EXPECT_EQ(server->getPlayer(4), nullptr);
    EXPECT_EQ(server->getClient(4), nullptr);
}

TEST_F(VotesTest, BallotsOfPlayersWhoAreNotInTheGameNeverCarryAVote)
{
    joined("a", 1);
    joined("b", 2);
    // Player 1 opens (2 needed) and leaves the game; player 2 alone is short.
    server->getVoteRules().castVote(0, 1, 0, 0, 0);
    server->drop(1);
    // Two ballots have been cast and 0.6 of 2 players needs 2, but player 1 is gone, so one
    // counts.
    server->getVoteRules().castVote(0, 2, 0, 0, 0);
    frame();
    EXPECT_TRUE(server->getVoteRules().getMapVote().active);
    frame(61.0);
    EXPECT_EQ(lastVoteEvent(2)->state, 1u);

    // Nobody in the game at all: one ballot is still needed, and the
    // voter's own does not count.
    connection(2).inGame = false;
    // The cast is accepted although the voter is not in the game; its ballot is left out when the
    // votes are counted.
    ASSERT_TRUE(server->getVoteRules().castVote(1, 2, 2, 0, 0));
    EXPECT_EQ(server->getVoteRules().getKickPlayerVote().votesNeeded, 1);
    frame(61.0);
    EXPECT_FALSE(server->getVoteRules().getKickPlayerVote().active);
    EXPECT_TRUE(server->getAdmin().getPlayersToKick().empty());
    EXPECT_TRUE(maps.calls.empty());
}

TEST_F(VotesTest, RefusedCastsAreToldToTheVoterAndLeaveTheVotes)
{
    joined("a", 1, 1);
    joined("b", 2, 2);
    joined("c", 3, 1);
    struct Case {
        const char* name;
        int kind;
        int voter;
        int target;
        std::string message;
    };
    // Kicks are switched off for the first case alone; the team kicks, kind 2, stay on and reach
    // their own checks.
    server->getVoteSettings().kickPlayerVote = false;
    const Case cases[] = {
        {"switched off", 1, 1, 2, "Vote Failed: Kick Vote is disabled on server."},
        {"map past the list", 0, 1, 3, "Vote Failed: Map id outside Map Cycle"},
        {"negative map", 0, 1, -1, "Vote Failed: Map id outside Map Cycle"},
        {"no such player", 2, 1, 99, "Vote Failed: Target player not found."},
        {"other team", 2, 1, 2, "Kick Vote (Team) Failed: Target player not on the same team."},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(server->getVoteRules().castVote(c.kind, c.voter, c.target, 0, 0)) << c.name;
        EXPECT_EQ(lastChat(c.voter), c.message) << c.name;
    }
    EXPECT_FALSE(server->getVoteRules().castVote(0, 77, 0, 0, 0)) << "a voter who is no player";
    EXPECT_FALSE(server->getVoteRules().castVote(3, 1, 0, 0, 0)) << "an unknown kind";
    EXPECT_EQ(connection(1).chat.size(), std::size(cases)) << "the last two tell nobody";
    EXPECT_FALSE(server->getVoteRules().getMapVote().active);
    EXPECT_FALSE(server->getVoteRules().getKickTeamPlayerVote(1).active);

    // A voter opens one vote of a kind per 180 seconds, and others meanwhile.
    server->getVoteSettings().kickPlayerVote = true;
    ASSERT_TRUE(server->getVoteRules().castVote(0, 1, 0, 0, 0));
    // The first map vote has run out after 60 seconds, but player 1's 180 second wait has not.
    frame(61.0);
    EXPECT_FALSE(server->getVoteRules().castVote(0, 1, 1, 0, 0));
    EXPECT_EQ(lastChat(1), "Vote Failed: Minimum 180 seconds between issuing votes.");
    EXPECT_TRUE(server->getVoteRules().castVote(2, 1, 3, 0, 0)) << "a team kick vote at once";
    EXPECT_TRUE(server->getVoteRules().castVote(0, 3, 1, 0, 0)) << "another player's map vote";
    EXPECT_TRUE(server->getVoteRules().castVote(0, 1, 1, 0, 0)) << "and joining it";
    // Now 181 seconds have passed since player 1 opened a map vote, and player 3's vote has run
    // out too, so a new one may open.
    frame(120.0);
    EXPECT_TRUE(server->getVoteRules().castVote(0, 1, 2, 0, 0));
}

TEST_F(VotesTest, AKickVoteWhoseTargetVanishesEndsWithOneMessage)
{
    joined("a", 1);
    VHPlayer* target = joined("b", 2);
    server->getVoteRules().castVote(1, 1, 2, 0, 0);
    // Gone from the player manager without being destroyed by the server.
    players.removePlayer(target);
    frame();
    // The second update shows that the message is not repeated once the vote is closed.
    frame();
    EXPECT_FALSE(server->getVoteRules().getKickPlayerVote().active);
    int told = 0;
    for (const QueuedChat& line : connection(1).chat)
        told += line.text == "Vote failed: Target not found";
    EXPECT_EQ(told, 1);
    // The player left the manager without the server destroying it, so the test releases it
    // itself.
    target->release();
}

} // namespace
} // namespace vhtest::game
