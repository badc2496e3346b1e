#pragma once
// The score manager as the game server reaches it when a level loads: it
// answers IID_INetworkable with the networkable that clients need.
#include "base/IBase.h"

namespace kelv::sarn::world {

class IScoreManager : public IBase {
protected:
    ~IScoreManager() override = default;
};

// Null until the game rules install theirs.
inline IScoreManager* scoreManager = nullptr;

} // namespace kelv::sarn::world
