#pragma once
// The score manager as the game server reaches it when a level loads: it
// answers IID_INetworkable with the networkable that clients need.
#include <cstdint>

#include "base/IBase.h"

namespace kelv::sarn::world {

// What a team holds of the round's score.
struct TeamScore {
    std::int32_t tickets = 0;
};

class IScoreManager : public IBase {
public:
    // The round's result, as the event log and the statistics script write it.
    virtual std::uint8_t getWinner() const { return 0; }
    virtual std::uint8_t getVictoryType() const { return 0; }
    // Team 1 or 2.
    virtual TeamScore getTeamScore(unsigned team) const
    {
        (void)team;
        return {};
    }

protected:
    ~IScoreManager() override = default;
};

// Null until the game rules install theirs.
inline IScoreManager* scoreManager = nullptr;

} // namespace kelv::sarn::world
