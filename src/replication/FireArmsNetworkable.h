#pragma once
// Replicates a firearm's ammunition: the rounds in its first magazine and how
// many magazines it has, both read from and applied to the firearm that holds
// its magazines. Every write also tells that firearm whether it must reload.
#include "replication/HistoryNetworkable.h"

namespace kelv::vh::gameobjects {
class IFireArms;
}

namespace kelv::sarn::world {

struct FireArmsUpdate {
    std::int32_t rounds = 0;
    std::int32_t magazineCount = 0;
};

class FireArmsNetworkable : public HistoryNetworkable<FireArmsUpdate> {
public:
    enum Bits : std::uint32_t { BRounds = 0x1, BMagazineCount = 0x2 };
    static constexpr unsigned c_maskBits = 2;

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getNetUpdate(io::BitStream& stream, io::BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override;
    bool setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData* baseline,
                      bool fullPrecision) override;
    unsigned int getMinimumBitSize() const override { return 2; }
    void predict(float) override {}

protected:
    ~FireArmsNetworkable() override = default;

private:
    vh::gameobjects::IFireArms* fireArms() const;
    vh::gameobjects::IFireArms* source() const;
};

} // namespace kelv::sarn::world
