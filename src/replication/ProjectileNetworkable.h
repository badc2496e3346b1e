#pragma once
// Replicates a pooled projectile: its transformation, whether its flight
// ended and whether it detonated, how often it was launched and who fired
// it. The receiving peer launches, returns and detonates its own copy as the
// updates say; a projectile that serves as a scout camera sends every field
// and is handed to the game as a scout camera when it is launched.
#include <cstdint>

#include "base/math/BaseQuaternion.h"
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"
#include "replication/ReplicationIds.h"

namespace kelv::vh::gameobjects {
class IProjectile;
}

namespace kelv::sarn::world {

class IObject;

// One history entry.
struct ProjectileUpdate {
    float time = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
    Quat rotation{};
    std::uint8_t finished = 0;
    std::uint8_t detonated = 0;
    Vec3 launchPosition{0.0f, 0.0f, 0.0f};
    // Derived by prediction on the receiving peer, per second; never sent.
    Vec3 velocity{0.0f, 0.0f, 0.0f};
    std::uint8_t launchCounter = 0; // modulo 16
    std::int32_t firingPlayerId = -1;
    std::uint8_t firingPlayerTeam = 0;
};

class ProjectileNetworkable : public FieldNetworkable<ProjectileNetworkable, ProjectileUpdate> {
public:
    enum Bits : std::uint32_t {
        BRotation = 0x01,
        BPosition = 0x02,
        BFinished = 0x04,
        BDetonated = 0x08,
        BLaunchPosition = 0x10,
        BLaunchCounter = 0x20,
        BFiringPlayerId = 0x40,
        BFiringPlayerTeam = 0x80,
    };
    static constexpr unsigned c_maskBits = 8;
    static constexpr unsigned c_minimumBits = c_maskBits;
    static constexpr const char* c_readError = "error READING data";
    // An ordinary projectile never sends where it was launched nor who fired it.
    static constexpr std::uint32_t c_ordinaryMask = 0xAF;
    static FieldTable<ProjectileNetworkable> fields();

    ProjectileNetworkable() = default;

    // False for an owner that is no projectile.
    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    void predict(float time) override;

    std::uint32_t getAllowedMask() const { return m_allowedMask; }

protected:
    ~ProjectileNetworkable() override = default;

private:
    friend FieldNetworkable;
    unsigned sendMask(unsigned mask) const { return mask & m_allowedMask; }
    bool readable() const { return projectile() != nullptr; }
    void apply(const ProjectileUpdate& e, unsigned mask, bool restart);
    vh::gameobjects::IProjectile* projectile() const;
    void snapTo(const UPDATE& e);

    std::uint32_t m_allowedMask = c_ordinaryMask;
};

} // namespace kelv::sarn::world
