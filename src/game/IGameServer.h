#pragma once
// What the engine asks of the game server: where to bind, and the ghosts of
// the descriptors that the replication core registers.
#include <string>

#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::sarn::io {
class NetworkableDescriptor;
}

namespace kelv::vh {

constexpr sarn::u32 IID_IGameServer = 120001;

class IGameServer : public sarn::IBase {
public:
    // The configured server address; empty when none is set.
    virtual std::string getServerAddress() = 0;
    // Ghosts the descriptor for the clients whose relevance query selects it.
    virtual void addScopableGhost(sarn::io::NetworkableDescriptor* descriptor) = 0;
    // Removes its ghost from every client connection.
    virtual void removeGhost(sarn::io::NetworkableDescriptor* descriptor) = 0;
    // Ghosts the descriptor, with priority -1, for every ready client.
    virtual void addStaticGhost(sarn::io::NetworkableDescriptor* descriptor) = 0;
    // Applies damage to an object, as a hit from the attacker ids given.
    virtual void giveDamage(sarn::IBase* object, float damage, int a, int b, int c, const sarn::Pos3& position,
                            int d, bool e, bool f)
    {
        (void)object, (void)damage, (void)a, (void)b, (void)c, (void)position, (void)d, (void)e, (void)f;
    }
};

// The game object; on a server it answers IID_IGameServer. Null until the
// game exists.
inline sarn::IBase* game = nullptr;

} // namespace kelv::vh
