#pragma once
// Changes of map and round that the rule commands ask for but that come with
// the start-up's map change and the round logic: the commands reach them
// through these interfaces, and are unknown to the console while no one
// implements them.
#include <cstdint>
#include <string>

namespace kelv::vh {

// The start-up's side: the next level, the process restart and the
// switches that only the start-up keeps.
class IMapChange {
public:
    virtual ~IMapChange() = default;
    // Makes the current level the next one, then has the game server end the
    // round for a restart.
    virtual void restartServer() = 0;
    // Ends the round at once for a change to the next map.
    virtual void runNextLevel() = 0;
    // Makes (level, mode, mod) the next level when the level has the mode's script.
    virtual void setNextLevel(const std::string& level, const std::string& mode, const std::string& mod) = 0;
    virtual bool getExitAtRestart() const = 0;
    virtual void setExitAtRestart(bool on) = 0;
    virtual void setMissionNr(std::uint32_t number) = 0;
    virtual bool getShowAIStats() const = 0;
    virtual void setShowAIStats(bool on) = 0;
    virtual bool getShowNetworkInfo() const = 0;
    virtual void setShowNetworkInfo(bool on) = 0;
};

// The round logic's side.
class IRoundRules {
public:
    virtual ~IRoundRules() = default;
    // A new round on the current map at once.
    virtual void restartMap() = 0;
    // The team's current tickets, at once; never below 0.
    virtual void setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets) = 0;
};

inline IMapChange* mapChange = nullptr;
inline IRoundRules* roundRules = nullptr;

} // namespace kelv::vh
