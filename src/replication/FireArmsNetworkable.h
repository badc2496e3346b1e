#pragma once
// Replicates a firearm's ammunition: the rounds in its first magazine and how
// many magazines it has, both read from and applied to the firearm that holds
// its magazines. Every write also tells that firearm whether it must reload.
#include "replication/FieldNetworkable.h"

namespace kelv::vh::gameobjects {
class IFireArms;
}

namespace kelv::sarn::world {

struct FireArmsUpdate {
    std::int32_t rounds = 0;
    std::int32_t magazineCount = 0;
};

class FireArmsNetworkable : public FieldNetworkable<FireArmsNetworkable, FireArmsUpdate> {
public:
    enum Bits : std::uint32_t { BRounds = 0x1, BMagazineCount = 0x2 };
    static constexpr unsigned c_maskBits = 2;
    static constexpr unsigned c_minimumBits = 2;
    static FieldTable<FireArmsNetworkable> fields();

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;

protected:
    ~FireArmsNetworkable() override = default;

private:
    friend FieldNetworkable;
    bool restartOf(bool reset) { return takeFirstUpdate(reset); }
    bool finishWrite(io::BitStream& stream);
    void apply(const FireArmsUpdate& e, unsigned mask, bool restart);
    vh::gameobjects::IFireArms* fireArms() const;
    vh::gameobjects::IFireArms* source() const;
};

} // namespace kelv::sarn::world
