#pragma once
// The plan of a bot that drives an armed vehicle whose gun another seat
// works: it never fires, but keeps the vehicle where the gunner can hit the
// target. It backs away from a target inside the weapon's minimum range,
// drives towards one out of reach or out of the gun's aim, turns the whole
// vehicle for a gun that only rises and falls, and otherwise holds still
// while the target lives and the gun seat is manned.
#include "ai/plangen/VehicleFire.h"

namespace kelv::vh::ai {

class BBPFire2dDriver final : public vehiclefire::Generator<BBPFire> {
public:
    explicit BBPFire2dDriver(int id) : Generator(id) {}
    BotScript* createPlan(Bot* bot) override;
    using Generator::init;
    void init(Bot* bot, unsigned target, int weapon, bool first, bool second, bool third)
    {
        store(bot, target, weapon, first, second, third);
    }
    int getImplementationType() const override { return 3; }

    // Where the vehicle backs off to: a reachable point 2 x minRange + 5 from
    // the target, tried straight away from it first and then at +-15 degree
    // steps up to +-90; the vehicle's own place, at height 0, when none.
    static sarn::Vec3 escapePoint(const sarn::Pos3& vehicle, const sarn::Pos3& target, int vehicleNumber,
                                  float minRange);
};

} // namespace kelv::vh::ai
