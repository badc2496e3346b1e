#pragma once
// Replicates the input-driven rotation of a rotational bundle: its angles,
// its rotation speeds and the pitch axis's remembered excess input. Which of
// them the bundle may send follows from its template when it is attached.
#include <cstdint>

#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"

namespace kelv::sarn::world {

class RotationalBundle;
class RotationalBundleTemplate;

// One history entry.
struct RotationalBundleUpdate {
    float time = 0.0f;
    Vec3 speed{0.0f, 0.0f, 0.0f};
    Vec3 angle{0.0f, 0.0f, 0.0f};
    float excessInput = 0.0f;
    // Stays zero; a reset copies it into the bundle's held input.
    Vec3 spare{0.0f, 0.0f, 0.0f};
};

class RotationalBundleNetworkable : public FieldNetworkable<RotationalBundleNetworkable, RotationalBundleUpdate> {
public:
    enum Bits : std::uint32_t {
        BYawAngle = 0x01,
        BPitchAngle = 0x02,
        BRollAngle = 0x04,
        BYawSpeed = 0x08,
        BPitchSpeed = 0x10,
        BRollSpeed = 0x20,
        BPitchExcessInput = 0x40,
    };
    static constexpr unsigned c_maskBits = 7;
    static constexpr unsigned c_minimumBits = c_maskBits;
    static constexpr unsigned c_fieldBits = 16;
    static constexpr unsigned c_ghostMask = 0x3F;
    static constexpr float c_angleRange = 180.0f;
    static constexpr float c_excessInputRange = 41.0f;
    // Cursor units one baseline block takes (6 floats).
    static constexpr std::uint16_t c_baseLineUnits = 24;
    static constexpr std::uint16_t c_lastBaseLineStart = 488;
    static FieldTable<RotationalBundleNetworkable> fields();

    RotationalBundleNetworkable() = default;

    // False for an owner that is no rotational bundle.
    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getBaseLine(io::BaseLineData& baseline) override;
    void predict(float time) override;

    std::uint32_t getSendMask() const { return m_sendMask; }

    // An angle in degrees brought into -180 .. 180 by whole turns.
    static float wrapAngle(float degrees);

protected:
    ~RotationalBundleNetworkable() override = default;

private:
    friend FieldNetworkable;
    // Only what the template lets the bundle send.
    unsigned sendMask(unsigned mask) const { return mask & m_sendMask; }
    // Values near zero become zero.
    void afterRead(io::BitStream& stream, RotationalBundleUpdate& e);
    void apply(const RotationalBundleUpdate& e, unsigned mask, bool restart);
    RotationalBundle* bundle() const;
    const RotationalBundleTemplate* bundleTemplate() const;
    // The range of the speed about the axis on this peer.
    float speedRange(int axis) const;
    void applyToBundle(const Vec3& speed, const Vec3& angle);

    std::uint32_t m_sendMask = 0;
};

} // namespace kelv::sarn::world
