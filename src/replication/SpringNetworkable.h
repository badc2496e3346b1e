#pragma once
// Replicates a vehicle's spring part: its position and the motion its
// physics node carries between steps. Ghost records never carry it; it
// travels in full writes such as the control-object record, and a receiving
// peer places the part only on a reset and while the spring fix is on.
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"

namespace kelv::sarn::physics {
class IPhysicsSpring;
}

namespace kelv::sarn::world {

struct SpringUpdate {
    float time = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
    Vec3 motion{0.0f, 0.0f, 0.0f};
    float stateValue = 0.0f;
};

class SpringNetworkable : public FieldNetworkable<SpringNetworkable, SpringUpdate> {
public:
    enum Bits : std::uint32_t { BPlacement = 0x1 };
    static constexpr unsigned c_maskBits = 1;
    static constexpr unsigned c_minimumBits = 0;
    static constexpr unsigned c_ghostMask = 0;
    static constexpr float c_precision = 0.002f;
    static FieldTable<SpringNetworkable> fields();

    bool init(void* owner) override;
    // Only a move marks the placement; the motion goes along with it.
    void updateStateMask(unsigned int* mask) override;
    void printSpringInfo() {}

protected:
    ~SpringNetworkable() override = default;

private:
    friend FieldNetworkable;
    void apply(const SpringUpdate& e, unsigned mask, bool restart);
    physics::IPhysicsSpring* physicsSpring() const;
};

} // namespace kelv::sarn::world
