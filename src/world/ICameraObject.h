#pragma once
// The camera of a vehicle or soldier; players find it by interface id and
// input id. Its view operations belong to the camera classes.
#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"

namespace kelv::sarn::world {

constexpr u32 IID_ICameraObject = 50023;

class ICameraObject : public IBase {
public:
    // The view for a step of that length; working it out advances the
    // camera's own motion.
    virtual bool getTransformation(float step, Mat4& out) { (void)step, (void)out; return false; }
    // Whether holding mouse look turns the view instead of the vehicle.
    virtual bool getToggleMouseLook() { return false; }

protected:
    ~ICameraObject() override = default;
};

} // namespace kelv::sarn::world
