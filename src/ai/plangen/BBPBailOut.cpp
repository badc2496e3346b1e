/*
 * Presses the use key and then has the bot update its vehicle, as one serial plan that
 * createPlan() builds for a bot marked by init() and hands back unchanged while it is still in
 * hand.
 */
#include "ai/plangen/BBPBailOut.h"

#include "ai/bot/BotMain.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plangen/PlanBuilder.h"

namespace kelv::vh::ai {

using namespace planframe;

BBPBailOutPlan::BBPBailOutPlan(int id) { m_id = id; }

void BBPBailOutPlan::init(Bot* bot) { markInitiated(bot); }

BotScript* BBPBailOutPlan::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, false);
    if (holdsOwnPlan(*owner, m_id))
        return owner->getPlan();
    discardPlan(*owner);
    clearPlanState(*owner);
    // Reached only for a new plan, so a press in progress keeps its controls.
    owner->resetAllControls(true, true, true);

    Builder b{m_id};
    namespace io = sarn::io;
    BAPCondition* stop = b.make<BAPConFalse>();
    BAPCondition* start = b.make<BAPConTrue>();
    BAPStatement* press = nullptr;
    if (stop && start)
        press = b.make<BAPATrigger>(io::PIUse, start, stop, channelBit(io::PIUse), m_id);
    // Without a trigger to own them, the two conditions are still this method's to delete; either
    // may be null.
    if (press == nullptr) {
        delete stop;
        delete start;
    }
    BAPStatement* root = b.group<BAPCombinerSerial>({press, b.make<BAPAUpdateVehicle>(m_id)});
    if (root == nullptr || b.failed) {
        delete root;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
