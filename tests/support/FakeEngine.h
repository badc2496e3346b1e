#pragma once
// An engine whose state is public fields, with a physics engine it holds
// unless the test takes it away. The object that carries it answers its IBase.
#include "physics/IEngine.h"
#include "support/FakePhysicsEngine.h"

namespace vhtest {

class FakeEngine : public kelv::sarn::physics::IEngine {
public:
    using Vec3 = kelv::sarn::Vec3;

    bool getIsRunning() const override { return running; }
    float getHeat() const override { return heat; }
    void setIsRunning(bool on) override { running = on; }
    bool getIsStartBlocked() const override { return startBlocked; }
    void setIsStartBlocked(bool on) override { startBlocked = on; }
    int getNumberOfGears() const override { return gears; }
    Vec3 getMinRotation() const override { return minRotation; }
    Vec3 getMaxRotation() const override { return maxRotation; }
    kelv::sarn::physics::IPhysicsEngine* getPhysicsEngine() override { return hasPhysics ? &physicsEngine : nullptr; }
    Vec3 getBundleAngles() const override { return angles; }
    void setBundleAngles(const Vec3& v) override { angles = v; }
    Vec3 getBundleSpeeds() const override { return speeds; }
    void setBundleSpeeds(const Vec3& v) override { speeds = v; }

    bool running = false;
    float heat = 0.0f;
    bool startBlocked = false;
    int gears = 5;
    // Yaw range 1.25 * 80 = 100 and roll range 1.25 * 40 = 50.
    Vec3 minRotation{-80.0f, -10.0f, -20.0f};
    Vec3 maxRotation{60.0f, 10.0f, 40.0f};
    bool hasPhysics = true;
    FakePhysicsEngine physicsEngine;
    Vec3 angles{0.0f, 0.0f, 0.0f};
    Vec3 speeds{0.0f, 0.0f, 0.0f};
};

} // namespace vhtest
