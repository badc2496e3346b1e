#pragma once
// The standard render view. Matrices and frustum are cached and refreshed at
// the first request after a change.
#include "base/Component.h"
#include "world/IRenderView.h"
#include "tools/ToolIds.h"

namespace kelv::sarn::rend {

class RenderView : public SimpleComponent<IRenderView, IID_IRenderView> {
public:
    RenderView() = default;
    RenderView(const RenderView& other) = default;
    RenderView& operator=(const RenderView&) = delete;

    void setViewPort(const Vec4& viewPort) override { m_viewPort = viewPort; }
    const Vec4& getViewPort() const override { return m_viewPort; }
    // The first call in the process, on any view, fixes the start value that
    // the modifier compares with.
    void setFieldOfView(float fieldOfView) override;
    float getFieldOfView() const override { return m_fieldOfView; }
    float getStartFieldOfView() const override { return m_startFov; }
    float getFieldOfViewModifier() const override { return m_fovModifier; }
    float getInverseFieldOfViewModifier() const override { return m_inverseFovModifier; }
    void setNearPlane(float nearPlane) override;
    float getNearPlane() const override { return m_nearPlane; }
    void setViewDistance(float distance) override;
    float getViewDistance() const override { return m_viewDistance; }
    // The server allows one aspect whatever is asked for.
    void setAspect(float aspect) override;
    float getAspect() const override { return m_aspect; }
    void setProjectionType(ProjectionType type) override;
    ProjectionType getProjectionType() const override { return m_projectionType; }
    void setOrthoWidth(float width) override;
    float getOrthoWidth() const override { return m_orthoWidth; }
    void setOrthoHeight(float height) override;
    float getOrthoHeight() const override { return m_orthoHeight; }
    void setTransformation(const Mat4& m) override;
    const Mat4& getTransformation() const override { return m_transformation; }
    const Mat4& getViewMatrix() const override;
    const Mat4& getProjectionMatrix() const override;
    const Mat4& getProjectionMatrixTranspose() const override;
    const Frustum& getFrustum() const override;
    IRenderView* clone() const override { return new RenderView(*this); }
    void setPlayerDefinedFOVEnabled(bool enabled) override { m_playerDefinedFov = enabled; }
    bool getPlayerDefinedFOVEnabled() const override { return m_playerDefinedFov; }

    static float m_startFov;

private:
    void projectionChanged() { m_projectionStale = m_frustumStale = true; }
    void refreshProjection() const;

    static bool s_startFovSet;

    Vec4 m_viewPort;
    ProjectionType m_projectionType = PTPerspective;
    float m_fovModifier = 1.0f;
    float m_inverseFovModifier = 1.0f;
    float m_fieldOfView = 1.0471976f;
    float m_nearPlane = 0.1f;
    float m_viewDistance = 1000.0f;
    float m_aspect = 0.75f;
    float m_orthoWidth = 1.0f;
    float m_orthoHeight = 1.0f;
    Mat4 m_transformation;
    mutable Mat4 m_viewMatrix;
    mutable Mat4 m_projection;
    mutable Mat4 m_projectionTranspose;
    mutable Frustum m_frustum;
    mutable bool m_viewStale = true;
    mutable bool m_projectionStale = true;
    mutable bool m_frustumStale = true;
    bool m_playerDefinedFov = false;
};

namespace TransformUtil {
// The server has no screen: false, the screen position left as it is.
bool convertWorldPosToScreenPos(const Vec3& world, Vec3& screen, IRenderView* view);
} // namespace TransformUtil

} // namespace kelv::sarn::rend
