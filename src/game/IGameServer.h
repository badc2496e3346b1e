#pragma once
// What the engine asks of the game server: where to bind, and the ghosts of
// the descriptors that the replication core registers.
#include <string>

#include "base/math/Vector.h"
#include "net/IGhostListener.h"

namespace kelv::vh {

constexpr sarn::u32 IID_IGameServer = 120001;

class IGameServer : public sarn::io::IGhostListener {
public:
    // The configured server address; empty when none is set.
    virtual std::string getServerAddress() = 0;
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

// The game server of the game object at the moment, for the replication
// core (a NetworkManager made with this finds it whenever it tells it).
inline sarn::io::IGhostListener* gameGhostListener()
{
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    return static_cast<IGameServer*>(face);
}

} // namespace kelv::vh
