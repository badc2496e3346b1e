#pragma once
// The server's render view as the world's frustum filter reads it.
#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Frustum.h"

namespace kelv::sarn::rend {

class IRenderView : public IBase {
public:
    virtual float getViewDistance() const = 0;
    // The camera; its translation row is the camera position.
    virtual const Mat4& getTransformation() const = 0;
    virtual const Frustum& getFrustum() const = 0;
    // Radians.
    virtual float getFieldOfView() const = 0;
    // A vehicle's own field of view, and whether the player's choice is in force.
    virtual void setFieldOfView(float) {}
    virtual void setPlayerDefinedFOVEnabled(bool) {}
};

// Handed through to the geometries' draw calls.
class IRenderContext : public IBase {};

// Null when no render view exists; the filter then uses the defaults.
inline IRenderView* renderView = nullptr;

} // namespace kelv::sarn::rend
