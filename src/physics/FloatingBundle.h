#pragma once
// A float or hull: its pitch axis is a depth control that it hands its node
// as an offset, and once its vehicle is critically damaged it sinks.
#include "world/RotationalBundle.h"

namespace kelv::sarn::physics {

class FloatingBundleTemplate;
class PhysicsFloatingBundle;

class FloatingBundle : public world::RotationalBundle {
public:
    explicit FloatingBundle(FloatingBundleTemplate* t);

    void handleUpdate(float step, u32 argument) override;
    void handleMessage(world::TemplateMessage message, world::IPlayer* player) override;

    float m_depthOffset = 0.0f;

private:
    PhysicsFloatingBundle* node();
    // Floats further back and left sink slower.
    float sinkingSpeed();

    const FloatingBundleTemplate* m_floatTemplate;
    bool m_toldNoNode = false;
};

static_assert(sizeof(FloatingBundle) <= world::c_objectBlockSize);

} // namespace kelv::sarn::physics
