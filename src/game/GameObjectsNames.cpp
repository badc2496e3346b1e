// The game object's player names, scout cameras and lists.
#include <algorithm>
#include <cstdlib>

#include "base/Debug.h"
#include "game/Game.h"
#include "game/ISetup.h"
#include "game/VHPlayer.h"
#include "world/ICameraObject.h"
#include "world/IPlayerControlObject.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

constexpr int c_randomTries = 20;
constexpr int c_scoutCameraViewMode = 17;

// Answers false when there is no player manager, so any name can then be given out.
bool nameInUse(const std::string& name)
{
    return sarn::world::playerManager && sarn::world::playerManager->getPlayerFromName(name) != nullptr;
}

// The first of base + "1", base + "2", … (or from 2 on) that nobody has.
std::string numbered(const std::string& base, int first)
{
    // Counts upwards without a limit; the finite number of players guarantees that a free number
    // turns up.
    for (int n = first;; ++n) {
        std::string name = base + std::to_string(n);
        if (!nameInUse(name))
            return name;
    }
}

// Needs a count above zero, since it takes a remainder; the lists are tested for being empty
// before a draw.
std::size_t pick(std::size_t count) { return static_cast<std::size_t>(std::rand()) % count; }

void addName(std::array<std::vector<std::string>, 2>& lists, sarn::u32 team, const std::string& name)
{
    // Teams count from 1 and the array from 0; a name for any other team is silently ignored.
    if (team == 1 || team == 2)
        lists[team - 1].push_back(name);
}

} // namespace

void Game::addFirstNameOnTeam(sarn::u32 team, const std::string& name) { addName(m_firstNames, team, name); }

void Game::addSecondNameOnTeam(sarn::u32 team, const std::string& name) { addName(m_secondNames, team, name); }

std::string Game::getRandomNameForTeam(sarn::u32 team) const
{
    if ((team == 1 || team == 2) && !m_firstNames[team - 1].empty() && !m_secondNames[team - 1].empty()) {
        const std::vector<std::string>& first = m_firstNames[team - 1];
        const std::vector<std::string>& second = m_secondNames[team - 1];
        // In paired mode an index must exist in both lists, so the longer list's surplus names are
        // left out: 4 and 6 names make 4 pairs.
        const std::size_t paired = std::min(first.size(), second.size());
        std::string candidate;
        for (int attempt = 0; attempt < c_randomTries; ++attempt) {
            std::size_t i = 0;
            std::size_t j = 0;
            // Independent draws can combine any first name with any second one, 4 * 6 = 24
            // combinations for lists of 4 and 6; otherwise a name keeps its partner at the same
            // index.
            if (m_randomNames) {
                i = pick(first.size());
                j = pick(second.size());
            } else {
                i = j = pick(paired);
            }
            candidate = first[i] + " " + second[j];
            if (!nameInUse(candidate))
                return candidate;
        }
        // The draws may repeat themselves and miss a free pair, so the pairs are walked once in
        // order. Independent draws have no such walk and go straight to numbering.
        if (!m_randomNames)
            for (std::size_t k = 0; k < paired; ++k) {
                std::string name = first[k] + " " + second[k];
                if (!nameInUse(name))
                    return name;
            }
        // The lists are not empty, so at least one draw was made and candidate holds a taken name
        // to build on.
        return numbered(candidate, 1);
    }
    return nameInUse("Player") ? numbered("Player", 2) : "Player";
}

void Game::placeScoutCamera(sarn::world::IObject* camera)
{
    // Taking the camera out first keeps it in the list once and moves it to the end. For a camera
    // that was already placed, this also runs the check on the local player's view.
    removeScoutCamera(camera);
    m_scoutCameras.push_back(camera);
}

void Game::removeScoutCamera(sarn::world::IObject* camera)
{
    auto it = std::find(m_scoutCameras.begin(), m_scoutCameras.end(), camera);
    // A camera that was never placed ends here, without touching the local player's view.
    if (it == m_scoutCameras.end())
        return;
    m_scoutCameras.erase(it);
    if (camera)
        checkIfLocalPlayersArtCameraIsRemoved(camera->m_id);
}

// Switches the scout view off only when the local player is looking through the camera that went
// away. Each test below rules out one other situation, and the first that fails leaves the view as
// it is.
void Game::checkIfLocalPlayersArtCameraIsRemoved(sarn::u32 cameraId)
{
    using namespace sarn::world;
    IPlayer* local = playerManager ? playerManager->getLocalHumanPlayer() : nullptr;
    if (local == nullptr || local->getClassID() != CID_VHPlayer)
        return;
    VHPlayer* player = getVHPlayer(local);
    IPlayerControlObject* control = nullptr;
    // Climbs from the vehicle through its parents to the nearest object with the control
    // interface. With no vehicle, or none found up to the root, control stays null.
    for (IObject* o = player->getVehicle(); o && !control; o = o->m_parent)
        control = static_cast<IPlayerControlObject*>(o->queryInterface(IID_IPlayerControlObject));
    if (control == nullptr || control->getArtPos() != 1)
        return;
    ICameraObject* camera = player->getCamera();
    if (camera == nullptr || camera->getViewMode() != c_scoutCameraViewMode)
        return;
    // The stored id is signed and the argument is not; after the cast an id of -1 compares as
    // 0xFFFFFFFF.
    if (cameraId != static_cast<sarn::u32>(m_scoutCameraId))
        return;
    // This value means off, not a camera id. The call is virtual and reaches the override of a
    // GameServer.
    toggleScoutCamera(0xFFFFFFFFu);
}

// The plain game object has no scout view to switch; GameServer overrides this.
void Game::toggleScoutCamera(sarn::u32) {}

std::string Game::listPlayers()
{
    std::string text;
    if (!sarn::world::playerManager)
        return text;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers()) {
        // A local player 3 named X gives the line "id:3 X is local ", with " is ai " added for a
        // bot.
        text += "id:" + std::to_string(player->getId()) + " " + player->getName();
        text += player->getIsRemote() ? " is remote " : " is local ";
        if (player->getIsAIPlayer())
            text += " is ai ";
        text += "\n";
    }
    return text;
}

std::string Game::listMaps() const
{
    std::string text;
    if (!setupInterface)
        return text;
    std::size_t position = 0;
    // position counts from 0 and advances for entries without votes too, since it is both the
    // printed number and the index into the vote counters.
    for (const CampaignEntry& entry : setupInterface->getMapList()) {
        text += "Map:" + std::to_string(position) + " '" + entry.level + "' Mod:" + entry.mod +
                " GPM:" + gpmToString(entry.mode);
        // Positions past the counters have no votes.
        if (position < m_mapVotes.size() && m_mapVotes[position] != 0)
            text += " NumVotes:" + std::to_string(m_mapVotes[position]);
        text += "\n";
        ++position;
    }
    return text;
}

} // namespace kelv::vh
