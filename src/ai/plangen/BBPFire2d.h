#pragma once
// The fire plan of a bot at the gun of a ground vehicle or a gun position:
// fire at a target within the weapon's reach that it sees or that an
// indirect round reaches, drive towards one it cannot hit, and nothing for a
// fixed gun whose target is out of its reach.
#include "ai/plangen/VehicleFire.h"

namespace kelv::vh::ai {

class BBPFire2dGunner final : public vehiclefire::Generator<BBPFire2d> {
public:
    // What the plan is built for, kept in its root.
    enum State : int { Approach = 0, Seen = 1, Indirect = 2, Unreachable = 3 };

    explicit BBPFire2dGunner(int id) : Generator(id) {}
    BotScript* createPlan(Bot* bot) override;
    using Generator::init;
    void init(Bot* bot, unsigned target, int weapon, bool first, bool second, bool third) override
    {
        store(bot, target, weapon, first, second, third);
    }
    int getImplementationType() const override { return 2; }
};

} // namespace kelv::vh::ai
