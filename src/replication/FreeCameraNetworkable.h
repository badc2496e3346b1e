#pragma once
// Replicates a player's free camera: its transformation, the player it
// follows and the process-wide free-flight switch. A receiving peer places
// the camera on a reset and otherwise moves it between or beyond the received
// states, in every prediction mode alike.
#include "base/math/BaseQuaternion.h"
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"

namespace kelv::sarn::world {

class FreeCamera;

struct FreeCameraUpdate {
    float time = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
    // Receiving side only: derived by prediction, never sent.
    Vec3 velocity{0.0f, 0.0f, 0.0f};
    Quat rotation{};
    std::int32_t followedPlayerId = -1;
    bool enableFreeCamera = false;
};

class FreeCameraNetworkable : public FieldNetworkable<FreeCameraNetworkable, FreeCameraUpdate> {
public:
    enum Bits : std::uint32_t { BRotation = 0x1, BPosition = 0x2, BFollowedPlayer = 0x4, BEnableFreeCamera = 0x8 };
    static constexpr unsigned c_maskBits = 4;
    static constexpr float c_positionScale = 0.0005f;
    static constexpr unsigned c_quaternionBits = 32;
    static constexpr unsigned c_playerIdBits = 8;
    static constexpr unsigned c_minimumBits = 0;
    static FieldTable<FreeCameraNetworkable> fields();

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    void predict(float time) override;

protected:
    ~FreeCameraNetworkable() override = default;

private:
    friend FieldNetworkable;
    bool restartOf(bool reset) { return takeFirstUpdate(reset); }
    void apply(const FreeCameraUpdate& e, unsigned mask, bool restart);
    FreeCamera* camera() const;
    void recordCamera(FreeCameraUpdate& e) const;
};

} // namespace kelv::sarn::world
