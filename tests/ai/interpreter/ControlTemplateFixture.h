#pragma once
// What the regulators are tested through: a control template that names the
// mouse-look channels at a unit roll sensitivity, an identity camera
// (right x, up y, forward z) and an input record that maps every channel.
#include <gtest/gtest.h>

#include <cstdint>

#include "ai/knowledge/AITemplatePlugIns.h"
#include "base/math/BaseMatrix4.h"
#include "io/Input.h"
#include "support/DebugRecorder.h"

namespace vhtest::ai {

class ControlTemplateFixture : public ::testing::Test {
protected:
    ControlTemplateFixture()
    {
        input.mappedMask = (std::uint64_t(1) << 55) - 1;
        controls.m_lookVerticalControl = kelv::sarn::io::PIMouseLookY;
        controls.m_lookHorizontalControl = kelv::sarn::io::PIMouseLookX;
        controls.m_rollSensitivity = 1.0f;
    }
    float at(kelv::sarn::io::PlayerInputMap c) const { return input.values[c]; }

    DebugRecorder debug;
    kelv::vh::ai::AITemplateControlInfo controls;
    kelv::sarn::Mat4 camera;
    kelv::sarn::io::PlayerInput input;
};

} // namespace vhtest::ai
