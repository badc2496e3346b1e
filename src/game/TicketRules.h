#pragma once
// The tickets of the teams: what a round starts with, what a death and the
// held area take, and the running counts of the objective mode.
#include <array>
#include <cstdint>
#include <limits>

#include "base/BaseIds.h"

namespace kelv::vh {

class IRuleSession;
class VHPlayer;

class TicketRules {
public:
    explicit TicketRules(IRuleSession& session) : m_session(session) {}

    // The rates of a fresh session.
    void init() { m_ticketLostAtEndPerMin = 1000.0f; }

    // A team's tickets at the start of a round.
    int startingTickets(int team) const;
    // The team's tickets over its starting tickets: 1 at the start of a round.
    float ticketFraction(int team) const;
    float getBleedTimer(int team) const;
    // Teams other than 1 or 2 are ignored.
    static void setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets);
    // What a death of the player costs its team while the round runs.
    void chargeForDeath(VHPlayer* player);
    // One tick of a team's countdown to its next lost ticket: without a group
    // and desperate it runs at the end rate; a team whose enemy holds 99 or
    // less of the area loses nothing and starts its interval again.
    void bleed(int team, float dt, bool noGroup, bool desperate, float enemyHeldArea);
    // The objective mode's running counts, which a death charges and the
    // playing tick restores.
    void keepNormalTicketCounts();
    void restoreNormalTicketCounts();
    int getNormalTicketCount(int team) const { return m_normalTicketCount[static_cast<std::size_t>(team - 1)]; }

    void setTicketRatio(float ratio) { m_ticketRatio = ratio; }
    float getTicketRatio() const { return m_ticketRatio; }
    void setAttackerTicketsMod(float mod) { m_attackerTicketsMod = mod; }
    float getAttackerTicketsMod() const { return m_attackerTicketsMod; }
    void setTicketLosePerDeath(std::uint32_t n) { m_ticketLosePerDeath = n; }
    // A rate that is not a positive number means no loss.
    void setTicketLostPerMin(sarn::u32 team, float ticketsPerMinute);
    // Seconds per lost ticket of team 1 or 2; infinite without loss.
    float getTicketLostInterval(sarn::u32 team) const;
    // A rate that is not a positive number means no loss.
    void setTicketLostAtEndPerMin(float ticketsPerMinute);

private:
    float ticketBase(int team) const;

    IRuleSession& m_session;
    float m_ticketRatio = 1.0f;
    float m_attackerTicketsMod = 1.0f;
    std::uint32_t m_ticketLosePerDeath = 1;
    // Team 1, then team 2.
    std::array<float, 2> m_ticketLostPerMin{};
    std::array<float, 2> m_scaledTicketLostPerMin{};
    std::array<float, 2> m_ticketLostInterval{std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::infinity()};
    float m_ticketLostAtEndPerMin = 0.0f;
    std::array<float, 2> m_bleedTimer{};
    std::array<int, 2> m_normalTicketCount{};
};

} // namespace kelv::vh
