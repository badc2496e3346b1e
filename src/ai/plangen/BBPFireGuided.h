#pragma once
// The fire plan of a bot with a guided weapon: within reach it fires shot
// after shot with its view held on the target, out of reach it drives
// towards it. No line of fire is tested and no aim is waited for.
#include "ai/plangen/VehicleFire.h"

namespace kelv::vh::ai {

class BBPFireGuided final : public vehiclefire::Generator<BBPFire> {
public:
    // What the plan is built for, kept in its root.
    enum Range : int { Approach = 0, InReach = 1, Unreachable = 3 };

    explicit BBPFireGuided(int id) : Generator(id) {}
    BotScript* createPlan(Bot* bot) override;
    int getImplementationType() const override { return 6; }
};

} // namespace kelv::vh::ai
