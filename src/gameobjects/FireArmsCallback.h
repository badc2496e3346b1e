#pragma once
// Told of every shot of the firearm it was registered with, in registration
// order. The firearm neither owns nor removes its callbacks.

namespace kelv::vh::gameobjects {

class FireArmsCallback {
public:
    virtual void fire() = 0;

protected:
    virtual ~FireArmsCallback() = default;
};

} // namespace kelv::vh::gameobjects
