/*
 * Keeps the world's gravity, wind and air height, each overwritten by its setter only once the new
 * value has passed its check.
 */
#include "physics/BasicPhysicsSystem.h"

#include <cmath>

#include "base/Debug.h"
#include "world/IPhysicsNode.h"
#include "physics/NodeMath.h"

namespace kelv::sarn::physics {

namespace {

// Warns on a failed check and returns its reverse, so a setter stores its value on false.
bool refused(bool ok, const char* setting)
{
    if (!ok)
        Debug(c_DTWarning) << "Physics." << setting << ": the value is refused, the old one stays";
    return !ok;
}

} // namespace

void BasicPhysicsSystem::setGravity(float gravity)
{
    if (!refused(std::isfinite(gravity), "gravity"))
        m_gravity = gravity;
}

void BasicPhysicsSystem::setWind(const Vec3& wind)
{
    if (!refused(isFinite(wind), "wind"))
        m_wind = wind;
}

void BasicPhysicsSystem::setAirDensityZeroAtHeight(float height)
{
    // Infinity is above 0 too, hence both tests.
    if (!refused(std::isfinite(height) && height > 0.0f, "airDensityZeroAtHeight"))
        m_airDensityZeroAtHeight = height;
}

std::string BasicPhysicsSystem::listProperties()
{
    return physicsNodeManager ? physicsNodeManager->listProperties() : std::string();
}

} // namespace kelv::sarn::physics
