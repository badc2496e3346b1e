#pragma once
// The networkable of a player-controllable part that has a parent: it
// replicates nothing, but gives the part the face through which the network
// manager registers it.
#include "replication/ObjectNetworkable.h"

namespace kelv::sarn::world {

// No state: the ring is never taken.
struct PlayerControlObjectUpdate {
    float time = 0.0f;
};

class PlayerControlObjectNetworkable : public ObjectNetworkable<PlayerControlObjectUpdate> {
public:
    bool init(void* owner) override
    {
        m_owner = static_cast<io::IReplicatedObject*>(owner);
        m_networkableObject = this;
        return true;
    }
    bool getNetUpdate(io::BitStream&, io::BaseLineData*, unsigned int, int, bool) override { return true; }
    bool setNetUpdate(io::BitStream&, float, bool, io::BaseLineData*, bool) override { return true; }
    void predict(float) override {}

protected:
    ~PlayerControlObjectNetworkable() override = default;
};

} // namespace kelv::sarn::world
