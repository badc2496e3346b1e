#pragma once
// What the game server asks of a kit object it creates at run time: that its
// weapons take their network ids right after the kit's, as on every client;
// and what a soldier asks of the kit it carries.
#include <vector>

#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IKitObject : public sarn::IBase {
public:
    virtual void addWeaponsToNetworkManager() = 0;
    // The item indexes of its template's items in kit order (filled when the
    // first kit of the template is built).
    virtual const std::vector<int>& getItemOrder() = 0;

protected:
    ~IKitObject() override = default;
};

} // namespace kelv::vh::gameobjects
