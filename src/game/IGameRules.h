#pragma once
// The game server's rules and switches as the console commands reach them.
// The commands cannot see the game server's own header (its game types
// clash with the commands' enumerations), so they go through this.
#include <cstdint>
#include <string>

#include "base/IBase.h"

namespace kelv::vh {

class IGameRules {
public:
    virtual float getSoldierFFRatio() const = 0;
    virtual float getVehicleFFRatio() const = 0;
    virtual float getSoldierFFRatioOnSplash() const = 0;
    virtual float getVehicleFFRatioOnSplash() const = 0;
    virtual float getKickBack() const = 0;
    virtual float getKickBackOnSplash() const = 0;
    virtual std::uint8_t getAssultTeam() const = 0;
    // Friendly-fire factors are kept within 0 to 2.
    virtual void setSoldierFFRatio(float ratio) = 0;
    virtual void setVehicleFFRatio(float ratio) = 0;
    virtual void setSoldierFFRatioOnSplash(float ratio) = 0;
    virtual void setVehicleFFRatioOnSplash(float ratio) = 0;
    virtual void setKickBack(float share) = 0;
    virtual void setKickBackOnSplash(float share) = 0;
    virtual void setAssultTeam(std::uint8_t team) = 0;
    virtual float getTicketRatio() const = 0;
    virtual void setTicketRatio(float ratio) = 0;
    virtual void setNumberOfTickets(sarn::u32 team, sarn::u32 tickets) = 0;
    virtual void setNumberOfTicketPerPlayer(sarn::u32 team, sarn::u32 ticketsPerPlayer) = 0;
    virtual void setTicketLostPerMin(sarn::u32 team, float ticketsPerMinute) = 0;
    virtual std::uint32_t getTimeLimit() const = 0;
    // Also tells the clients in the game the rules.
    virtual void setTimeLimit(std::uint32_t seconds) = 0;
    virtual void setTeamRatio(float team1, float team2) = 0;
    // The local human player's team, when there is one.
    virtual void setTeam(int team) = 0;
    virtual void clearDebugLines() = 0;
    virtual void setMaxNameTagDistance(float distance, float scopeDistance) = 0;
    virtual void addFirstNameOnTeam(sarn::u32 team, const std::string& name) = 0;
    virtual void addSecondNameOnTeam(sarn::u32 team, const std::string& name) = 0;
    virtual std::string getRandomNameForTeam(sarn::u32 team) const = 0;
    virtual bool getRandomNames() const = 0;
    virtual void setRandomNames(bool on) = 0;
    virtual bool getIsAiLevel() const = 0;
    virtual void setIsAiLevel(bool on) = 0;
    virtual bool getSpawnAtCameraPosition() const = 0;
    virtual void setSpawnAtCameraPosition(bool on) = 0;
    virtual bool getStatsGatheringEnabled(int connectionId) const = 0;
    virtual void setStatsGatheringEnabled(int connectionId, bool on) = 0;
    // Ends the network server for good.
    virtual void disconnect() = 0;
    virtual float getPacketDropRatio() const = 0;
    virtual void setPacketDropRatio(float ratio) = 0;
    virtual int getTagPlayerId() const = 0;
    virtual void setTagPlayerId(int id) = 0;
    virtual void setDebugFreeCameraEnter(bool on) = 0;
    virtual int getBandwidthChokeLimit() const = 0;
    virtual void setBandwidthChokeLimit(int bytesPerSecond) = 0;

protected:
    ~IGameRules() = default;
};

// Process-wide switches the server only stores: script file caching, the
// soldiers' animation tweaking and the frustum grid.
inline bool conFileCacheEnabled = true;
inline bool animationTweakingEnabled = false;
inline bool globalUseGrid = false;

// The rules of the game object; null while it is no game server.
IGameRules* currentGameRules();

} // namespace kelv::vh
