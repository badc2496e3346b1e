// The view regulator through an identity camera (right x, up y, forward z):
// errors and look values by direction, the alignment stop, the least look
// a player's action carries, the horizontal limits of a mounted camera, and
// channels that are no channel.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/core/SCurve.h"
#include "ai/interpreter/ControlTemplateFixture.h"
#include "ai/interpreter/MouseControl.h"
#include "multiplayer/PlayerAction.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Mat4;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// These tests call mouseControlLookAtDirection through look() and compare the two angular errors
// it returns with the look channels it writes. A direction becomes a horizontal and a vertical
// error, each error goes through a curve, a scale and the sign of a sensitivity, and the result
// lands in the player input. Errors and channels start from values that the regulator would not
// produce in these cases, so an untouched one can be told from a written zero. Controls, errors
// and input last for a whole test, so a changed setting applies to every later look in it.
class MouseControlTest : public ControlTemplateFixture {
protected:
    MouseControlTest()
    {
        // The negative sensitivity turns the vertical sign round, and the two different scales
        // make a full look 2 on one axis and 3 on the other, so swapped axes would show.
        controls.m_pitchSensitivity = -1.0f;
        controls.m_pitchScale = 2.0f;
        controls.m_rollScale = 3.0f;
        input.values[io::PIMouseLookX] = input.values[io::PIMouseLookY] = 0.7f;
    }
    void look(const Vec3& d, float tolerance = 0.0f, float relative = 0.0f, bool* aligned = nullptr)
    {
        mouseControlLookAtDirection(d, camera, vertical, horizontal, tolerance, controls, relative, &input, aligned);
    }
    float lookX() const { return at(io::PIMouseLookX); }
    float lookY() const { return at(io::PIMouseLookY); }

    float vertical = 7.0f, horizontal = 7.0f;
};

TEST_F(MouseControlTest, TheLookTurnsTowardsTheDirectionWithShapedErrorsUntilItIsAligned)
{
    bool aligned = false;
    look(Vec3(0, 0, 1), 0.0f, 0.0f, &aligned);
    EXPECT_TRUE(aligned);
    EXPECT_EQ(vertical, 0.0f);
    EXPECT_EQ(horizontal, 0.0f);
    EXPECT_EQ(lookX(), 0.0f);
    EXPECT_EQ(lookY(), 0.0f);

    aligned = false;
    input.values[io::PIMouseLookX] = 0.7f;
    // Right and up components are both zero here, just as straight ahead. Only the sign of the
    // forward component tells them apart, and without that check the camera would rest facing
    // backwards.
    look(Vec3(0, 0, -1), 0.0f, 0.0f, &aligned);
    EXPECT_FALSE(aligned) << "straight behind measures no error, yet it is never aligned";
    EXPECT_EQ(horizontal, -1.5707964f) << "it turns round, to the right";
    EXPECT_EQ(lookX(), -3.0f);
    EXPECT_EQ(lookY(), 0.0f);
    // The sideways part, 0.01, is well inside the tolerance of 0.2, but the tolerance counts only
    // in front.
    look(Vec3(-0.01f, 0.0f, -0.99995f), 0.2f, 0.0f, &aligned);
    EXPECT_FALSE(aligned) << "nor is anything behind within the tolerance";
    EXPECT_EQ(lookX(), 3.0f) << "a little to the left: round to the left";

    // A tenth to the right is shaped to log10(1.9) before its angle is taken.
    look(Vec3(0.1f, 0.0f, std::sqrt(0.99f)));
    // log10(1.9) is 0.27875, its arc cosine 1.28830, and less a quarter turn that leaves -0.28250.
    // Unshaped, a tenth would give about -0.100, so the shaping strengthens small errors.
    const float h = std::acos(std::log10(1.9f)) - 1.5707964f;
    EXPECT_EQ(horizontal, h);
    EXPECT_NEAR(horizontal, -0.28250f, 1e-4f);
    // The curve is given the size of the error, and the sign is put back outside it.
    EXPECT_EQ(lookX(), -SCurve::calculate(-h) * 3.0f);
    EXPECT_EQ(vertical, 0.0f);
    EXPECT_EQ(lookY(), 0.0f);

    // Up and to the left, far: full scale on both, the vertical turned by
    // the sign of its sensitivity.
    look(Vec3(-1, 0, 0));
    EXPECT_EQ(horizontal, 1.5707964f);
    EXPECT_EQ(lookX(), 3.0f);
    // Straight up is the full error of -1.5707964; times the scale of 2 and the negative
    // sensitivity that makes +2.
    look(Vec3(0, 1, 0));
    EXPECT_EQ(vertical, -1.5707964f);
    EXPECT_EQ(lookY(), 2.0f);
    // A full turn at this scale would be -10, enough to show the limit of 4.
    controls.m_rollScale = 10.0f;
    look(Vec3(0.8f, 0.0f, -0.6f));
    EXPECT_EQ(horizontal, -1.5707964f) << "behind: a full turn signal";
    EXPECT_EQ(lookX(), -4.0f) << "clamped to 4";
    controls.m_rollSensitivity = 0.0f;
    look(Vec3(0.8f, 0.0f, -0.6f));
    EXPECT_EQ(lookX(), 0.0f) << "no sensitivity, no turn";

    look(Vec3(0.05f, 0.0f, 1.0f), 0.2f);
    EXPECT_EQ(lookX(), 0.0f) << "within the tolerance";
}

