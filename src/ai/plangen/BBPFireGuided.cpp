#include "ai/plangen/BBPFireGuided.h"

#include "ai/bot/BotMain.h"
#include "ai/plangen/VehicleFire.h"

namespace kelv::vh::ai {

using namespace planframe;

BotScript* BBPFireGuided::createPlan(Bot* bot)
{
    vehiclefire::Scene s;
    BotMain* owner = begin(bot, s, false, nullptr, true);
    if (owner == nullptr)
        return nullptr;
    // Out of reach only: hidden behind cover a guided round still gets there.
    int range = InReach;
    if (vehiclefire::outOfReach(s))
        range = s.mobile ? Approach : Unreachable;
    return vehiclefire::gunPlan(*owner, s, m_id, range, m_first, {true, false, false}, this);
}

} // namespace kelv::vh::ai
