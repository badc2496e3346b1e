#pragma once
// Replicates a vehicle's engine: its running and start-blocked flags, the
// state of its physics engine (flag, gear, engine speed, differential and
// feedback values) and the roll and yaw of its rotational bundle. Every
// update ends with a counter of the updates written. A receiving peer applies
// each update at once and its prediction re-applies the newest one.
#include "replication/FieldNetworkable.h"

namespace kelv::sarn::physics {
class IEngine;
class IPhysicsEngine;
} // namespace kelv::sarn::physics

namespace kelv::sarn::world {

struct EngineUpdate {
    float time = 0.0f;
    bool running = false;
    bool startBlocked = false;
    bool physicsFlag = false;
    std::uint32_t gear = 0;
    float feedback = 0.0f;
    float rollSpeed = 0.0f;
    float rollAngle = 0.0f;
    float yawAngle = 0.0f;
    float engineSpeed = 0.0f;
    float differential = 0.0f;
};

class EngineNetworkable : public FieldNetworkable<EngineNetworkable, EngineUpdate> {
public:
    enum Bits : std::uint32_t {
        BRunning = 0x001,
        BStartBlocked = 0x002,
        BPhysicsFlag = 0x004,
        BGear = 0x008,
        BRollAngle = 0x010,
        BYawAngle = 0x020,
        BRollSpeed = 0x040,
        BEngineSpeed = 0x080,
        BDifferential = 0x100,
        BFeedback = 0x200,
    };
    static constexpr unsigned c_maskBits = 10;
    static constexpr unsigned c_minimumBits = 11;
    static constexpr unsigned c_angleBits = 16;
    static constexpr unsigned c_valueBits = 12;
    static constexpr float c_valueRange = 1.25f;
    static constexpr std::uint16_t c_baseLineUnits = 16;
    static FieldTable<EngineNetworkable> fields();

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getBaseLine(io::BaseLineData& baseline) override;
    void predict(float time) override;

    std::uint32_t getUpdateCounter() const { return m_updateCounter; }
    // The ranges of the angle fields, from this peer's engine template.
    float yawRange() const;
    float rollRange() const;

protected:
    ~EngineNetworkable() override = default;

private:
    friend FieldNetworkable;
    // Every update ends with the count of updates written before it.
    bool finishWrite(io::BitStream& stream);
    void afterRead(io::BitStream& stream, EngineUpdate& e);
    void apply(const EngineUpdate& e, unsigned mask, bool) { applyToEngine(e, mask); }
    physics::IEngine* engine() const;
    // Null, reported once per networkable, when the engine lacks one.
    physics::IPhysicsEngine* physicsEngine();
    std::uint32_t topGear() const;
    void applyToEngine(const EngineUpdate& e, unsigned mask);

    std::uint32_t m_updateCounter = 0;
    bool m_reportedNoPhysics = false;
};

} // namespace kelv::sarn::world