TEST_F(MouseControlTest, ALookNearTheAimStillReachesTheSoldierThroughThePlayersAction)
{
    // A thousandth of a radian off, either way on either axis: a command of
    // the curve's own size would arrive as 0 either way.
    controls.m_pitchSensitivity = 1.0f;
    controls.m_pitchScale = controls.m_rollScale = 1.0f;
    const float a = 0.001f;
    const struct {
        const char* name;
        Vec3 direction;
        io::PlayerInputMap channel;
        float arrives;
    } cases[] = {
        {"right", Vec3(std::sin(a), 0.0f, std::cos(a)), io::PIMouseLookX, -0.01f},
        {"left", Vec3(-std::sin(a), 0.0f, std::cos(a)), io::PIMouseLookX, 0.01f},
        {"up", Vec3(0.0f, std::sin(a), std::cos(a)), io::PIMouseLookY, -0.01f},
        {"down", Vec3(0.0f, -std::sin(a), std::cos(a)), io::PIMouseLookY, 0.01f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        look(c.direction);
        kelv::vh::PlayerAction action;
        // Storing the input in an action and reading it back is what loses small values, so the
        // check is made on the record that arrives and not on the one written.
        action.set(input);
        io::PlayerInput arrived;
        action.get(arrived);
        EXPECT_EQ(arrived.values[c.channel], c.arrives);
        const io::PlayerInputMap other = c.channel == io::PIMouseLookX ? io::PIMouseLookY : io::PIMouseLookX;
        // The least look must not be given to an axis without an error, or the view would drift on
        // it.
        EXPECT_EQ(at(other), 0.0f) << "no error on the other axis, no look";
    }
}

TEST_F(MouseControlTest, AMountedCameraTurnsTheLongWayRoundOrNotAtAllAtItsLimits)
{
    const Vec3 right03(std::sin(0.3f), 0.0f, std::cos(0.3f));
    controls.m_cameraRelativeMinRotation.x = -1.0f;
    controls.m_cameraRelativeMaxRotation.x = 1.0f;
    // The camera is already at 0.9, so 0.3 more to the right makes 1.2, beyond 1. The other way
    // round ends at 1.2 - 6.283 = -5.083, beyond -1, so neither way is open.
    look(right03, 0.0f, 0.9f);
    EXPECT_EQ(lookX(), 0.0f) << "1.2 is past the maximum and 1.2 - 2 pi past the minimum";
    EXPECT_EQ(lookY(), 0.0f);
    EXPECT_EQ(horizontal, 7.0f) << "the errors are not touched";

    controls.m_cameraRelativeMinRotation.x = -3.1f;
    controls.m_cameraRelativeMaxRotation.x = 3.1f;
    // To the right it would reach 3.3, past 3.1; to the left it ends at 3.3 - 6.283 = -2.983, just
    // inside -3.1. The error is then a full one to the left, although the target is only 0.3 to
    // the right.
    look(right03, 0.0f, 3.0f);
    EXPECT_EQ(horizontal, 1.5707964f) << "round to the left, to 3.3 - 2 pi";
    EXPECT_EQ(lookX(), 3.0f);
    look(right03, 0.0f, 0.0f);
    EXPECT_LT(lookX(), 0.0f) << "within the limits it turns right";
    // A half turn right from 3.0 ends at 6.14, past the limit, while a half turn left ends at
    // -0.14. From -1.0, the next case, the right turn ends at 2.14 and is allowed.
    look(Vec3(0, 0, -1), 0.0f, 3.0f);
    EXPECT_EQ(lookX(), 3.0f) << "straight behind, round the right is past the maximum: the long way left";
    look(Vec3(0, 0, -1), 0.0f, -1.0f);
    EXPECT_EQ(lookX(), -3.0f) << "with room on the right it turns right";
    // From the middle a half turn ends at 3.1416 or -3.1416, just outside 3.1 on either side.
    look(Vec3(0, 0, -1), 0.0f, 0.0f);
    EXPECT_EQ(lookX(), 0.0f) << "a half turn either way is past the limits";
}

TEST_F(MouseControlTest, ChannelsOutsideTheRecordAreNoChannelAndNoValueIsEverNotFinite)
{
    controls.m_lookHorizontalControl = io::PINone;
    controls.m_lookVerticalControl = -1;
    look(Vec3(1, 0, 0));
    look(Vec3(0, 1, 0));
    EXPECT_EQ(lookX(), 0.7f);
    EXPECT_EQ(lookY(), 0.7f);
    // Two looks with two bad channels each still give a single warning, so a bad template does not
    // flood the log at every step.
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u) << "one warning for the template";
    EXPECT_TRUE(debug.contains(kelv::sarn::c_DTWarning, "setInput out of range: "));
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());

    controls.m_lookHorizontalControl = io::PIMouseLookX;
    controls.m_lookVerticalControl = io::PIMouseLookY;
    // A direction that is not a number has to end as a written zero on both channels; leaving them
    // at 0.7 would keep the view turning.
    look(Vec3(NAN, 0, 1));
    EXPECT_EQ(lookX(), 0.0f);
    EXPECT_EQ(lookY(), 0.0f);
    // With no channel mapped, the full look to the right must not overwrite the 0.5 set below.
    input.mappedMask = 0;
    input.values[io::PIMouseLookX] = 0.5f;
    look(Vec3(1, 0, 0));
    EXPECT_EQ(lookX(), 0.5f) << "not mapped: left alone";
}

} // namespace
} // namespace vhtest::ai
