#pragma once
// The camera of a vehicle or soldier; players find it by interface id and
// input id. Its view operations belong to the camera classes.
#include "base/IBase.h"

namespace kelv::sarn::world {

constexpr u32 IID_ICameraObject = 50023;

class ICameraObject : public IBase {
protected:
    ~ICameraObject() override = default;
};

} // namespace kelv::sarn::world
