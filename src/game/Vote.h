#pragma once
// One vote of the session: opened for a number of seconds, at most one
// ballot per player for an option of a small range, counted on demand. It
// knows nothing of maps, players or teams; the vote rules of the game server
// decide who votes, what passes and what follows.
#include <cstdint>
#include <map>
#include <vector>

#include "io/Clock.h"

namespace kelv::vh {

class VoteEvent;

class Vote {
public:
    // 0 map, 1 kick player, 2 kick a player of the voter's team.
    using VoteType = std::int32_t;
    using VoteOption = std::int32_t;

    // The eight values of a vote event, widened.
    struct VoteStruct {
        explicit VoteStruct(const VoteEvent& event);
        int voterId;
        int target;
        int countA;
        int countB;
        int votingTime;
        int state;
        int voteType;
        int recordValue;
    };

    explicit Vote(const sarn::io::IClock& clock = sarn::io::systemClock()) : m_clock(&clock) {}
    // The exact clock that end times are measured on.
    void setClock(const sarn::io::IClock& clock) { m_clock = &clock; }

    // Opens a new vote, also over an open one, discarding every ballot.
    void issueVote(float duration, int subject, int lowest, int highest, int needed);
    // False, and nothing changes, with no vote open or an option out of
    // range; a player's first ballot stands.
    bool layVote(int playerId, int subject, int option);
    // -1 when no vote is open or the player has not voted.
    int getPlayerVote(int playerId) const;
    void sumVotes();
    // Indexed by option; recounted first when a ballot came since.
    const std::vector<int>& getVoteCount();
    // The plurality once the time is over: false while it runs, with no
    // ballot, or on a tie for the top count.
    bool getResult(int* winner, int* votes);
    void cancelVote();
    // While the end time lies strictly after the clock's present time.
    bool voteInProgress() const;
    void update(float dt) { (void)dt; }
    void setMajority(float share) { majority = share; }
    float getMajority() const { return majority; }

    bool active = false;
    bool enabled = true;
    float endTime = -1.0f;
    int lowestOption = 0;
    int highestOption = 1;
    float majority = 0.6f;
    std::map<int, int> votes;
    std::vector<int> counts;
    bool sumsValid = false;
    // What is voted on: a map-list index or a player id.
    int target = 0;
    VoteType type = 0;
    int team = 0;
    int votesNeeded = 0;

private:
    float now() const { return static_cast<float>(m_clock->now()); }

    const sarn::io::IClock* m_clock;
};

// Kept for callers that name the kind without the class.
using VoteType = Vote::VoteType;

} // namespace kelv::vh

namespace kelv::vh {

// The ballots for the proposal that carry a vote: the majority share of the
// voters rounded up, and never less than one.
int calcVotesNeeded(float majority, int voters);

} // namespace kelv::vh
