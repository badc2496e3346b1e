// The render view: defaults, the field-of-view modifier against the first
// field of view set in the process, the lazily refreshed matrices and frustum.
#include <gtest/gtest.h>

#include <cmath>

#include "base/SmartPtr.h"
#include "tools/RenderView.h"

namespace vhtest::tools {
namespace {

using namespace kelv::sarn;
using rend::RenderView;

// Checks the matrices, modifier and frustum that a render view derives from its field of view,
// aspect, clip planes and camera. The starting field of view is a static member fixed by the first
// setFieldOfView call in the process, so the modifier test depends on what ran before it. Matrix
// rows are compared within a small tolerance because the expected numbers are rounded.
void expectRow(const Mat4& m, int row, Vec4 expected)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(m[row][c], expected[c], 1e-5f) << "row " << row << " column " << c;
}

TEST(RenderView, ANewViewHasTheDefaultPerspective)
{
    RenderView view;
    EXPECT_FLOAT_EQ(view.getFieldOfView(), 1.0471976f);
    EXPECT_FLOAT_EQ(view.getNearPlane(), 0.1f);
    EXPECT_FLOAT_EQ(view.getViewDistance(), 1000.0f);
    EXPECT_FLOAT_EQ(view.getAspect(), 0.75f);
    EXPECT_EQ(view.getFieldOfViewModifier(), 1.0f);
    EXPECT_EQ(view.getViewMatrix()[3], Mat4()[3]);
    // Half of 60 degrees has the cotangent 1.7320508, and times the aspect 0.75 that is 1.2990381.
    // The depth terms are 1000 / (1000 - 0.1) = 1.0001 and -0.1 times that.
    const Mat4& p = view.getProjectionMatrix();
    expectRow(p, 0, Vec4(1.2990381f, 0, 0, 0));
    expectRow(p, 1, Vec4(0, 1.7320508f, 0, 0));
    expectRow(p, 2, Vec4(0, 0, 1.0001f, 1));
    expectRow(p, 3, Vec4(0, 0, -0.10001f, 0));
    EXPECT_FLOAT_EQ(view.getProjectionMatrixTranspose()[2][3], -0.10001f);
    view.setAspect(1.333f);
    EXPECT_FLOAT_EQ(view.getAspect(), 0.75f);
    // The point is the view's own position, so its w is 0 and it has no place on the screen. The
    // 7s show that the output is left alone.
    Vec3 screen(7, 7, 7);
    EXPECT_FALSE(rend::TransformUtil::convertWorldPosToScreenPos(Vec3(), screen, &view));
    EXPECT_EQ(screen, Vec3(7, 7, 7));
}

TEST(RenderView, TheModifierComparesWithTheFirstFieldOfViewAndClonesKeepEverything)
{
    RenderView view;
    view.setFieldOfView(1.0471976f); // the first call in this process fixes the start value
    EXPECT_FLOAT_EQ(RenderView::m_startFov, 1.0471976f);
    EXPECT_EQ(view.getFieldOfViewModifier(), 1.0f);
    // Half-angle cotangent twice the start's: sqrt(3) * 2.
    const float doubled = 2.0f * std::atan(1.0f / (2.0f * std::sqrt(3.0f)));
    view.setFieldOfView(doubled);
    EXPECT_NEAR(view.getFieldOfViewModifier(), 2.0f, 1e-5f);
    EXPECT_NEAR(view.getInverseFieldOfViewModifier(), 0.5f, 1e-5f);
    EXPECT_NEAR(view.getProjectionMatrix()[1][1], 2.0f * 1.7320508f, 1e-4f);
    // The modifier is measured against the start value and not the previous one, so setting the
    // same angle again keeps it at 2.
    view.setFieldOfView(doubled);
    EXPECT_NEAR(view.getFieldOfViewModifier(), 2.0f, 1e-5f);

    Mat4 camera;
    camera.setTranslation(Vec3(1, 2, 3));
    view.setTransformation(camera);
    SmartPtr<rend::IRenderView> copy = SmartPtr<rend::IRenderView>::adopt(view.clone());
    EXPECT_EQ(copy->getFieldOfViewModifier(), view.getFieldOfViewModifier());
    // The view matrix is the inverse of the camera's, so a camera at 1, 2, 3 gives a translation
    // of -1, -2, -3.
    expectRow(copy->getViewMatrix(), 3, Vec4(-1, -2, -3, 1));
    expectRow(copy->getProjectionMatrix(), 1, view.getProjectionMatrix()[1]);
    EXPECT_EQ(copy->getFrustum().getPosition(), view.getFrustum().getPosition());
}

TEST(RenderView, AnOrthographicViewKeepsTheLastPerspectiveMatrixAndBoxesItsFrustum)
{
    RenderView view;
    // This must be a copy: a reference would follow the view's own matrix and the comparison below
    // would prove nothing.
    const Mat4 perspective = view.getProjectionMatrix();
    view.setOrthoWidth(1.0f); // unchanged: nothing goes stale
    view.setProjectionType(rend::PTOrthographic);
    view.setOrthoWidth(20.0f);
    view.setOrthoHeight(10.0f);
    for (int r = 0; r < 4; ++r)
        expectRow(view.getProjectionMatrix(), r, perspective[r]);
    const Frustum& f = view.getFrustum();
    // A width of 20 reaches 10 to either side, so 9.5 is inside and 10.5 is outside even with the
    // radius 0.1. A height of 10 puts 5.5 beyond the limit of 5.
    EXPECT_TRUE(f.inside(Vec3(9.5f, 0, 50), 0.1f));
    EXPECT_FALSE(f.inside(Vec3(10.5f, 0, 50), 0.1f));
    EXPECT_FALSE(f.inside(Vec3(0, 5.5f, 50), 0.1f));
}

} // namespace
} // namespace vhtest::tools
