/*
 * Setters discard their argument and getters answer fixed values, so nothing a caller sets is ever
 * read back. Scalars read as zero except the two field-of-view modifiers, and the projection is
 * perspective. The getters that return references hand out private members that no code here
 * writes, so those references stay valid for as long as the view does.
 */
#pragma once
// A render view that stores nothing, for fakes that answer only what their
// test reads: derive and override those.
#include "world/IRenderView.h"

namespace vhtest {

class NullRenderView : public kelv::sarn::rend::IRenderView {
public:
    using ProjectionType = kelv::sarn::rend::ProjectionType;
    void setViewPort(const kelv::sarn::Vec4&) override {}
    const kelv::sarn::Vec4& getViewPort() const override { return m_vec4; }
    void setFieldOfView(float) override {}
    float getFieldOfView() const override { return 0.0f; }
    float getStartFieldOfView() const override { return 0.0f; }
    // One is the neutral factor, and its inverse is one too, so scaling by either leaves a value
    // as it was.
    float getFieldOfViewModifier() const override { return 1.0f; }
    float getInverseFieldOfViewModifier() const override { return 1.0f; }
    void setNearPlane(float) override {}
    float getNearPlane() const override { return 0.0f; }
    void setViewDistance(float) override {}
    float getViewDistance() const override { return 0.0f; }
    void setAspect(float) override {}
    float getAspect() const override { return 0.0f; }
    void setProjectionType(ProjectionType) override {}
    ProjectionType getProjectionType() const override { return kelv::sarn::rend::PTPerspective; }
    void setOrthoWidth(float) override {}
    float getOrthoWidth() const override { return 0.0f; }
    void setOrthoHeight(float) override {}
    float getOrthoHeight() const override { return 0.0f; }
    void setTransformation(const kelv::sarn::Mat4&) override {}
    // All four matrix getters share this one object. A derived fake that needs them to differ must
    // override them with its own storage.
    const kelv::sarn::Mat4& getTransformation() const override { return m_matrix; }
    const kelv::sarn::Mat4& getViewMatrix() const override { return m_matrix; }
    const kelv::sarn::Mat4& getProjectionMatrix() const override { return m_matrix; }
    const kelv::sarn::Mat4& getProjectionMatrixTranspose() const override { return m_matrix; }
    const kelv::sarn::Frustum& getFrustum() const override { return m_frustum; }
    // Gives no copy, so a test whose code uses the clone must override this.
    IRenderView* clone() const override { return nullptr; }
    void setPlayerDefinedFOVEnabled(bool) override {}
    bool getPlayerDefinedFOVEnabled() const override { return false; }

private:
    kelv::sarn::Vec4 m_vec4;
    kelv::sarn::Mat4 m_matrix;
    kelv::sarn::Frustum m_frustum;
};

} // namespace vhtest
