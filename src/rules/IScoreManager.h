#pragma once
// The score manager as the game server reaches it when a level loads: it
// answers IID_INetworkable with the networkable that clients need. The game
// rules count every scoring happening through it.
#include <cstdint>

#include "base/IBase.h"
#include "io/Services.h"

namespace kelv::sarn::world {

class IPlayer;

// What a team holds of the round's score: its tickets, the nine round
// counters (counter() takes them in the order of a player's record) and the
// rounds it has won.
struct TeamScore {
    // Tickets and score first: the rules and their tests brace-fill these two.
    std::int32_t tickets = 0;
    // The sum of the points of the team's score events.
    std::int32_t score = 0;
    std::int32_t captures = 0;
    std::int32_t deaths = 0;
    std::int32_t kills = 0;
    std::int32_t defences = 0;
    std::int32_t objectives = 0;
    std::int32_t objectiveTeamKills = 0;
    std::int32_t attacks = 0;
    std::int32_t teamKills = 0;
    std::int32_t roundsWon = 0;

    static constexpr int c_counterCount = 9;
    // The round counters by their place in the record, deaths first; index 0 to 8.
    std::int32_t& counter(int index) { return this->*counterMember(index); }
    std::int32_t counter(int index) const { return this->*counterMember(index); }

    // Tickets never go below 0.
    void setTickets(std::int32_t n) { tickets = n < 0 ? 0 : n; }
    void subTicket(std::int32_t n)
    {
        const std::int64_t left = std::int64_t{tickets} - n;
        tickets = left < 0 ? 0 : left > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(left);
    }

private:
    static std::int32_t TeamScore::*counterMember(int index)
    {
        static constexpr std::int32_t TeamScore::*members[c_counterCount] = {
            &TeamScore::deaths,  &TeamScore::kills,      &TeamScore::captures,
            &TeamScore::defences, &TeamScore::objectives, &TeamScore::objectiveTeamKills,
            &TeamScore::attacks, &TeamScore::teamKills,  &TeamScore::score};
        return members[static_cast<unsigned>(index)];
    }
};

class IScoreManager : public IBase {
public:
    // The round's result, as the event log and the statistics script write it.
    virtual std::uint8_t getWinner() const = 0;
    virtual std::uint8_t getVictoryType() const = 0;
    // Team 1 or 2.
    virtual TeamScore getTeamScore(unsigned team) const = 0;
    // The team's own record, which the rules change; null for a team other than 1 or 2.
    virtual TeamScore* getTeamScoreRecord(unsigned team) = 0;
    // Adds the points of the score message kind to the player and its team.
    virtual void scoreEvent(IPlayer* player, int kind) = 0;
    // 0 draw, 1 or 2.
    virtual void setWinner(std::uint8_t team) = 0;
    // 0 draw, 1 plain, 2 minor, 3 major.
    virtual void setVictoryType(std::uint8_t type) = 0;
    // Every score back to the start of a round.
    virtual void reset() = 0;

protected:
    ~IScoreManager() override = default;
};

// Null until the game rules install theirs.
inline constinit IScoreManager*& scoreManager = io::Services::s_process.scoreManager;

} // namespace kelv::sarn::world
