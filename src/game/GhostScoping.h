#pragma once
// Which replicated objects each client connection ghosts: the frame's state
// masks, the scopable ghosts and their priorities, static ghosts for all, and
// what a client's confirmations open.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/SmartPtr.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "multiplayer/IClientConnection.h"
#include "multiplayer/IConnectionGhosts.h"
#include "multiplayer/IGameNetworked.h"
#include "net/IGhostListener.h"

namespace kelv::sarn::io {
class NetServer;
}

namespace kelv::sarn::world {
class IObject;
class Simulation;
} // namespace kelv::sarn::world

namespace kelv::vh {

class VHPlayer;

using ClientMap = std::map<std::uint8_t, std::unique_ptr<IClientConnection>>;

// The connection of an id; ids wrap at 256 as connection ids do.
inline IClientConnection* findClient(const ClientMap& clients, int id)
{
    auto it = clients.find(static_cast<std::uint8_t>(id));
    return it == clients.end() ? nullptr : it->second.get();
}

class GhostScoping : public sarn::io::IGhostListener, public IGameNetworked {
public:
    // What every connection's priority needs of each scopable ghost, the same
    // all frame: found once instead of once per connection.
    struct ScopeFacts {
        sarn::Pos3 position;
        float priority = 0.0f;
        float speedTerm = 0.0f;
        float typeTerm = 0.0f;
        int ownerId = -1;
        bool present = false;
    };

    // The owner answers for the faces' references and lookups; scoping runs
    // only while the network server is there.
    GhostScoping(sarn::IBase& owner, const ClientMap& clients, const sarn::SmartPtr<sarn::io::NetServer>& netServer,
                 const sarn::world::Simulation& simulation)
        : m_owner(owner), m_clients(clients), m_netServer(netServer), m_simulation(simulation)
    {
    }

    sarn::u32 addRef() override { return m_owner.addRef(); }
    sarn::u32 release() override { return m_owner.release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override { return m_owner.queryInterface(iid); }

    void addScopableGhost(sarn::io::NetworkableDescriptor* descriptor) override;
    void removeGhost(sarn::io::NetworkableDescriptor* descriptor) override;
    void addStaticGhost(sarn::io::NetworkableDescriptor* descriptor) override;
    void confirmGhost(int connectionId, unsigned int networkId) override;
    void confirmReset(int connectionId) override;

    void addStaticGhosts(IClientConnection* connection);
    // The state masks of the frame, collected and handed to every connection.
    void collectStateMasks();
    void updateGhostManager(IClientConnection* connection);
    bool getRelevantObjects(IClientConnection* connection, const sarn::Mat4& view, float range);
    float calculateObjectPriority(sarn::io::NetworkableDescriptor* descriptor, float viewThreshold, VHPlayer* player,
                                  const sarn::Mat4& view, float range, float rangeSquared);
    bool updatePlayerControlObject(IClientConnection* connection);
    void updateGhostable(IClientConnection* connection, sarn::world::IObject* object, bool add);
    // False for a descriptor whose masks cannot be gathered.
    bool gatherStateMask(const sarn::io::NetworkableDescriptor* descriptor);
    const std::vector<StateMaskRecord>& getStateMasks() const { return m_stateMasks; }
    // The scopable descriptors that compete for a client's scope now.
    const std::vector<sarn::io::NetworkableDescriptor*>& getScopableGhosts();

private:
    sarn::IBase& m_owner;
    const ClientMap& m_clients;
    const sarn::SmartPtr<sarn::io::NetServer>& m_netServer;
    const sarn::world::Simulation& m_simulation;
    // Rebuilt once a frame.
    std::vector<StateMaskRecord> m_stateMasks;
    std::vector<sarn::io::NetworkableDescriptor*> m_scopableGhosts;
    // The facts of each of m_scopableGhosts, in the same order.
    std::vector<ScopeFacts> m_scopableFacts;
    bool m_scopableGhostsStale = true;
    // The connections and ghost tables of one merge, kept from frame to frame.
    std::vector<IClientConnection*> m_mergeConnections;
    std::vector<IConnectionGhosts*> m_mergeGhosts;
    // Descriptors with too many state masks, told once each.
    std::set<std::uint16_t> m_stateMaskWarnings;
};

} // namespace kelv::vh
