// The game object's players, spawning, kits and objects.
#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "game/Game.h"
#include "game/VHPlayer.h"
#include "world/IItemObject.h"
#include "world/IObjectTemplate.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

constexpr sarn::u32 c_saveableFlag = 0x40000;
// The factor between teams in the keys of m_kits. Keys stay distinct only while kit numbers are
// within 0 to 255: team 1 with kit 256 would give 512, the key of team 2 with kit 0.
constexpr int c_kitsPerTeam = 256;

sarn::world::IItemObject* itemOf(sarn::world::IPlayerObject* item, const char* operation)
{
    auto* face = item ? static_cast<sarn::world::IItemObject*>(item->queryInterface(sarn::world::IID_IItemObject))
                      : nullptr;
    // A null item and an object without the item interface end alike: a warning that names the
    // operation, and nullptr, on which the callers do nothing.
    if (face == nullptr)
        sarn::Debug(sarn::c_DTWarning) << operation << ": the object is no item";
    return face;
}

} // namespace

sarn::world::IPlayer* Game::getPlayer(int id) const
{
    return sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(id) : nullptr;
}

void Game::addPlayerInput(int playerId, const sarn::io::PlayerInput& input)
{
    // Input for an id that has no queue is dropped.
    if (PlayerInputQueue* queue = getPlayerInputs(playerId))
        queue->push_back(input);
}

void Game::setSpawnGroup(VHPlayer* player, int group)
{
    if (player)
        player->m_spawnGroup = group;
}

bool Game::spawnPlayer(int id)
{
    sarn::world::IPlayer* player = getPlayer(id);
    // The class id is tested before the player is used as a VHPlayer; other kinds of player are
    // refused.
    if (player == nullptr || player->getClassID() != CID_VHPlayer)
        return false;
    // The call is virtual, so on a GameServer it reaches the spawn rules. Their answer is not
    // passed on: true means only that the id belongs to a VHPlayer.
    spawnPlayer(getVHPlayer(player));
    return true;
}

bool Game::spawnPlayer(VHPlayer*)
{
    sarn::Debug(sarn::c_DTWarning) << "spawnPlayer in Game are not in use any more, use client or Server version!";
    return false;
}

bool Game::spawnTemplateName(int id, const std::string& templateName)
{
    sarn::world::IPlayer* player = getPlayer(id);
    if (player == nullptr || player->getClassID() != CID_VHPlayer)
        return false;
    // Only stores the name on the player; nothing is spawned here.
    getVHPlayer(player)->m_spawnTemplateName = templateName;
    return true;
}

void Game::setKit(int team, int kit, const std::string& templateName)
{
    // 32-bit arithmetic that wraps rather than overflows.
    const auto key = static_cast<int>(static_cast<std::uint32_t>(team) * static_cast<std::uint32_t>(c_kitsPerTeam) +
                                      static_cast<std::uint32_t>(kit));
    // Team 2 with kit 3 gets key 2 * 256 + 3 = 515. emplace leaves an existing entry alone, so the
    // first template set for a team and kit stays.
    m_kits.emplace(key, templateName);
}

void Game::handlePickup(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                        sarn::world::IPlayerObject* holder, bool)
{
    if (sarn::world::IItemObject* face = itemOf(item, "handlePickup"))
        face->handlePickup(player, holder);
}

void Game::handleDrop(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                      sarn::world::IPlayerObject* holder, bool)
{
    if (sarn::world::IItemObject* face = itemOf(item, "handleDrop"))
        face->handleDrop(player, holder);
}

bool Game::spawnObject(const std::string& templateName, sarn::Pos3 position, sarn::Vec3 rotation)
{
    sarn::world::IObjectTemplate* t =
        sarn::world::objectTemplateManager ? sarn::world::objectTemplateManager->getTemplate(templateName) : nullptr;
    // An unknown name or an absent template manager gives a null template, which is turned away
    // before the other overload is called.
    return t != nullptr && spawnObject(t, position, rotation) != nullptr;
}

sarn::world::IObject* Game::spawnObject(const sarn::world::IObjectTemplate* t, sarn::Pos3 position,
                                        sarn::Vec3 rotation)
{
    using namespace sarn::world;
    if (!objectTemplateManager)
        return nullptr;
    // Creation goes through the manager's active template, which is read back on the next line.
    // The previous active template is not put back afterwards, so a caller that depends on it must
    // set it again.
    objectTemplateManager->setActiveObjectTemplate(const_cast<IObjectTemplate*>(t));
    IObjectTemplate* active = objectTemplateManager->getActiveObjectTemplate();
    if (active == nullptr)
        return nullptr;
    IObject* object = active->createObject();
    if (object == nullptr)
        return nullptr;
    object->setAbsolutePosition(position);
    const bool child = object->m_parent != nullptr;
    // Read after the position was set, so the matrix already carries it and only the rotation is
    // replaced. A child is handled relative to its parent, other objects in world space.
    sarn::Mat4 m = child ? object->getRelativeTransformation() : object->getAbsoluteTransformation();
    sarn::setRotation(m, rotation);
    if (child)
        object->setRelativeTransformation(m);
    else
        object->setAbsoluteTransformation(m);
    // The last transform written is built from the arguments alone and is absolute, so position
    // and rotation are world values for a child too.
    sarn::Mat4 fresh;
    sarn::setRotation(fresh, rotation);
    fresh.setTranslation(position);
    object->setAbsoluteTransformation(fresh);
    object->updateFlags(c_saveableFlag, 0);
    // Comes after the placement and the flags, so init() meets the object where it was asked for.
    object->init();
    // An object without the player-object interface is answered with nullptr, which makes the
    // overload that takes a name answer false.
    return object->queryInterface(IID_IPlayerObject) ? object : nullptr;
}

std::vector<sarn::world::IObject*>& Game::spawnMultipleObjects(const sarn::world::IObjectTemplate*, int)
{
    // The list is a member handed out by reference, so a later call empties what an earlier caller
    // still refers to.
    m_spawnedObjects.clear();
    return m_spawnedObjects;
}

} // namespace kelv::vh
