#pragma once
// What the game server asks of a kit object it creates at run time: that its
// weapons take their network ids right after the kit's, as on every client.
#include "base/IBase.h"

namespace kelv::vh::gameobjects {

constexpr sarn::u32 CID_KitTemplate = 38038;
constexpr sarn::u32 CID_KitNetworkable = 39006;
// Our own id for this view of the kit.
constexpr sarn::u32 IID_IKitObject = 50390;

class IKitObject : public sarn::IBase {
public:
    virtual void addWeaponsToNetworkManager() = 0;

protected:
    ~IKitObject() override = default;
};

} // namespace kelv::vh::gameobjects
