/*
 * Stores gravity, wind and the height where air density reaches zero, and hands each back
 * unchanged; no field affects another. An update ignores its time step and only adds to a count.
 */
#pragma once
// A physics system that keeps the gravity, wind and air it is given.
#include <string>

#include "base/Component.h"
#include "world/IPhysicsSystem.h"

namespace vhtest {

class FakePhysicsSystem
    : public kelv::sarn::SimpleComponent<kelv::sarn::physics::IPhysicsSystem, kelv::sarn::physics::IID_IPhysicsSystem> {
public:
    using Vec3 = kelv::sarn::Vec3;

    void update(float) override { ++updates; }
    void setGravity(float g) override { gravity = g; }
    float getGravity() const override { return gravity; }
    void setWind(const Vec3& w) override { wind = w; }
    const Vec3& getWind() const override { return wind; }
    void setAirDensityZeroAtHeight(float h) override { airHeight = h; }
    float getAirDensityZeroAtHeight() const override { return airHeight; }
    // Fixed text: it does not follow the fields, so setting gravity leaves it the same.
    std::string listProperties() override { return "mass:  1.000000\n"; }

    float gravity = 0.0f;
    Vec3 wind{0.0f, 0.0f, 0.0f};
    float airHeight = 0.0f;
    int updates = 0;
};

} // namespace vhtest
