#pragma once
// Told of every shot of the firearm it was registered with, in registration
// order, and of the firearm's end. The firearm owns none of its callbacks;
// one removed is told nothing more.

namespace kelv::vh::gameobjects {

class FireArmsCallback {
public:
    virtual void fire() = 0;
    // The firearm is going: nothing may reach it after this.
    virtual void fireArmsGone() = 0;

protected:
    virtual ~FireArmsCallback() = default;
};

} // namespace kelv::vh::gameobjects
