#pragma once
// The registry of players: creation by class, lookup by id and name, the
// active and local human players, ranking, team counts and choice, parking.
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "base/IBase.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

using PlayerList = std::list<IPlayer*>;
using PlayerClassList = std::vector<std::pair<u32, std::string>>;

class IPlayerManager : public IBase {
public:
    virtual void addPlayer(IPlayer* player) = 0;
    virtual void removePlayer(IPlayer* player) = 0;
    // Parked players are found by name, not by id.
    virtual IPlayer* getPlayerFromName(const std::string& name) = 0;
    virtual IPlayer* getPlayerFromId(int id) = 0;
    // The player of the next higher id, wrapping to the lowest; null when
    // no player has id.
    virtual IPlayer* getNextPlayerFromId(int id) = 0;
    virtual IPlayer* getLocalHumanPlayer() = 0;
    virtual void setLocalHumanPlayer(IPlayer* player) = 0;
    virtual void setLocalHumanPlayer(int id) = 0;
    virtual const PlayerList& getPlayers() = 0;
    // Valid until the next call.
    virtual const PlayerList& getPlayersSortedByScore() = 0;
    virtual void updatePlayers(float step, UpdateFreqencyType type, u32 argument) = 0;
    virtual void registerPlayerClass(u32 classId, const std::string& name) = 0;
    // Appends, in ascending class id order.
    virtual void getPlayerClasses(PlayerClassList& out) = 0;
    virtual const std::string& getClassNameFromPlayerClassID(u32 classId) = 0;
    // A negative id takes the lowest free one (see setFirstFreeId). The caller
    // owns the reference.
    virtual IPlayer* createPlayer(u32 classId, const std::string& name, int id) = 0;
    // The first class, by id, whose name begins with className (any case).
    // Made for scripts: the manager keeps the reference until the player is
    // removed (the remover takes it) or the manager ends.
    virtual IPlayer* createPlayer(const std::string& className, const std::string& name, int id) = 0;
    // A negative id at creation takes the lowest free one at or above first:
    // the ids below it belong to others (the game's client connections).
    virtual void setFirstFreeId(int first) = 0;
    virtual bool saveAllPlayers(const std::string& fileName) = 0;
    virtual IPlayer* getActivePlayer() = 0;
    virtual void setActivePlayer(IPlayer* player) = 0;
    virtual int getNumberOfPlayers() = 0;
    virtual int getNrOfPlayerInTeam(int team) = 0;
    // 1 or 2, for the two team weights.
    virtual int getTeamToAddPlayer(float weight1, float weight2) = 0;
    virtual bool deactivatePlayer(int id) = 0;
    virtual bool reactivatePlayer(int id) = 0;
    virtual bool renamePlayer(IPlayer* player, std::string newName) = 0;
    virtual int getNumberOfHumanPlayers() = 0;
    virtual int getNrOfHumanPlayerInTeam(int team) = 0;
    virtual int getNumberOfConnectedHumanPlayers() = 0;
    virtual int getNrOfConnectedHumanPlayerInTeam(int team) = 0;

protected:
    ~IPlayerManager() override = default;
};

// The class name of a player class that is not registered.
inline const std::string c_unknownPlayerClass = "UnknownPlayerClass";

// The process-wide manager; null until the world module creates it.
extern IPlayerManager* playerManager;

} // namespace kelv::sarn::world
