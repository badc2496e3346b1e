/*
 * Keeps the roster of players and answers questions about it: lookup by name or id, ranking, team
 * counts and the team for a newcomer. The arrival list, the id map and the name index describe the
 * same players, so code that adds, parks, renames or removes one has to keep them in step. Team
 * and score are read from the player at each call through standingOf, not stored. A running update
 * pass registers its position in m_cursors, which lets a player be removed from inside its own
 * update.
 */
#include "world/player/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>
#include <vector>

#include "base/ClassManager.h"
#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "base/StringUtil.h"
#include "io/IConsoleSaveable.h"
#include "io/InstallationPath.h"
#include "io/MemStream.h"
#include "world/player/IPlayerStanding.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::world {

IPlayerManager* playerManager = nullptr;

namespace {

// The game's view of a player; a player without one stands in no team.
struct Standing {
    int team = 0;
    int score = 0;
    int kills = 0;
    int deaths = 0;
    bool connected = false;
    double connectTime = 0.0;
};

// A player that does not answer IPlayerStanding gets the defaults, so a count for team 0 includes
// it.
Standing standingOf(IPlayer* player)
{
    Standing s;
    if (auto* game = static_cast<IPlayerStanding*>(player->queryInterface(IID_IPlayerStanding))) {
        s.team = game->getTeam();
        s.score = game->getScore();
        s.kills = game->getKills();
        s.deaths = game->getDeaths();
        s.connected = game->getIsConnected();
        s.connectTime = game->getConnectTime();
    }
    return s;
}

// A local human counts without being asked for a standing. A remote one counts only if its
// standing reports a connection, so a remote player without a standing is left out.
bool isConnectedHuman(IPlayer* player)
{
    return !player->getIsAIPlayer() && (!player->getIsRemote() || standingOf(player).connected);
}

template <class Map>
void eraseValue(Map& map, IPlayer* player)
{
    std::erase_if(map, [player](const auto& entry) { return entry.second == player; });
}

} // namespace

PlayerManager::PlayerManager() : m_random([] { return std::rand(); }) {}

PlayerManager::~PlayerManager()
{
    // The global is cleared only while it points here, so destroying a second manager leaves the
    // one in use alone.
    if (playerManager == this)
        playerManager = nullptr;
    for (IPlayer* player : m_scriptPlayers)
        player->release();
}

void PlayerManager::addPlayer(IPlayer* player)
{
    if (player == nullptr)
        return;
    m_players.push_back(player);
    // An id or name already in use keeps its first holder; the newcomer still joins the list and
    // becomes the active player.
    m_ids.try_emplace(player->getId(), player);
    if (!m_names.exists(player->getName()))
        m_names.insert(player->getName(), player);
    m_active = player;
}

void PlayerManager::erasePosition(PlayerList::iterator position)
{
    // Cursors move off the position before it is erased, as they would dangle afterwards. If a
    // pass waits at B in the list A, B, C, removing B makes it go on with C.
    for (PlayerList::iterator* cursor : m_cursors)
        if (*cursor == position)
            ++*cursor;
    m_players.erase(position);
}

void PlayerManager::eraseNameEntriesOf(IPlayer* player)
{
    IPlayer* holder = nullptr;
    // The entry goes only if it leads to this player, since another player may hold the same name.
    if (m_names.get(player->getName(), holder) && holder == player) {
        m_names.remove(player->getName());
        return;
    }
    // The player's name changed behind the index: find its entry by value.
    std::vector<std::string> keys;
    // The keys are gathered first, so the index does not change while forEach walks it.
    m_names.forEach([&](const std::string& key, IPlayer* value) {
        if (value == player)
            keys.push_back(key);
    });
    for (const std::string& key : keys)
        m_names.remove(key);
}

// The active player is cleared whoever is removed, even when the argument is null.
void PlayerManager::removePlayer(IPlayer* player)
{
    m_active = nullptr;
    if (player == nullptr)
        return;
    eraseNameEntriesOf(player);
    for (auto it = m_players.begin(); it != m_players.end();) {
        // The successor is taken before the erase, which invalidates the current iterator. The
        // walk goes on to the end, so a player listed twice is removed twice.
        auto next = std::next(it);
        if (*it == player)
            erasePosition(it);
        it = next;
    }
    // Entries of other players under the same id stay; nothing may point at
    // a player that its owner is about to destroy.
    eraseValue(m_ids, player);
    eraseValue(m_parked, player);
    std::erase(m_scriptPlayers, player);
    m_sorted.remove(player);
    if (m_localHuman == player || m_players.empty())
        m_localHuman = nullptr;
}

IPlayer* PlayerManager::getPlayerFromName(const std::string& name)
{
    IPlayer* player = nullptr;
    return m_names.get(name, player) ? player : nullptr;
}

