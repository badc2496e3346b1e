#pragma once
// Replicates an objective: its position and how far it is completed. A
// receiving peer applies every update that carries a bit at once.
#include "base/math/Vector.h"
#include "replication/HistoryNetworkable.h"

namespace kelv::vh::gameobjects {
class IObjective;
}

namespace kelv::sarn::world {

struct ObjectiveUpdate {
    float time = 0.0f;
    float completion = 0.0f;
    Vec3 position{0.0f, 0.0f, 0.0f};
};

class ObjectiveNetworkable : public HistoryNetworkable<ObjectiveUpdate> {
public:
    enum Bits : std::uint32_t { BPosition = 0x1, BCompletion = 0x2 };
    static constexpr unsigned c_maskBits = 2;
    static constexpr unsigned c_completionBits = 5;

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;
    bool getNetUpdate(io::BitStream& stream, io::BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override;
    bool setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData* baseline,
                      bool fullPrecision) override;
    unsigned int getMinimumBitSize() const override { return 7; }
    void predict(float) override {}

protected:
    ~ObjectiveNetworkable() override = default;

private:
    vh::gameobjects::IObjective* objective() const;
};

} // namespace kelv::sarn::world
