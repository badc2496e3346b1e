#pragma once
// What ghost scoping reads of a networkable beyond its priority: whether it
// is active and which player owns it. A networkable that does not answer is
// active and owned by nobody.
#include "base/IBase.h"
#include "game/GameIds.h"

namespace kelv::vh {

class IScopedNetworkable : public sarn::IBase {
public:
    virtual bool getActive() const = 0;
    // -1: owned by no player.
    virtual int getOwnerId() const = 0;

protected:
    ~IScopedNetworkable() override = default;
};

} // namespace kelv::vh
