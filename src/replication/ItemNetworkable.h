#pragma once
// Replicates an item: its position, owner, type, whether it is enabled and
// its team. A receiving peer applies every update that carries a bit at
// once; there is no prediction.
#include "base/math/Vector.h"
#include "replication/HistoryNetworkable.h"

namespace kelv::vh::gameobjects {
class IItem;
}

namespace kelv::sarn::world {

struct ItemUpdate {
    float time = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
    std::int32_t ownerId = 0;
    std::int32_t itemType = 0;
    bool enabled = false;
    std::int32_t team = 0;
};

class ItemNetworkable : public HistoryNetworkable<ItemUpdate> {
public:
    enum Bits : std::uint32_t { BPosition = 0x01, BOwnerId = 0x02, BItemType = 0x04, BEnabled = 0x08, BTeam = 0x10 };
    static constexpr unsigned c_maskBits = 5;

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getNetUpdate(io::BitStream& stream, io::BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override;
    bool setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData* baseline,
                      bool fullPrecision) override;
    unsigned int getMinimumBitSize() const override { return 6; }
    void predict(float) override {}

protected:
    ~ItemNetworkable() override = default;

private:
    vh::gameobjects::IItem* item() const;
    // The owner's state as a record.
    ItemUpdate current() const;
};

} // namespace kelv::sarn::world
