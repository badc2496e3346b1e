#pragma once
// The camera a vehicle position looks through now, which a bot's view of it
// follows.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::sarn::world {
class ICameraObject;
}

namespace kelv::vh::gameobjects {

class IActiveCamera : public sarn::IBase {
public:
    // Null while the current camera index lies outside its cameras.
    virtual sarn::world::ICameraObject* getActiveCamera() const = 0;

protected:
    ~IActiveCamera() override = default;
};

} // namespace kelv::vh::gameobjects
