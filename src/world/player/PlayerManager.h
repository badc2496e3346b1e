#pragma once
// The standard player manager. It holds plain pointers: the players belong
// to whoever created them (the game server), which removes a player here
// before destroying it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/Hash.h"
#include "world/player/IPlayerManager.h"

namespace kelv::sarn::world {

class PlayerManager : public SimpleComponent<IPlayerManager, IID_IPlayerManager> {
public:
    static constexpr unsigned c_nameBuckets = 3011;

    PlayerManager();
    ~PlayerManager() override;

    void addPlayer(IPlayer* player) override;
    void removePlayer(IPlayer* player) override;
    IPlayer* getPlayerFromName(const std::string& name) override;
    IPlayer* getPlayerFromId(int id) override;
    IPlayer* getNextPlayerFromId(int id) override;
    IPlayer* getLocalHumanPlayer() override { return m_localHuman; }
    void setLocalHumanPlayer(IPlayer* player) override { m_localHuman = player; }
    void setLocalHumanPlayer(int id) override { m_localHuman = getPlayerFromId(id); }
    const PlayerList& getPlayers() override { return m_players; }
    const PlayerList& getPlayersSortedByScore() override;
    void updatePlayers(float step, UpdateFreqencyType type, u32 argument) override;
    void registerPlayerClass(u32 classId, const std::string& name) override { m_classes[classId] = name; }
    void getPlayerClasses(PlayerClassList& out) override;
    const std::string& getClassNameFromPlayerClassID(u32 classId) override;
    IPlayer* createPlayer(u32 classId, const std::string& name, int id) override;
    IPlayer* createPlayer(const std::string& className, const std::string& name, int id) override;
    void setFirstFreeId(int first) override { m_firstFreeId = first < 0 ? 0 : first; }
    bool saveAllPlayers(const std::string& fileName) override;
    IPlayer* getActivePlayer() override { return m_active; }
    void setActivePlayer(IPlayer* player) override { m_active = player; }
    int getNumberOfPlayers() override { return static_cast<int>(m_players.size()); }
    int getNrOfPlayerInTeam(int team) override;
    int getTeamToAddPlayer(float weight1, float weight2) override;
    bool deactivatePlayer(int id) override;
    bool reactivatePlayer(int id) override;
    bool renamePlayer(IPlayer* player, std::string newName) override;
    int getNumberOfHumanPlayers() override;
    int getNrOfHumanPlayerInTeam(int team) override;
    int getNumberOfConnectedHumanPlayers() override;
    int getNrOfConnectedHumanPlayerInTeam(int team) override;

    // The source of the coin that settles a tie of teams; the C library's
    // rand unless replaced.
    void setRandomSource(std::function<int()> source) { m_random = std::move(source); }

private:
    // Takes one list position out; an update pass in progress skips over it.
    void erasePosition(PlayerList::iterator position);
    void eraseNameEntriesOf(IPlayer* player);
    template <class Keep>
    int countPlayers(const Keep& keep);

    IPlayer* m_active = nullptr;
    PlayerList m_players;
    PlayerList m_sorted;
    NoCaseStringHash<IPlayer*> m_names{c_nameBuckets};
    std::map<u32, std::string> m_classes;
    std::map<int, IPlayer*> m_ids;
    std::map<int, IPlayer*> m_parked;
    // Players made for scripts, whose reference the manager holds.
    std::vector<IPlayer*> m_scriptPlayers;
    int m_firstFreeId = 0;
    IPlayer* m_localHuman = nullptr;
    std::function<int()> m_random;
    // The next positions of the update passes in progress, kept valid
    // across removals.
    std::vector<PlayerList::iterator*> m_cursors;
};

} // namespace kelv::sarn::world
