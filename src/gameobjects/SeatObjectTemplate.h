#pragma once
// The template of seats: how the soldier sits (the display bits of its seat
// flags and the two body animations) and how far it may look about.
#include <string>

#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ISeatLookLimits.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

class SeatObjectTemplate : public sarn::world::BundleTemplate, public ISeatLookLimits {
public:
    enum SeatFlags : int {
        SeatShowHalfBodySoldier = 1,
        SeatShowFullBodySoldier = 2,
        SeatShowHeadOfSoldier = 4,
        SeatIsOutside = 8,
        SeatShowStandingSoldier = 16,
    };

    SeatObjectTemplate() = default;

    u32 addRef() override { return BundleTemplate::addRef(); }
    u32 release() override { return BundleTemplate::release(); }
    // The seated soldier asks for its look limits here.
    sarn::IBase* queryInterface(u32 iid) override;
    float getLeftAngleMultiplier() const override { return m_leftAngleMultiplier; }
    float getRightAngleMultiplier() const override { return m_rightAngleMultiplier; }
    float getHeadMaxAngleMultiplier() const override { return m_headMaxAngleMultiplier; }
    float getUpAngleMultiplier() const override { return m_upAngleMultiplier; }
    float getDownAngleMultiplier() const override { return m_downAngleMultiplier; }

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
