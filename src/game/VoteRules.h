#pragma once
// The vote rules: who may open or join a map, kick or team kick vote, how
// many ballots carry it, and the check once a frame that concludes it.
#include <array>
#include <cstdint>

#include "game/IGameAdmin.h"
#include "game/Vote.h"
#include "io/Clock.h"

namespace kelv::vh {

class GameServer;

class VoteRules {
public:
    // The map list's ballot counts are the game's, which shows them. The
    // clock spaces a player's votes; the votes end on theirs until setClock.
    VoteRules(GameServer& server, std::array<std::uint8_t, 256>& mapVotes, const sarn::io::IClock& clock);

    // The clock of both from now on.
    void setClock(const sarn::io::IClock& clock);
    // A player's ballot; true when the running vote took it. Team 0 is the
    // voter's own; it matters for the team kick vote only.
    bool castVote(Vote::VoteType kind, int voterId, int target, Vote::VoteOption option, int team);
    // The map vote for any kind but 1 and 2.
    Vote& getVoteObjectFromType(Vote::VoteType kind, int team);
    Vote& getMapVote() { return m_mapVote; }
    Vote& getKickPlayerVote() { return m_kickPlayerVote; }
    Vote& getKickTeamPlayerVote(int team) { return m_kickTeamPlayerVotes.at(static_cast<std::size_t>(team)); }
    // The kick votes against a player who leaves end with him.
    void cancelVotesAgainst(int playerId);
    // The check of the four votes once a frame.
    void updateVotes(float dt);
    void updateVoteSystemVote(Vote& vote, float dt);
    // In-game connected human players, of the team unless it is 0.
    int countVoters(int team) const;
    VoteSettings& getSettings() { return m_settings; }

private:
    GameServer& m_server;
    std::array<std::uint8_t, 256>& m_mapVotes;
    const sarn::io::IClock* m_clock;
    Vote m_mapVote;
    Vote m_kickPlayerVote;
    std::array<Vote, 3> m_kickTeamPlayerVotes;
    VoteSettings m_settings;
};

} // namespace kelv::vh
