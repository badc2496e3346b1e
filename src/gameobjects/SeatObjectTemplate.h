#pragma once
// The template of seats: how the soldier sits (the display bits of its seat
// flags and the two body animations) and how far it may look about.
#include <string>

#include "gameobjects/GameObjectIds.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

class SeatObjectTemplate : public sarn::world::BundleTemplate {
public:
    enum SeatFlags : int {
        SeatShowHalfBodySoldier = 1,
        SeatShowFullBodySoldier = 2,
        SeatShowHeadOfSoldier = 4,
        SeatIsOutside = 8,
        SeatShowStandingSoldier = 16,
    };

    SeatObjectTemplate() = default;

    u32 getClassID() const override { return CID_SeatObjectTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;
    std::string ownScript() const;

    // Bits are only added.
    void setSeatFlags(int flags) { m_seatFlags |= flags; }
    int getSeatFlags() const { return m_seatFlags; }
    // The flags the soldier is seated with: 0 unless a display bit is set.
    int getSoldierSeatFlags() const;

    std::string m_seatAnimationUpperBody;
    std::string m_seatAnimationLowerBody;
    float m_leftAngleMultiplier = 0.6f;
    float m_rightAngleMultiplier = 0.6f;
    float m_headMaxAngleMultiplier = 0.6f;
    float m_upAngleMultiplier = 0.4f;
    float m_downAngleMultiplier = 0.4f;

protected:
    ~SeatObjectTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    int m_seatFlags = 0;
};

} // namespace kelv::vh::gameobjects
