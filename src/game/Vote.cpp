/*
 * Runs one timed ballot: issueVote opens it, layVote collects ballots by player id, and the counts
 * are rebuilt from those ballots when asked for. sumsValid tells whether counts still matches
 * votes, so a new ballot clears it. Whether the vote is open (active) and whether its time still
 * runs (endTime against the clock) are kept apart.
 */
#include "game/Vote.h"

#include "multiplayer/GamePlayEvents.h"

namespace kelv::vh {

Vote::VoteStruct::VoteStruct(const VoteEvent& event)
    : voterId(event.voterId), target(event.target), countA(event.countA), countB(event.countB),
      votingTime(static_cast<int>(event.votingTime)), state(static_cast<int>(event.state)),
      voteType(static_cast<int>(event.voteType)),
      recordValue(event.recordValue)
{
}

void Vote::issueVote(float duration, int subject, int lowest, int highest, int needed)
{
    lowestOption = lowest;
    highestOption = highest;
    target = subject;
    votes.clear();
    active = true;
    counts.clear();
    sumsValid = false;
    votesNeeded = needed;
    endTime = now() + duration;
}

bool Vote::layVote(int playerId, int subject, int option)
{
    (void)subject;
    if (!active || option < lowestOption || option > highestOption)
        return false;
    // emplace leaves an earlier ballot in place: a player who laid 0 and then lays 1 still counts
    // for 0, though the call returns true.
    votes.emplace(playerId, option);
    sumsValid = false;
    return true;
}

int Vote::getPlayerVote(int playerId) const
{
    if (!active)
        return -1;
    auto it = votes.find(playerId);
    return it == votes.end() ? -1 : it->second;
}

void Vote::sumVotes()
{
    // With options 2 to 4 there are three counters, and a ballot for 3 lands at index 1.
    counts.assign(static_cast<std::size_t>(highestOption - lowestOption + 1), 0);
    for (const auto& [player, option] : votes) {
        // Ballots always lie in the range; the index is the option less the lowest.
        const auto index = static_cast<std::size_t>(option - lowestOption);
        if (index < counts.size())
            ++counts[index];
    }
    sumsValid = true;
}

const std::vector<int>& Vote::getVoteCount()
{
    if (!sumsValid)
        sumVotes();
    return counts;
}

bool Vote::getResult(int* winner, int* votesOut)
{
    if (voteInProgress())
        return false;
    active = false;
    sumVotes();
    int best = -1, top = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > top) {
            top = counts[i];
            best = static_cast<int>(i);
        }
    if (winner)
        *winner = best;
    if (votesOut)
        *votesOut = top;
    if (best == -1)
        return false;
    // The strict comparison above keeps the first of equal counts: with 2 and 2, best is 0 and
    // this pass finds the tie. The out values are already written by then.
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (static_cast<int>(i) != best && counts[i] == top)
            return false;
    return true;
}

void Vote::cancelVote()
{
    endTime = 0.0f;
    active = false;
    counts.clear();
    sumsValid = false;
}

bool Vote::voteInProgress() const { return endTime > now(); }

} // namespace kelv::vh
