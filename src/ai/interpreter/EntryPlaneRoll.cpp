/*
 * Steers one step of a roll and carries its progress in the statement. The target angle, the
 * starting attitude and the previous axes go into PlaneControl::roll, which reports when the
 * measured angle has gone round; the target and the axes are then updated for the next step.
 */
#include "ai/interpreter/EntryPlaneRoll.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPControls.h"

namespace kelv::vh::ai {

bool EntryPlaneRoll::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryPlaneRoll", 71);
    auto* roll = static_cast<BAPARoll3d*>(statement);
    ok = true;
    done = roll->getBreakCondition() && roll->getBreakCondition()->evaluate(bot);
    IPIMobile* mobile = nullptr;
    Information* own = flyingEquipment(bot, mobile);
    if (own == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    const bool below = roll->m_altitude - own->getAltitude(mobile->getSpeed() * 10.0f) > 0.0f;
    const sarn::Mat4 m = own->getTransformation();
    bool wrapped = false;
    const bool positive = roll->m_rollMode == 1;
    ok = PlaneControl::roll(roll->m_rollValue, inputOf(bot), m, below, roll->m_startHeading, roll->m_startUp,
                            roll->m_startUpCopy, roll->m_previousRight, roll->m_previousUp,
                            dynamic_cast<IPIControlInfo3d*>(own->getPlugIn(IPKControlInfo)), 1.0f, positive, wrapped);
    constexpr float c_twoPi = 6.2831855f;
    // Keeps the target in step with the measured angle: rolling positive, a target of 6.6 becomes
    // about 0.32.
    if (wrapped)
        roll->m_rollValue += positive ? -c_twoPi : c_twoPi;
    // Overwritten only after the roll call has been given the old axes.
    roll->m_previousRight = m.getRow(0);
    roll->m_previousUp = m.getRow(1);
    return true;
}

} // namespace kelv::vh::ai