IPlayer* PlayerManager::getPlayerFromId(int id)
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

// Walks the ids in ascending order and wraps at the end: with ids 2, 5 and 9, 5 gives 9 and 9
// gives 2. A lone player is its own successor, and an unknown id gives null.
IPlayer* PlayerManager::getNextPlayerFromId(int id)
{
    auto it = m_ids.find(id);
    if (it == m_ids.end())
        return nullptr;
    ++it;
    return it == m_ids.end() ? m_ids.begin()->second : it->second;
}

// Each standing is read once before sorting, so the comparison works on fixed values. The result
// is a reference to m_sorted, which the next call refills.
const PlayerList& PlayerManager::getPlayersSortedByScore()
{
    // Stable, so players alike on every key keep their order of arrival.
    std::vector<std::pair<IPlayer*, Standing>> ranked;
    ranked.reserve(m_players.size());
    for (IPlayer* player : m_players)
        ranked.emplace_back(player, standingOf(player));
    // Higher score wins, then more kills, then fewer deaths, then the later connection. With equal
    // scores and kills, a player with 2 deaths ranks above one with 3.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) {
        const Standing& a = l.second;
        const Standing& b = r.second;
        if (a.score != b.score)
            return a.score > b.score;
        if (a.kills != b.kills)
            return a.kills > b.kills;
        if (a.deaths != b.deaths)
            return a.deaths < b.deaths;
        return a.connectTime > b.connectTime;
    });
    m_sorted.clear();
    for (const auto& entry : ranked)
        m_sorted.push_back(entry.first);
    return m_sorted;
}

void PlayerManager::updatePlayers(float step, UpdateFreqencyType type, u32 argument)
{
    PlayerList::iterator next = m_players.begin();
    // The cursor already points past the player being updated, so that player may remove itself,
    // and erasePosition moves the cursor if the next one goes. Nested passes each register their
    // own cursor and take it off in reverse order.
    m_cursors.push_back(&next);
    while (next != m_players.end()) {
        IPlayer* player = *next;
        ++next;
        if (player->getUpdateFrequencyType() == type)
            player->handleUpdate(step, argument);
    }
    m_cursors.pop_back();
}

void PlayerManager::getPlayerClasses(PlayerClassList& out)
{
    for (const auto& [id, name] : m_classes)
        out.emplace_back(id, name);
}

const std::string& PlayerManager::getClassNameFromPlayerClassID(u32 classId)
{
    auto it = m_classes.find(classId);
    return it == m_classes.end() ? c_unknownPlayerClass : it->second;
}

// A negative id asks for a free one. A given id that is taken fails with the active player
// untouched, while a taken name or a failed creation also clears the active player.
IPlayer* PlayerManager::createPlayer(u32 classId, const std::string& name, int id)
{
    if (id < 0) {
        id = m_firstFreeId;
        // The map is sorted, so the walk stops at the first gap from m_firstFreeId on: with ids 0,
        // 1 and 3 in use and a first id of 0, it ends at 2.
        for (auto it = m_ids.lower_bound(id); it != m_ids.end() && it->first == id; ++it)
            ++id;
    } else if (m_ids.count(id) != 0) {
        return nullptr;
    }
    const std::string clean = cleanName(name);
    if (m_names.exists(clean)) {
        m_active = nullptr;
        return nullptr;
    }
    auto* player = static_cast<IPlayer*>(classManager.createInstance(classId, IID_IPlayer, nullptr));
    if (player == nullptr) {
        m_active = nullptr;
        return nullptr;
    }
    player->setName(clean);
    player->setId(id);
    addPlayer(player);
    return player;
}

IPlayer* PlayerManager::createPlayer(const std::string& className, const std::string& name, int id)
{
    // Compares, without regard to case, only as many characters as className has, and takes the
    // first match in ascending class id: "play" selects "Player".
    for (const auto& [classId, registered] : m_classes)
        if (strncasecmp(registered.c_str(), className.c_str(), className.size()) == 0) {
            IPlayer* player = createPlayer(classId, name, id);
            if (player)
                m_scriptPlayers.push_back(player);
            return player;
        }
    return nullptr;
}

bool PlayerManager::saveAllPlayers(const std::string& fileName)
{
    // Built whole first: the file is replaced only by a complete script.
    auto script = SmartPtr<io::MemStream>::adopt(new io::MemStream);
    // Players without IConsoleSaveable are skipped. One that fails to write its lines ends the
    // save before writeScriptFile is reached.
    for (IPlayer* player : m_players) {
        auto* saveable = static_cast<io::IConsoleSaveable*>(player->queryInterface(io::IID_IConsoleSaveable));
        if (saveable && !saveable->makeScript(static_cast<io::IMemStream*>(script.get())))
            return false;
    }
    const char* data = static_cast<const char*>(script->getPtr());
    return io::writeScriptFile(fileName, "Player.saveAll", std::string(data, data ? script->getSize() : 0));
}

