// The aircraft flight laws from arbitrary bytes: attitudes that need not be
// rotations, rotation rates, speeds, altitudes and template values of any
// bit pattern, through the flight law, the roll and the line manoeuvre.
// Every channel value they give is finite and within its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "ai/interpreter/EntryPlaneMoveToDirection.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "support/FakeAITimer.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

Vec3 vector(vhfuzz::FuzzInput& in) { return Vec3(in.halves(1.0f), in.halves(0.0f), in.halves(-1.0f)); }

// A unit vector mostly; any vector after a byte 0.
Vec3 axis(vhfuzz::FuzzInput& in)
{
    Vec3 v = vector(in);
    if (in.byte() != 0)
        v.normalize();
    return v;
}

kelv::sarn::Mat4 attitude(vhfuzz::FuzzInput& in)
{
    kelv::sarn::Mat4 m;
    for (int row = 0; row < 3; ++row)
        m.setRow(row, axis(in));
    m.setTranslation(vector(in));
    return m;
}

void check(float value, float lo, float hi)
{
    if (!(std::isfinite(value) && value >= lo && value <= hi))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vhfuzz::FuzzInput in(data, size);
    vhtest::FakeAITimer timer;
    timer.timeIncrease = in.halves(0.033f);
    AITemplateControlInfo3d t;
    t.m_maxClimbAngle = in.halves(0.5f);
    t.m_maxRollAngle = in.halves(1.0f);
    t.m_pitchSensitivity = in.real();
    t.m_rollSensitivity = in.real();
    t.m_yawSensitivity = in.real();
    t.m_pitchLookAhead = in.real();
    t.m_rollLookAhead = in.real();
    t.m_yawLookAhead = in.real();
    t.m_pitchScale = in.real();
    t.m_rollScale = in.real();
    t.m_yawScale = in.real();
    // Channels mostly the flight ones, sometimes none or out of range.
    int* channels[] = {&t.m_driveThrottleControl, &t.m_drivePitchControl, &t.m_driveRollControl,
                       &t.m_driveTurnControl};
    for (int* c : channels)
        *c = in.small(64) - 4;
    io::PlayerInput input;
    input.mappedMask = ~std::uint64_t(0);
    for (int step = 0; step < 8 && in.more(); ++step) {
        FlightState s;
        s.transformation = attitude(in);
        s.rotationalSpeed = vector(in);
        s.shortfall = in.halves(0.0f);
        s.minimum = in.halves(0.0f);
        s.throttleFloor = in.halves(1.0f);
        s.speed = in.halves(43.0f);
        s.onGround = (in.byte() & 1) != 0;
        s.aiming = (in.byte() & 1) != 0;
        const FlightDemand out = flightLaw(vector(in), s, t.m_maxClimbAngle, t.m_maxRollAngle);
        check(out.throttle, 0.0f, 1.0f);
        check(out.pitch, -1.0f, 1.0f);
        check(out.roll, -1.0f, 1.0f);
        check(out.yaw, -1.0f, 1.0f);

        bool wrapped = (in.byte() & 1) != 0;
        flightRoll(t, in.halves(4.712389f), &input, s.transformation, (in.byte() & 1) != 0, axis(in), axis(in),
                   axis(in), axis(in), axis(in), in.halves(1.0f), (in.byte() & 1) != 0, wrapped);
        for (float v : input.values)
            if (!std::isfinite(v))
                std::abort();

        const LineApproach line =
            approachLine(vector(in), s.transformation.getRow(2), vector(in), axis(in), in.small(3));
        if (line.state < 0 || line.state > 2)
            std::abort();
    }
    return 0;
}
