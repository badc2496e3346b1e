/*
 * Opens, joins and concludes the map, kick and team kick votes of a game server. castVote checks
 * the voter, the settings and the target, opens the vote if none is running, lays the ballot and
 * tells the clients. updateVotes then looks at each open vote and, once it is carried or out of
 * time, closes it, sends the outcome and changes the map or bans the player. Both paths count
 * ballots through countBallots, so the numbers sent and the decision follow the same rule.
 */
#include <cmath>
#include <string>

#include "game/VoteRules.h"

#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "multiplayer/GamePlayEvents.h"
#include "game/ISetup.h"

namespace kelv::vh {

namespace {

// The kinds also index a voter's m_lastVoteTimes, and castVote's range check relies on the map
// vote being the lowest and the team kick the highest.
constexpr Vote::VoteType c_mapVote = 0;
constexpr Vote::VoteType c_kickVote = 1;
constexpr Vote::VoteType c_teamKickVote = 2;
// The states of the vote event.
constexpr std::uint32_t c_voteOpened = 0;
constexpr std::uint32_t c_voteFailed = 1;
constexpr std::uint32_t c_votePassed = 2;
constexpr std::uint32_t c_voteAdded = 3;
// A player opens a vote of one kind at most this often.
constexpr float c_secondsBetweenIssues = 180.0f;

// The pattern must contain %s: without it find returns npos and replace throws std::out_of_range.
std::string withLabel(const std::string& pattern, Vote::VoteType kind)
{
    const char* label = kind == c_kickVote ? "Kick Vote" : kind == c_teamKickVote ? "Kick Vote (Team)" : "Map Vote";
    std::string text = pattern;
    text.replace(text.find("%s"), 2, label);
    return text;
}

// Keeps the low eight bits for the event's fields, so 300 would be sent as 44.
std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

} // namespace

int calcVotesNeeded(float majority, int voters)
{
    // A majority of 0.6 with 4 voters gives 2.4 and so 3 ballots. No voters at all still need 1,
    // and a majority of 1.5 with 4 voters gives 6, which becomes 5.
    const double needed = std::ceil(static_cast<double>(majority) * static_cast<double>(voters));
    // A majority above one can never be reached; it stays out of reach.
    if (needed > static_cast<double>(voters))
        return voters + 1;
    return needed >= 1.0 ? static_cast<int>(needed) : 1;
}

VoteRules::VoteRules(GameServer& server, std::array<std::uint8_t, 256>& mapVotes, const sarn::io::IClock& clock)
    : m_server(server), m_mapVotes(mapVotes), m_clock(&clock)
{
    m_mapVote.type = c_mapVote;
    m_kickPlayerVote.type = c_kickVote;
    m_kickTeamPlayerVotes[1].type = c_teamKickVote;
    m_kickTeamPlayerVotes[2].type = c_teamKickVote;
}

void VoteRules::setClock(const sarn::io::IClock& clock)
{
    // End times already set are not converted; a running vote is measured against the new clock
    // from here on.
    m_clock = &clock;
    for (Vote* vote : {&m_mapVote, &m_kickPlayerVote, &m_kickTeamPlayerVotes[0], &m_kickTeamPlayerVotes[1],
                       &m_kickTeamPlayerVotes[2]})
        vote->setClock(clock);
}

Vote& VoteRules::getVoteObjectFromType(Vote::VoteType kind, int team)
{
    if (kind == c_kickVote)
        return m_kickPlayerVote;
    // A team outside 0 to 2 would fall through to the map vote, which is why castVote checks the
    // team before it asks for the vote.
    if (kind == c_teamKickVote && team >= 0 && team <= 2)
        return m_kickTeamPlayerVotes[static_cast<std::size_t>(team)];
    return m_mapVote;
}

void VoteRules::cancelVotesAgainst(int playerId)
{
    // The map vote is left out because its target is a map index, which may equal a player id by
    // chance.
    for (Vote* vote : {&m_kickPlayerVote, &m_kickTeamPlayerVotes[1], &m_kickTeamPlayerVotes[2]})
        if (vote->target == playerId)
            vote->cancelVote();
}

int VoteRules::countVoters(int team) const
{
    int voters = 0;
    for (const auto& [id, connection] : m_server.getClients()) {
        const VHPlayer* player = connection->getPlayer();
        if (connection->getInGame() && player && !player->getIsAIPlayer() && (team == 0 || player->getTeam() == team))
            ++voters;
    }
    return voters;
}

namespace {

// The ballots per option of the players still in the game: a ballot of one
// who left counts for nothing.
std::array<int, 2> countBallots(const Vote& vote, const GameServer& server)
{
    // Index 0 holds the ballots for the proposal, index 1 those against. The count starts from the
    // raw ballots each time, since a voter can leave without the vote's own sums being marked
    // stale.
    std::array<int, 2> counts{};
    for (const auto& [playerId, option] : vote.votes) {
        const IClientConnection* connection = server.getClient(playerId);
        if (connection && connection->getInGame() && connection->getPlayer() && option >= 0 && option <= 1)
            ++counts[static_cast<std::size_t>(option)];
    }
    return counts;
}

} // namespace

bool VoteRules::castVote(Vote::VoteType kind, int voterId, int target, Vote::VoteOption option, int team)
{
    VHPlayer* voter = getVHPlayer(m_server.getPlayer(voterId));
    if (voter == nullptr)
        return false;
    if (team == 0)
        team = voter->getTeam();
    if (kind < c_mapVote || kind > c_teamKickVote || (kind == c_teamKickVote && team != 1 && team != 2))
        return false;
    Vote& vote = getVoteObjectFromType(kind, team);
    const VoteSettings& settings = m_settings;
    const bool enabled = kind == c_mapVote    ? settings.mapVote
                         : kind == c_kickVote ? settings.kickPlayerVote
                                              : settings.kickTeamPlayerVote;
    // The settings are copied in on each cast, so a switched-off kind refuses further ballots even
    // while it runs. The number of ballots needed stays as it was when the vote opened.
    vote.enabled = enabled;
    vote.setMajority(kind == c_mapVote    ? settings.mapVoteMajority
                     : kind == c_kickVote ? settings.kickPlayerMajority
                                          : settings.kickTeamPlayerMajority);
    auto refuse = [&](const std::string& text) {
        m_server.getChat().sayClient(voterId, text, false, false);
        return false;
    };
    if (!vote.enabled)
        return refuse(withLabel("Vote Failed: %s is disabled on server.", kind));
    // Read once before issueVote changes the answer: further down it still tells an opening ballot
    // from a joining one.
    const bool running = vote.voteInProgress();
    if (running && vote.target != target)
        return refuse(withLabel("Vote Failed: %s already in progress.", kind));
    VHPlayer* targetPlayer = nullptr;
    if (kind == c_mapVote) {
        // Without a game setup there are no entries, so each map index is refused.
        const std::size_t entries = gameSetup ? gameSetup->getMapListEntries().size() : 0;
        if (target < 0 || static_cast<std::size_t>(target) >= entries)
            return refuse("Vote Failed: Map id outside Map Cycle");
    } else {
        targetPlayer = getVHPlayer(m_server.getPlayer(target));
        if (targetPlayer == nullptr)
            return refuse("Vote Failed: Target player not found.");
    }
    if (kind == c_teamKickVote) {
        // A running vote also admits the team it was opened for, so a target who changes sides
        // does not shut his former team out.
        const bool sameTeam = running ? voter->getTeam() == targetPlayer->getTeam() || voter->getTeam() == vote.team
                                      : targetPlayer->getTeam() == voter->getTeam();
        if (!sameTeam)
            return refuse(withLabel("%s Failed: Target player not on the same team.", kind));
    }
    const float now = static_cast<float>(m_clock->now());
    float& lastIssued = voter->m_lastVoteTimes[static_cast<std::size_t>(kind)];
    if (!running) {
        // Zero means the player has not opened this kind yet. A vote opened at 100 blocks the next
        // one of its kind until 280; joining a running vote is not limited.
        if (lastIssued > 0.0f && lastIssued + c_secondsBetweenIssues > now)
            return refuse("Vote Failed: Minimum " + std::to_string(static_cast<int>(c_secondsBetweenIssues)) +
                          " seconds between issuing votes.");
        // The team has to be stored before the voters are counted, as a team kick counts that team
        // alone.
        if (targetPlayer)
            vote.team = targetPlayer->getTeam();
        else
            m_mapVotes.fill(0);
        const int voters = countVoters(kind == c_teamKickVote ? vote.team : 0);
        // The threshold is fixed here from the players present now; later arrivals and departures
        // do not move it.
        vote.issueVote(settings.votingTime, target, 0, 1, calcVotesNeeded(vote.getMajority(), voters));
        lastIssued = now;
    }
    const bool accepted = vote.layVote(voterId, target, option);
    if (kind == c_mapVote && target < static_cast<int>(m_mapVotes.size()))
        ++m_mapVotes[static_cast<std::size_t>(target)];
    if (accepted) {
        const std::array<int, 2> counts = countBallots(vote, m_server);
        VoteEvent event;
        event.target = byte(target);
        event.countA = byte(counts[0]);
        event.countB = byte(counts[1]);
        event.recordValue = byte(vote.votesNeeded);
        event.voterId = byte(voterId);
        // The duration goes out with the opening ballot alone; joining ballots send zero.
        event.votingTime = running ? 0.0f : settings.votingTime;
        event.state = running ? c_voteAdded : c_voteOpened;
        event.voteType = static_cast<std::uint32_t>(kind);
        m_server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
    }
    return accepted;
}

void VoteRules::updateVotes(float dt)
{
    // Slot 0 of the team votes is skipped: castVote admits a team kick for teams 1 and 2 only.
    for (Vote* vote : {&m_mapVote, &m_kickPlayerVote, &m_kickTeamPlayerVotes[1], &m_kickTeamPlayerVotes[2]})
        updateVoteSystemVote(*vote, dt);
}

void VoteRules::updateVoteSystemVote(Vote& vote, float dt)
{
    vote.update(dt);
    if (!vote.active)
        return;
    const bool kick = vote.type == c_kickVote || vote.type == c_teamKickVote;
    // With the target gone there is nobody to ban, so the vote closes with a chat message and no
    // vote event.
    if (kick && m_server.getPlayer(vote.target) == nullptr) {
        m_server.say(-1, "Vote failed: Target not found", false, true);
        vote.active = false;
        vote.endTime = 0.0f;
        return;
    }
    const std::array<int, 2> counts = countBallots(vote, m_server);
    // Enough ballots in favour end the vote early, while ballots against do not: with 3 needed,
    // the third one for it passes at once, and 2 wait for the time to run out.
    if (vote.voteInProgress() && counts[0] < vote.votesNeeded)
        return;
    // Closed before anything follows from it, so the next check does not conclude it again. An
    // early pass leaves the end time in the future, and without the reset voteInProgress would go
    // on holding off a new vote.
    vote.active = false;
    vote.endTime = 0.0f;
    const bool passed = counts[0] >= vote.votesNeeded;
    VoteEvent event;
    event.target = byte(vote.target);
    event.countA = byte(counts[0]);
    event.countB = byte(counts[1]);
    // A failed vote reports the ballots it was short of: 3 needed and 1 given sends 2.
    event.recordValue = passed ? 0 : byte(vote.votesNeeded - counts[0]);
    event.state = passed ? c_votePassed : c_voteFailed;
    event.voteType = static_cast<std::uint32_t>(vote.type >= 0 && vote.type <= 3 ? vote.type : 0);
    m_server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
    if (!passed)
        return;
    if (vote.type == c_mapVote)
        m_server.changeMap(vote.target);
    else
        m_server.getAdmin().banPlayer(vote.target, "Round");
}

} // namespace kelv::vh
