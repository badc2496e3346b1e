#pragma once
// Replicates the infantry soldier: its transformation and the motion of its
// physics node, its aim angles, the states of its two animation layers, its
// hit points, active item, network state word and movement input, whether
// it stands on a moving support, and whether its first kit part is active.
// The receiving peer applies some fields at once and predicts the rest.
#include <cstdint>

#include "base/math/BaseQuaternion.h"
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"
#include "replication/ReplicationIds.h"

namespace kelv::vh::gameobjects {
class IVHSoldier;
}
namespace kelv::vh::rules {
class IArmor;
}
namespace kelv::sarn::physics {
class IPhysicsNode;
}

namespace kelv::sarn::world {

class IObject;

// One history entry.
struct SoldierUpdate {
    float time = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
    // Received, or on the receiving peer derived by prediction.
    Vec3 positionalSpeed{0.0f, 0.0f, 0.0f};
    Vec3 positionalAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 positionalFriction{0.0f, 0.0f, 0.0f};
    signed char movementInput[2] = {0, 0};
    Quat rotation{};
    float pointAngle = 0.0f;
    float turnAngle = 0.0f;
    std::int32_t lowerBodyState = 0;
    std::int32_t upperBodyState = 0;
    std::int32_t hitPoints = 0;
    std::int32_t activeItem = 0;
    std::uint16_t stateBits = 0;
    bool onSupport = false;
    bool kitPartActive = false;
};

class VHSoldierNetworkable : public FieldNetworkable<VHSoldierNetworkable, SoldierUpdate> {
public:
    enum Bits : std::uint32_t {
        BPosition = 0x0001,
        BPositionalSpeed = 0x0002,
        BRotation = 0x0004,
        BTurnAngle = 0x0008,
        BPointAngle = 0x0010,
        BLowerBodyState = 0x0020,
        BUpperBodyState = 0x0040,
        BHitPoints = 0x0080,
        BActiveItem = 0x0100,
        // Also carries the support flag.
        BPositionalAcceleration = 0x0200,
        BPositionalFriction = 0x0400,
        BStateBits = 0x0800,
        BMovementInput = 0x1000,
        BKitPartActive = 0x2000,
    };
    static constexpr unsigned c_maskBits = 14;
    static constexpr unsigned c_minimumBits = 40;
    // Ghost records carry no motion vectors.
    static constexpr unsigned c_ghostMask = 0x39FD;
    // Cursor units one baseline block takes (18 floats).
    static constexpr std::uint16_t c_baseLineUnits = 72;
    static constexpr std::uint16_t c_lastBaseLineStart = 440;
    static constexpr bool c_relativeToBaseLine = true;
    static FieldTable<VHSoldierNetworkable> fields();

    VHSoldierNetworkable() = default;

    // False for an owner that is no soldier.
    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getBaseLine(io::BaseLineData& baseline) override;
    void predict(float time) override;

    // The bits a write of the mask needs free before it starts.
    static unsigned sizeEstimate(unsigned mask);

protected:
    ~VHSoldierNetworkable() override = default;

private:
    friend FieldNetworkable;
    // Refuses a write that may not fit the stream.
    bool writable(io::BitStream& stream, unsigned mask) const { return stream.getAvailableBits() >= sizeEstimate(mask); }
    // After the mask: whether the soldier stands on a moving support, sent
    // only with the acceleration bit. It decides the history's restart, so
    // it is read before the entry is taken.
    void writeHeader(io::BitStream& stream, const SoldierUpdate& e, unsigned mask) const;
    bool readHeader(io::BitStream& stream, unsigned mask, bool& reset, io::BaseLineData* baseline);
    bool restartOf(bool reset) { return takeFirstUpdate(reset); }
    void startEntry(SoldierUpdate& e) { e.onSupport = m_readSupport; }
    void apply(const SoldierUpdate& e, unsigned mask, bool restart);
    vh::gameobjects::IVHSoldier* soldier() const;
    vh::rules::IArmor* armor() const;
    // The soldier's current state into an entry; the pose only without a parent.
    void record(SoldierUpdate& e) const;
    // The two aim angle ranges: the larger limit of each, taken absolute.
    float turnRange() const;
    float pointRange() const;
    void setAngles(const SoldierUpdate& e);
    void setLayerStates(const SoldierUpdate& e, bool upperToo);
    void setFirstKitPart(int state);
    void snap();
    // Moves a soldier standing on a support; the rest stays.
    void predictOnSupport(float t, float extrapolation);
    // The newest entry's speed over the last two entries (0 with one);
    // gives the time between them, 0 with one.
    float deriveSpeed();

    bool m_readSupport = false;
    // The owner's soldier face, found once: the owner is bound for good in init.
    vh::gameobjects::IVHSoldier* m_soldier = nullptr;
};

} // namespace kelv::sarn::world