template <class Keep>
int PlayerManager::countPlayers(const Keep& keep)
{
    return static_cast<int>(std::count_if(m_players.begin(), m_players.end(), keep));
}

int PlayerManager::getNrOfPlayerInTeam(int team)
{
    return countPlayers([team](IPlayer* p) { return standingOf(p).team == team; });
}

// Picks the team furthest below its share of the weights, then the team whose gain leaves the
// better balance, and last the coin.
int PlayerManager::getTeamToAddPlayer(float weight1, float weight2)
{
    const double k1 = getNrOfPlayerInTeam(1);
    const double k2 = getNrOfPlayerInTeam(2);
    const double total = k1 + k2;
    const double weights = static_cast<double>(weight1) + static_cast<double>(weight2);
    // Without a usable share of each team only the coin decides.
    if (weights != 0.0 && std::isfinite(weights)) {
        const double t1 = weight1 / weights;
        const double t2 = weight2 / weights;
        if (total > 0) {
            // How far each team is above its share. With equal weights and 3 against 2 players, d1
            // is 0.1 and d2 is -0.1, so the newcomer goes to team 2.
            const double d1 = k1 / total - t1;
            const double d2 = k2 / total - t2;
            if (d1 > d2)
                return 2;
            if (d2 > d1)
                return 1;
        }
        const double n = total + 1;
        // The imbalance if the newcomer joined team 1 (e1) or team 2 (e2); the smaller one wins.
        // With weights 2 and 1 and teams of 2 and 1, e1 is about 0.17 and e2 about -0.33, so team
        // 1 is chosen. Two empty teams of equal weight give 1 and -1, which leaves it to the coin.
        const double e1 = ((k1 + 1) / n - t1) - (k2 / n - t2);
        const double e2 = (k1 / n - t1) - ((k2 + 1) / n - t2);
        if (std::fabs(e1) > std::fabs(e2))
            return 2;
        if (std::fabs(e2) > std::fabs(e1))
            return 1;
    }
    return (m_random() & 1) + 1;
}

bool PlayerManager::deactivatePlayer(int id)
{
    auto entry = m_ids.find(id);
    if (entry == m_ids.end())
        return false;
    IPlayer* player = entry->second;
    auto position = std::find(m_players.begin(), m_players.end(), player);
    if (position == m_players.end())
        return false;
    // The name entry is left alone: the name stays reserved, and getPlayerFromName still finds the
    // parked player.
    erasePosition(position);
    m_ids.erase(entry);
    if (m_localHuman == player)
        m_localHuman = nullptr;
    return m_parked.try_emplace(id, player).second;
}

bool PlayerManager::reactivatePlayer(int id)
{
    auto entry = m_parked.find(id);
    if (entry == m_parked.end())
        return false;
    IPlayer* player = entry->second;
    // The player rejoins at the end of the list, so it loses its old place in the order of
    // arrival.
    m_players.push_back(player);
    m_ids.try_emplace(player->getId(), player);
    m_parked.erase(entry);
    if (!player->getIsRemote() && !player->getIsAIPlayer())
        m_localHuman = player;
    return true;
}

bool PlayerManager::renamePlayer(IPlayer* player, std::string newName)
{
    if (player == nullptr)
        return false;
    newName = cleanName(newName);
    IPlayer* holder = nullptr;
    // Refuses a name in use, including the player's current one, and a player that the index does
    // not hold under its current name.
    if (m_names.exists(newName) || !m_names.get(player->getName(), holder) || holder != player)
        return false;
    // The old entry has to go before setName, because getName supplies its key. The insert reads
    // the name back, so the index matches what the player really stored.
    m_names.remove(player->getName());
    player->setName(newName);
    m_names.insert(player->getName(), player);
    return true;
}

int PlayerManager::getNumberOfHumanPlayers()
{
    return countPlayers([](IPlayer* p) { return !p->getIsAIPlayer(); });
}

int PlayerManager::getNrOfHumanPlayerInTeam(int team)
{
    return countPlayers([team](IPlayer* p) { return !p->getIsAIPlayer() && standingOf(p).team == team; });
}

int PlayerManager::getNumberOfConnectedHumanPlayers()
{
    return countPlayers(isConnectedHuman);
}

int PlayerManager::getNrOfConnectedHumanPlayerInTeam(int team)
{
    return countPlayers([team](IPlayer* p) { return isConnectedHuman(p) && standingOf(p).team == team; });
}

} // namespace kelv::sarn::world
