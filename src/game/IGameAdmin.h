#pragma once
// What the administration commands ask of the game server. IGameAdmin holds
// what the game server keeps itself: the team-kill rules, the connection-type
// limit, the round state for the pause, remote administration and the address
// ban list of its network server. ISessionAdmin holds the votes, kicks and
// changes of map of the session rules. Each is found on the game object by
// its own interface id; while nothing answers one, its commands are not found.
#include <string>
#include <vector>

#include "base/IBase.h"
#include "game/GameIds.h"
#include "game/IGameServer.h"
#include "world/GameStatus.h"

namespace kelv::vh {

class IGameAdmin : public sarn::IBase {
public:
    virtual float getSpawnDelayPenaltyForTK() const = 0;
    virtual void setSpawnDelayPenaltyForTK(float penalty) = 0;
    // 0 switches team-kill kicks off.
    virtual float getNrOfTKToKick() const = 0;
    virtual void setNrOfTKToKick(float count) = 0;
    virtual bool getBanPlayerOnTKKick() const = 0;
    virtual void setBanPlayerOnTKKick(bool on) = 0;
    virtual bool getTKPunishMode() const = 0;
    virtual void setTKPunishMode(bool on) = 0;
    // Connection types by their number, 0 to 5.
    virtual int getConnectionTypeLimit() const = 0;
    // Lowers every connected client above the limit to it.
    virtual void setConnectionTypeLimit(int type) = 0;

    virtual GameStatus getRoundStatus() const = 0;
    virtual void setRoundStatus(GameStatus status) = 0;

    // False, and nothing changes, for a password that is refused.
    virtual bool enableRemoteAdmin(const std::string& password) = 0;
    virtual void disableRemoteAdmin() = 0;

    // Whether a network server holds a ban list; without one the ban
    // operations change nothing.
    virtual bool hasBanList() const = 0;
    virtual bool addAddressToBanList(const std::string& address, const std::string& period) = 0;
    virtual bool removeAddressFromBanList(const std::string& address) = 0;
    virtual void clearBanList() = 0;
    // The entries in the display form ("IP: ..."), or in the saved form
    // without round bans; false without a ban list.
    virtual bool getBanList(std::vector<std::string>& lines, bool forDisplay) = 0;
    // The peer address ("a.b.c.d:port") of a player's client connection;
    // false when the id names no client connection.
    virtual bool hasClient(int playerId) const = 0;
    virtual bool getClientAddress(int playerId, std::string& address) const = 0;

protected:
    ~IGameAdmin() override = default;
};

// The vote rules: one switch and one majority ratio per kind of vote (the
// team kick vote's count for both teams), and the time a vote stays open.
struct VoteSettings {
    bool mapVote = true;
    float mapVoteMajority = 0.6f;
    bool kickPlayerVote = true;
    float kickPlayerMajority = 0.6f;
    bool kickTeamPlayerVote = true;
    float kickTeamPlayerMajority = 0.6f;
    float votingTime = 60.0f;
};

class ISessionAdmin : public sarn::IBase {
public:
    virtual VoteSettings& getVoteSettings() = 0;
    // Queues the kick of the player of a client connection; nothing for
    // anyone else (a bot, a player who left).
    virtual void kickPlayer(int playerId) = 0;
    // The player whose name equals the text, case ignored.
    virtual void kickPlayerByName(const std::string& name) = 0;
    // Ends the round for the level when the mod has it in that mode; else
    // reports on the main console and the round goes on.
    virtual void changeMap(const std::string& level, const std::string& mode, const std::string& mod) = 0;
    // The map-list entry at the index; nothing for an index past the list.
    virtual void changeMap(int index) = 0;

protected:
    ~ISessionAdmin() override = default;
};

// An interface of the game object, or null while there is none.
template <class Face>
Face* gameFace(sarn::u32 iid)
{
    return game ? static_cast<Face*>(game->queryInterface(iid)) : nullptr;
}

} // namespace kelv::vh
