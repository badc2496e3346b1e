/*
 * Sorts a gunner's target by reach and line of fire, then leaves the building of the tree to
 * vehiclefire::gunPlan.
 */
#include "ai/plangen/BBPFire2d.h"

#include "ai/bot/BotMain.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/plangen/VehicleFire.h"

namespace kelv::vh::ai {

using namespace planframe;

BotScript* BBPFire2dGunner::createPlan(Bot* bot)
{
    vehiclefire::Scene s;
    BotMain* owner = begin(bot, s, false, nullptr, true);
    if (owner == nullptr)
        return nullptr;
    const AITemplateControlInfo& c = *s.control;
    const std::uint64_t aim = channelBit(c.m_aimVerticalControl) | channelBit(c.m_aimHorizontalControl);
    // True when driving and aiming share no input channel: masks 0b0011 and 0b0100 give 0.
    const bool apart = (vehiclefire::driveControls(s) & aim) == 0;
    int state = Unreachable;
    if (!vehiclefire::outOfReach(s))
        state = vehiclefire::lineOfFire(s);
    // Whether the vehicle can move decides both failing states, so a mobile one drives even
    // towards a target out of reach.
    if (state == Approach || state == Unreachable)
        state = s.mobile ? Approach : Unreachable;
    const vehiclefire::FiringOptions options{false, apart, getThirdInitFlag(bot)};
    return vehiclefire::gunPlan(*owner, s, m_id, state, m_first, options, this);
}

} // namespace kelv::vh::ai
