#pragma once
// What an engine's object and node ask of its template.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "physics/PhysicsIds.h"

namespace kelv::sarn::physics {

class IEngineTemplate : public IBase {
public:
    // Values from 27 up, and negative ones, are ignored.
    virtual void setEngineType(int type) = 0;
    virtual int getEngineType() const = 0;
    // Yaw, pitch and roll limits of the rotational bundle.
    virtual Vec3 getMaxRotation() const = 0;

protected:
    ~IEngineTemplate() override = default;
};

} // namespace kelv::sarn::physics
