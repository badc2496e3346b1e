#pragma once
// Landing gear that retracts and extends by itself, from its height above
// ground or water and its engine's speed; no driver input moves it.
#include "world/RotationalBundle.h"

namespace kelv::sarn::physics {

class LandingGearTemplate;

class LandingGear : public world::RotationalBundle {
public:
    explicit LandingGear(LandingGearTemplate* t);

    void handleUpdate(float step, u32 argument) override;

    bool m_retracted = false;
    Vec3 m_lastAngles;

private:
    // Above the ground, or above the water where that is higher.
    float height() const;
    // Of the first engine up the hierarchy; without one, the gear down input.
    float engineSpeed();

    const LandingGearTemplate* m_gearTemplate;
};

static_assert(sizeof(LandingGear) <= world::c_objectBlockSize);

} // namespace kelv::sarn::physics
