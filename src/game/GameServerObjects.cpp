// The game server's faces for objects on all clients.
#include "base/math/MatrixFunctions.h"
#include "game/GameServer.h"
#include "world/ICameraObject.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

using sarn::world::IObject;

// Null when the creation fails. Network id 0 is passed because no particular id is asked for,
// unlike the camera in createPlayer, which gets one next to its player's.
IObject* GameServer::spawnObject(const sarn::world::IObjectTemplate* t, sarn::Pos3 position, sarn::Vec3 rotation)
{
    // Objects are made from the manager's templates, which it hands out writable.
    return createObjectOnAllClients(const_cast<sarn::world::IObjectTemplate*>(t), position, rotation, true, 0);
}

// False both for a name with no template and for an object that could not be made.
bool GameServer::spawnObject(const std::string& templateName, sarn::Pos3 position, sarn::Vec3 rotation)
{
    sarn::world::IObjectTemplate* t =
        sarn::world::objectTemplateManager ? sarn::world::objectTemplateManager->getTemplate(templateName) : nullptr;
    return t && spawnObject(t, position, rotation) != nullptr;
}

// Puts the object where the first player that is not remote has its camera, with the camera's
// rotation. If that player has no camera or no transformation, the answer is false and no other
// player is tried. Bots made by createPlayer are marked remote and so are passed over.
bool GameServer::spawnObject(const std::string& templateName)
{
    if (sarn::world::playerManager == nullptr)
        return false;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers()) {
        if (player->getIsRemote())
            continue;
        sarn::Mat4 m;
        sarn::world::ICameraObject* camera = player->getCamera();
        if (camera == nullptr || !camera->getTransformation(0.0f, m))
            return false;
        // Row 3 of the matrix is the camera's position; the rotation comes from the same matrix.
        return spawnObject(templateName, m.getRow(3), sarn::getRotation(m));
    }
    return false;
}

// Null is accepted, so callers can pass a player's default camera without testing it.
void GameServer::destroyObject(IObject* object)
{
    if (object)
        m_objects.destroyNetworkedObject(object);
}

IObject* GameServer::createObjectOnAllClients(sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                             const sarn::Vec3& rotation, bool inGameOnly, std::uint16_t networkId)
{
    return m_objects.createOnAllClients(t, position, rotation, inGameOnly, networkId);
}

// The reference comes straight from m_objects; the list is not copied here.
std::vector<IObject*>& GameServer::spawnMultipleObjects(const sarn::world::IObjectTemplate* t, int count)
{
    return m_objects.spawnMultiple(t, count);
}

} // namespace kelv::vh
