/*
 * Holds the settings of a view and derives its matrices and frustum from them. Setters store a
 * value and raise stale flags; the const getters rebuild what is stale and return references to
 * the cached members. The transformation feeds the view matrix and the frustum, the other settings
 * the projection and the frustum. The start field of view is shared by all views.
 */
#include "tools/RenderView.h"

#include <algorithm>
#include <cmath>

#include "base/math/MatrixFunctions.h"

namespace kelv::sarn::rend {

float RenderView::m_startFov = 0.0f;
bool RenderView::s_startFovSet = false;

namespace {

// Cotangent of half the angle, the half angle clamped to +-1000.
float cotHalf(float angle)
{
    const float half = std::clamp(angle / 2.0f, -1000.0f, 1000.0f);
    return std::cos(half) / std::sin(half);
}

constexpr float c_allowedAspect = 0.75f;

} // namespace

void RenderView::setFieldOfView(float fieldOfView)
{
    if (!s_startFovSet) {
        s_startFovSet = true;
        m_startFov = fieldOfView;
    }
    if (fieldOfView != m_fieldOfView) {
        // Ratio of the zoom factors. With a start value of 1.0 radian, a field of view of 0.5
        // gives about 3.92 / 1.83 = 2.14, and an inverse of about 0.47.
        m_fovModifier = cotHalf(fieldOfView) / cotHalf(m_startFov);
        m_inverseFovModifier = m_fovModifier != 0.0f ? 1.0f / m_fovModifier : 0.0f;
    }
    m_fieldOfView = fieldOfView;
    projectionChanged();
}

void RenderView::setNearPlane(float nearPlane)
{
    m_nearPlane = nearPlane;
    projectionChanged();
}

void RenderView::setViewDistance(float distance)
{
    m_viewDistance = distance;
    projectionChanged();
}

void RenderView::setAspect(float)
{
    m_aspect = c_allowedAspect;
    projectionChanged();
}

void RenderView::setProjectionType(ProjectionType type)
{
    if (type != m_projectionType) {
        m_projectionType = type;
        projectionChanged();
    }
}

void RenderView::setOrthoWidth(float width)
{
    if (width != m_orthoWidth) {
        m_orthoWidth = width;
        projectionChanged();
    }
}

void RenderView::setOrthoHeight(float height)
{
    if (height != m_orthoHeight) {
        m_orthoHeight = height;
        projectionChanged();
    }
}

void RenderView::setTransformation(const Mat4& m)
{
    m_transformation = m;
    m_viewStale = m_frustumStale = true;
}

const Mat4& RenderView::getViewMatrix() const
{
    if (m_viewStale) {
        const Mat4& t = m_transformation;
        calcRotationMatrixFromAllVectors(m_viewMatrix, t.getRow(2), t.getRow(1), t.getRow(0), t.getRow(3));
        m_viewStale = false;
    }
    return m_viewMatrix;
}

void RenderView::refreshProjection() const
{
    if (!m_projectionStale)
        return;
    // An orthographic view keeps the last perspective matrix.
    if (m_projectionType == PTPerspective) {
        const float farPlane = m_nearPlane + m_viewDistance;
        const float y = cotHalf(m_fieldOfView);
        // Maps depth to 0 at the near plane and 1 at the far plane after division by w, which the
        // last column sets to z. The defaults give y = 1.732, an x scale of 1.299 and q = 1.0001.
        const float q = farPlane / m_viewDistance;
        m_projection.set(Vec4(m_aspect * y, 0, 0, 0), Vec4(0, y, 0, 0), Vec4(0, 0, q, 1),
                         Vec4(0, 0, -q * m_nearPlane, 0));
    }
    // Both matrices share one stale flag, so they must be refreshed together.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m_projectionTranspose[r][c] = m_projection[c][r];
    m_projectionStale = false;
}

const Mat4& RenderView::getProjectionMatrix() const
{
    refreshProjection();
    return m_projection;
}

const Mat4& RenderView::getProjectionMatrixTranspose() const
{
    refreshProjection();
    return m_projectionTranspose;
}

const Frustum& RenderView::getFrustum() const
{
    if (m_frustumStale) {
        const float farPlane = m_nearPlane + m_viewDistance;
        if (m_projectionType == PTPerspective)
            m_frustum.setupFrustum(m_fieldOfView, m_aspect, m_nearPlane, farPlane);
        else
            m_frustum.setupOrtho(m_orthoWidth, m_orthoHeight, m_nearPlane, farPlane);
        // The frustum is set up afresh in the view's own space before it is moved; transforming
        // the cached one again would add up the movements.
        m_frustum.transform(m_transformation);
        m_frustumStale = false;
    }
    return m_frustum;
}

namespace TransformUtil {

bool convertWorldPosToScreenPos(const Vec3&, Vec3&, IRenderView*)
{
    return false;
}

} // namespace TransformUtil

} // namespace kelv::sarn::rend
