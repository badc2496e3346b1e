#pragma once
// Replicates a kit lying in the world or carried by a soldier: its position,
// its owner, whether it is enabled and its team. A receiving peer applies
// every update at once; there is no prediction.
#include "base/math/Vector.h"
#include "replication/HistoryNetworkable.h"

namespace kelv::vh::gameobjects {
class IItem;
}

namespace kelv::sarn::world {

struct KitUpdate {
    float time = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
    std::int32_t ownerId = 0;
    bool isEnabled = false;
    std::int32_t team = 0;
};

class KitNetworkable : public HistoryNetworkable<KitUpdate> {
public:
    enum Bits : std::uint32_t { BPosition = 0x1, BOwnerId = 0x2, BEnabled = 0x4, BTeam = 0x8 };
    static constexpr unsigned c_maskBits = 4;
    // Owner id and team travel one up, so that -1 (none) is 0.
    static constexpr std::uint32_t c_ownerIdTop = 256;
    static constexpr std::uint32_t c_teamTop = 8;

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getNetUpdate(io::BitStream& stream, io::BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override;
    bool setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData* baseline,
                      bool fullPrecision) override;
    unsigned int getMinimumBitSize() const override { return 8; }
    void predict(float) override {}

protected:
    ~KitNetworkable() override = default;

private:
    vh::gameobjects::IItem* kit() const;
    // The owner's state as a record.
    KitUpdate current() const;
};

} // namespace kelv::sarn::world
