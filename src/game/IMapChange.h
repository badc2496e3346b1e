#pragma once
// Changes of map and round that the rule commands ask for but that come with
// the start-up's map change and the round logic: the commands reach them
// through these interfaces, and are unknown to the console while no one
// implements them.
#include <cstdint>
#include <string>

#include "base/math/Vector.h"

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
    // Makes (level, mode, mod) the next level when the level has the mode's
    // script; false, and the next level stays, otherwise.
    virtual bool setNextLevel(const std::string& level, const std::string& mode, const std::string& mod) = 0;
    virtual bool getExitAtRestart() const = 0;
    virtual void setExitAtRestart(bool on) = 0;
    virtual void setMissionNr(std::uint32_t number) = 0;
    virtual bool getShowAIStats() const = 0;
    virtual void setShowAIStats(bool on) = 0;
    virtual bool getShowNetworkInfo() const = 0;
    virtual void setShowNetworkInfo(bool on) = 0;
    // Saves, closes and starts the process again (or ends it at exit-at-restart).
    virtual void restartProcess() = 0;

    // ---- the change of map at the end of a map's last round ----
    // The level of the map-list entry after the current one (the preset next
    // level first); with wrap the first entry follows the last.
    virtual std::string nextLevelInMaplist(bool wrap) = 0;
    // Set while the start-up hosts by its settings: the restart then needs no
    // "+hostServer 1".
    virtual bool getHostFlag() const = 0;
    // Shuts the server down and starts the program again with the extra
    // arguments on its command line. It comes back: the frame loop ends after
    // the current frame, and the image is replaced once everything is closed.
    virtual void restartVh6620exe(const std::string& extraArguments, const std::string& mod) = 0;
};

// The round logic's side.
class IRoundRules {
public:
    virtual ~IRoundRules() = default;
    // A new round on the current map at once.
    virtual void restartMap() = 0;
    // Ends the round with no winner; its end game changes the map.
    virtual void restartServer() = 0;
    // The team's current tickets, at once; never below 0.
    virtual void setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets) = 0;
    // A vote of the type (0 map, 1 kick, 2 kick a team's player) by the voter.
    virtual bool vote(int type, int voterId, int target) = 0;
    // The victim's answer to the last team kill against him.
    virtual void answerTeamKill(int victimId, bool punish) = 0;
    virtual void suicide(int playerId) = 0;
    // The spawn step for the player of the client connection, at once.
    virtual void spawnClientPlayer(int clientId) = 0;
    virtual void createAIPlayer(const std::string& name, int team, int kit, const sarn::Pos3& position) = 0;
    virtual void createUnspawnedAIPlayer(const std::string& name, int team) = 0;
    // Writes the level's precache script; true when all of it was written.
    virtual bool writePrecache() = 0;
};

inline IMapChange* mapChange = nullptr;
inline IRoundRules* roundRules = nullptr;

} // namespace kelv::vh
