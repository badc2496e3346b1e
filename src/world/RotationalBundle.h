#pragma once
// A bundle that turns on yaw, pitch and roll. Player input sets each axis's
// target speed (or, under automatic reset, its target angle); every update
// moves the axes toward their targets within the template's limits and
// rebuilds the relative transformation when an angle changed.
#include "world/Bundle.h"
#include "world/WorldIds.h"
#include "world/templ/ObjectTemplate.h"

namespace kelv::sarn::world {

class RotationalBundleTemplate;

class RotationalBundle : public Bundle {
public:
    explicit RotationalBundle(RotationalBundleTemplate* t);

    void handlePlayerInput(IPlayer* player, const io::PlayerInput& input, float step) override;
    void handleUpdate(float step, u32 argument) override;
    void handleMessage(TemplateMessage message, IPlayer* player) override;
    void updateSound() override;
    void initNetworkableComp() override { setNetworkableComp(this, CID_RotationalBundleNetworkable); }

    // Applies the current angles at once (replication writes them first).
    void setState();
    // Advances one axis by step seconds.
    void calculateAndClipAngle(const RotationalBundleTemplate* t, int axis, float step);

    Vec3 m_angle{0.0f, 0.0f, 0.0f};
    Vec3 m_speed{0.0f, 0.0f, 0.0f};
    Vec3 m_input{0.0f, 0.0f, 0.0f};
    Vec3 m_excessInput{0.0f, 0.0f, 0.0f};
    bool m_pendingFirstUpdate = true;
    bool m_notMoving = false;

private:
    void applyAngles();

    const RotationalBundleTemplate* m_rotationalTemplate;
};

static_assert(sizeof(RotationalBundle) <= c_objectBlockSize);

} // namespace kelv::sarn::world
