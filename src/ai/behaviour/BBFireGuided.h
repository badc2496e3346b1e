#pragma once
// Fire for guided weapons: the enemies the side knows within 850 are scored
// per weapon, those of a temperature and occupied vehicles whose crews
// threaten the bot first, vehicles with harmless crews only when nothing
// threatens. The scoring is the large-bore kind's known-enemy pass, which
// here also takes targets of a temperature and aims anywhere.
#include "ai/behaviour/BBFireLargeBore.h"

namespace kelv::vh::ai {

class BBFireGuided final : public BBFireLargeBore {
public:
    explicit BBFireGuided(const BehaviourArguments& arguments) : BBFireLargeBore(arguments) { m_guided = true; }
};

} // namespace kelv::vh::ai
