#pragma once
// What ghost scoping reads of a networkable beyond its priority: whether it
// is active and which player owns it. A networkable that does not answer is
// active and owned by nobody.
#include "base/IBase.h"

namespace kelv::vh {

// Our own id for this view of a networkable.
constexpr sarn::u32 IID_IScopedNetworkable = 50391;

class IScopedNetworkable : public sarn::IBase {
public:
    virtual bool getActive() const = 0;
    // -1: owned by no player.
    virtual int getOwnerId() const = 0;

protected:
    ~IScopedNetworkable() override = default;
};

} // namespace kelv::vh
