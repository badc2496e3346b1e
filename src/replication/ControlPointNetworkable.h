#pragma once
// Replicates a control point's owning team and whether it is enabled. The
// receiving side sets the team through the point (which may refuse it) and
// the enabled state directly, without the point's own enable actions.
#include "replication/FieldNetworkable.h"

namespace kelv::vh::gameobjects {
class IControlPoint;
}

namespace kelv::sarn::world {

struct ControlPointUpdate {
    std::int32_t team = 0;
    bool enabled = false;
};

class ControlPointNetworkable : public FieldNetworkable<ControlPointNetworkable, ControlPointUpdate> {
public:
    enum Bits : std::uint32_t { BTeam = 0x1, BEnabled = 0x2 };
    static constexpr unsigned c_maskBits = 2;
    static constexpr unsigned c_minimumBits = 4;
    // A sign bit and three of magnitude.
    static constexpr unsigned c_teamBits = 4;
    static constexpr const char* c_readError = "read error";
    static FieldTable<ControlPointNetworkable> fields();

    bool init(void* owner) override;
    void updateStateMask(unsigned int* mask) override;

protected:
    ~ControlPointNetworkable() override = default;

private:
    friend FieldNetworkable;
    // Only the first update restarts the history; the prediction mode does not.
    bool restartOf(bool reset) { return takeFirstUpdate(reset); }
    void apply(const ControlPointUpdate& e, unsigned mask, bool restart);
    vh::gameobjects::IControlPoint* point() const;
};

} // namespace kelv::sarn::world
