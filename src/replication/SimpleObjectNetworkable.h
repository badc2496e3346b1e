#pragma once
// Replicates the generic state of a rigid world object: its transformation,
// the motion of its physics node, its sleep state, its armour's hit points and
// its team. The sending peer records the owner once per mask update and
// writes the changed fields; the receiving peer keeps the last 16 states and
// places the owner between or beyond them.
#include <cstdint>

#include "base/math/BaseQuaternion.h"
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"

namespace kelv::sarn::physics {
class IPhysicsNode;
}
namespace kelv::vh::rules {
class IArmor;
}

namespace kelv::sarn::world {

class IObject;
class SimpleObject;

// One history entry.
struct SimpleObjectUpdate {
    float time = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
    Quat rotation{};
    Vec3 positionalSpeed{0.0f, 0.0f, 0.0f};
    Vec3 positionalAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 positionalFriction{0.0f, 0.0f, 0.0f};
    Vec3 rotationalSpeed{0.0f, 0.0f, 0.0f};
    Vec3 rotationalAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 rotationalFriction{0.0f, 0.0f, 0.0f};
    std::uint32_t hitPoints = 0;
    bool isSleeping = false;
    std::uint8_t team = 0;
};

class SimpleObjectNetworkable : public FieldNetworkable<SimpleObjectNetworkable, SimpleObjectUpdate> {
public:
    enum Bits : std::uint32_t {
        BRotation = 0x001,
        BPosition = 0x002,
        BPositionalSpeed = 0x004,
        BRotationalSpeed = 0x008,
        BHitPoints = 0x010,
        BPositionalAcceleration = 0x020,
        BRotationalAcceleration = 0x040,
        BSleeping = 0x080,
        BPositionalFriction = 0x100,
        BRotationalFriction = 0x200,
        BTeam = 0x400,
    };
    static constexpr unsigned c_maskBits = 11;
    static constexpr unsigned c_minimumBits = c_maskBits - 1;
    static constexpr unsigned c_ghostMask = BRotation | BPosition | BHitPoints | BSleeping | BTeam;
    // Cursor units one baseline block takes (25 floats).
    static constexpr std::uint16_t c_baseLineUnits = 100;
    static constexpr std::uint16_t c_lastBaseLineStart = 412;
    static constexpr bool c_relativeToBaseLine = true;
    static FieldTable<SimpleObjectNetworkable> fields();

    SimpleObjectNetworkable() = default;

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getBaseLine(io::BaseLineData& baseline) override;
    bool getTellsChanges() const override { return true; }
    void ownerChanged() override;
    void predict(float time) override;
    void printInfo() {}

protected:
    ~SimpleObjectNetworkable() override = default;

private:
    friend FieldNetworkable;
    void apply(const SimpleObjectUpdate& e, unsigned mask, bool restart);
    physics::IPhysicsNode* mobileNode() const;
    vh::rules::IArmor* armor() const;
    void applyToOwner(const UPDATE& e, unsigned mask);
    void recordState(unsigned int* mask);

    // The owner as the holder of a team byte, found once by init: null for
    // an owner without one.
    SimpleObject* m_teamHolder = nullptr;
    // While the mask is taken the owner's own matrix write is no change.
    bool m_recording = false;
};

} // namespace kelv::sarn::world
