#pragma once
// A camera's view description: viewport, projection, the camera's world
// transformation and the matrices and frustum derived from them. The server
// draws nothing but keeps one, which the cameras, culling and effects read.
#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Frustum.h"
#include "base/math/Vector.h"
#include "world/WorldIds.h"

namespace kelv::sarn::rend {

enum ProjectionType : int { PTPerspective = 0, PTOrthographic = 1 };

class IRenderView : public IBase {
public:
    virtual void setViewPort(const Vec4& viewPort) = 0;
    virtual const Vec4& getViewPort() const = 0;
    // Radians, the full vertical angle.
    virtual void setFieldOfView(float fieldOfView) = 0;
    virtual float getFieldOfView() const = 0;
    virtual float getStartFieldOfView() const = 0;
    virtual float getFieldOfViewModifier() const = 0;
    virtual float getInverseFieldOfViewModifier() const = 0;
    virtual void setNearPlane(float nearPlane) = 0;
    virtual float getNearPlane() const = 0;
    // Far plane minus near plane.
    virtual void setViewDistance(float distance) = 0;
    virtual float getViewDistance() const = 0;
    virtual void setAspect(float aspect) = 0;
    virtual float getAspect() const = 0;
    virtual void setProjectionType(ProjectionType type) = 0;
    virtual ProjectionType getProjectionType() const = 0;
    virtual void setOrthoWidth(float width) = 0;
    virtual float getOrthoWidth() const = 0;
    virtual void setOrthoHeight(float height) = 0;
    virtual float getOrthoHeight() const = 0;
    // The camera; its translation row is the camera position.
    virtual void setTransformation(const Mat4& m) = 0;
    virtual const Mat4& getTransformation() const = 0;
    // Computed when first asked for after a change.
    virtual const Mat4& getViewMatrix() const = 0;
    virtual const Mat4& getProjectionMatrix() const = 0;
    virtual const Mat4& getProjectionMatrixTranspose() const = 0;
    virtual const Frustum& getFrustum() const = 0;
    // A new view (one reference for the caller) in the same state.
    virtual IRenderView* clone() const = 0;
    virtual void setPlayerDefinedFOVEnabled(bool enabled) = 0;
    virtual bool getPlayerDefinedFOVEnabled() const = 0;
};

// Handed through to the geometries' draw calls.
class IRenderContext : public IBase {};

// Null when no render view exists; the filter then uses the defaults.
inline IRenderView* renderView = nullptr;

} // namespace kelv::sarn::rend
