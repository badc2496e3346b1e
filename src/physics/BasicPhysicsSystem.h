#pragma once
// The world's gravity, wind and the height at which the air runs out.
#include "base/Component.h"
#include "world/IPhysicsSystem.h"

namespace kelv::sarn::physics {

class BasicPhysicsSystem : public SimpleComponent<IPhysicsSystem, IID_IPhysicsSystem> {
public:
    static constexpr float c_defaultGravity = -14.73f;
    static constexpr float c_defaultAirDensityZeroAtHeight = 1000.0f;

    void update(float) override {}
    // A value that is not finite (or a height that is not above 0) is
    // refused with a warning and the old one stays.
    void setGravity(float gravity) override;
    float getGravity() const override { return m_gravity; }
    void setWind(const Vec3& wind) override;
    const Vec3& getWind() const override { return m_wind; }
    void setAirDensityZeroAtHeight(float height) override;
    float getAirDensityZeroAtHeight() const override { return m_airDensityZeroAtHeight; }
    // The node manager's report.
    std::string listProperties() override;

protected:
    ~BasicPhysicsSystem() override = default;

private:
    float m_gravity = c_defaultGravity;
    Vec3 m_wind;
    float m_airDensityZeroAtHeight = c_defaultAirDensityZeroAtHeight;
};

} // namespace kelv::sarn::physics
