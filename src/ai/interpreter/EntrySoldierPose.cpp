/*
 * Compares the soldier's pose with the one its rule wants and requests a change when they differ.
 * The request does not finish the statement; a later step has to find the soldier in the pose.
 */
#include "ai/interpreter/EntrySoldierPose.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/knowledge/Information.h"
#include "ai/plan/BAPControls.h"

namespace kelv::vh::ai {

bool EntrySoldierPose::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntrySoldierPose", 33);
    auto* pose = static_cast<BAPASoldierPose*>(statement);
    Information* own = equipmentOf(bot);
    AIObject* soldier = own ? own->aiObject() : nullptr;
    if (soldier == nullptr) {
        ok = done = false;
        return false;
    }
    const SoldierPose wanted = wantedPose(*pose, bot, own, true);
    ok = true;
    if (soldier->getSoldierPose() == wanted) {
        done = pose->m_breakCondition == nullptr || pose->m_breakCondition->evaluate(bot);
        return true;
    }
    // Without a run condition no pose is requested and the step just waits.
    if (pose->m_runCondition && pose->m_runCondition->evaluate(bot))
        requestPose(bot, wanted);
    done = false;
    return true;
}

} // namespace kelv::vh::ai
