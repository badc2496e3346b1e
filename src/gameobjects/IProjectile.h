#pragma once
// A pooled projectile as its replication sees it: its flight flags, where
// and how often it was launched, who fired it, and the launch, return and
// detonation that a received state asks for.
#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::vh::gameobjects {

// Our own id for this view of the projectile.
constexpr sarn::u32 IID_IProjectile = 50396;

// The damage type of a projectile that serves as a scout camera.
constexpr int c_scoutCameraDamageType = 3;

class IProjectile : public sarn::IBase {
public:
    // Launches; nothing while it is already flying.
    virtual void activate() = 0;
    // Ends the flight and returns it to its pool.
    virtual void resetProjectile() = 0;
    // Nothing once its flight has ended.
    virtual void detonate() = 0;
    // Set when it detonates or goes back to its pool, cleared by activate.
    virtual bool getIsFinished() const = 0;
    virtual bool getIsDetonated() const = 0;
    virtual const sarn::Vec3& getLaunchPosition() const = 0;
    virtual void setLaunchPosition(const sarn::Vec3& position) = 0;
    // Counts the launches.
    virtual sarn::u32 getLaunchCounter() const = 0;
    // -1 for none.
    virtual int getFiringPlayerId() const = 0;
    virtual void setFiringPlayerId(int id) = 0;
    virtual unsigned char getFiringPlayerTeam() const = 0;
    virtual void setFiringPlayerTeam(unsigned char team) = 0;
    // The template's damage type (1 bursting, 3 a scout camera).
    virtual int getDamageType() const = 0;

protected:
    ~IProjectile() override = default;
};

} // namespace kelv::vh::gameobjects
