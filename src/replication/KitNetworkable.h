#pragma once
// Replicates a kit lying in the world or carried by a soldier: its position,
// its owner, whether it is enabled and its team. A receiving peer applies
// every update at once; there is no prediction.
#include "base/math/Vector.h"
#include "replication/FieldNetworkable.h"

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

class KitNetworkable : public FieldNetworkable<KitNetworkable, KitUpdate> {
public:
    enum Bits : std::uint32_t { BPosition = 0x1, BOwnerId = 0x2, BEnabled = 0x4, BTeam = 0x8 };
    static constexpr unsigned c_maskBits = 4;
    static constexpr unsigned c_minimumBits = 8;
    // Owner id and team travel one up, so that -1 (none) is 0.
    static constexpr std::uint32_t c_ownerIdTop = 256;
    static constexpr std::uint32_t c_teamTop = 8;
    static FieldTable<KitNetworkable> fields();

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;

protected:
    ~KitNetworkable() override = default;

private:
    friend FieldNetworkable;
    void apply(const KitUpdate& e, unsigned mask, bool restart);
    vh::gameobjects::IItem* kit() const;
    // The owner's state into the record.
    void capture(KitUpdate& e) const;
};

} // namespace kelv::sarn::world
