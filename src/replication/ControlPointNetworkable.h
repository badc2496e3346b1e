#pragma once
// Replicates a control point's owning team and whether it is enabled. The
// receiving side sets the team through the point (which may refuse it) and
// the enabled state directly, without the point's own enable actions.
#include "replication/HistoryNetworkable.h"

namespace kelv::vh::gameobjects {
class IControlPoint;
}

namespace kelv::sarn::world {

struct ControlPointUpdate {
    std::int32_t team = 0;
    bool enabled = false;
};

class ControlPointNetworkable : public HistoryNetworkable<ControlPointUpdate> {
public:
    enum Bits : std::uint32_t { BTeam = 0x1, BEnabled = 0x2 };
    static constexpr unsigned c_maskBits = 2;
    // A sign bit and three of magnitude.
    static constexpr unsigned c_teamBits = 4;

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getNetUpdate(io::BitStream& stream, io::BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override;
    bool setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData* baseline,
                      bool fullPrecision) override;
    unsigned int getMinimumBitSize() const override { return 4; }
    void predict(float) override {}

protected:
    ~ControlPointNetworkable() override = default;

private:
    vh::gameobjects::IControlPoint* point() const;
};

} // namespace kelv::sarn::world
