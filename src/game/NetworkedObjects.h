#pragma once
// Objects on all clients: made, registered under a network id and announced
// to every connection, and removed everywhere with their occupants.
#include <cstdint>
#include <vector>

#include "base/math/Vector.h"
#include "game/GhostScoping.h"

namespace kelv::sarn::io {
struct Services;
} // namespace kelv::sarn::io

namespace kelv::sarn::world {
class IObject;
class IObjectTemplate;
} // namespace kelv::sarn::world

namespace kelv::vh {

class GameServer;

class NetworkedObjects {
public:
    // The server, its connections, their scoping and the context must
    // outlive the objects' part.
    NetworkedObjects(GameServer& server, ClientMap& clients, GhostScoping& scoping, const sarn::io::Services& services)
        : m_server(server), m_clients(clients), m_scoping(scoping), m_services(services)
    {
    }

    // Creates the object, places it, registers it under the network id (0 a
    // fresh one) and announces it to every connection, or only to those in
    // the game; null when nothing was made.
    sarn::world::IObject* createOnAllClients(sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                             const sarn::Vec3& rotation, bool inGameOnly, std::uint16_t networkId);
    // Objects of one template with consecutive network ids, announced in
    // groups of at most 15; the list holds until the next call.
    std::vector<sarn::world::IObject*>& spawnMultiple(const sarn::world::IObjectTemplate* t, int count);
    // Removes the object everywhere; false when it was destroyed already.
    bool destroyNetworkedObject(sarn::world::IObject* object);
    bool destroyObject(int networkId);
    // Registers every networked object of the level.
    void findNetworkableObjects();

private:
    GameServer& m_server;
    ClientMap& m_clients;
    GhostScoping& m_scoping;
    const sarn::io::Services& m_services;
    std::vector<sarn::world::IObject*> m_spawnedObjects;
};

} // namespace kelv::vh
