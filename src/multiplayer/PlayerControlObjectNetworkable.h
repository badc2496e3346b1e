#pragma once
// The networkable of a player-controllable part that has a parent: it
// replicates nothing, but gives the part the face through which the network
// manager registers it.
#include "multiplayer/HistoryNetworkable.h"

namespace kelv::sarn::world {

class PlayerControlObjectNetworkable : public CountedNetworkable {
public:
    bool init(void* owner) override
    {
        bind(owner);
        return true;
    }
    bool getNetUpdate(io::BitStream&, io::BaseLineData*, unsigned int, int, bool) override { return true; }
    bool setNetUpdate(io::BitStream&, float, bool, io::BaseLineData*, bool) override { return true; }
    void predict(float) override {}

protected:
    ~PlayerControlObjectNetworkable() override = default;
};

} // namespace kelv::sarn::world
