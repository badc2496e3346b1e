#pragma once
// Replicates an item: its position, owner, type, whether it is enabled and
// its team. A receiving peer applies every update that carries a bit at
// once; there is no prediction.
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"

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

class ItemNetworkable : public FieldNetworkable<ItemNetworkable, ItemUpdate> {
public:
    enum Bits : std::uint32_t { BPosition = 0x01, BOwnerId = 0x02, BItemType = 0x04, BEnabled = 0x08, BTeam = 0x10 };
    static constexpr unsigned c_maskBits = 5;
    static constexpr unsigned c_minimumBits = 6;
    static FieldTable<ItemNetworkable> fields();

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;

protected:
    ~ItemNetworkable() override = default;

private:
    friend FieldNetworkable;
    void apply(const ItemUpdate& e, unsigned mask, bool restart);
    vh::gameobjects::IItem* item() const;
    // The owner's state into the record.
    void capture(ItemUpdate& e) const;
};

} // namespace kelv::sarn::world
