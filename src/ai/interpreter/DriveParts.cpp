/*
 * Decides for the vehicle entries whether a step may go on, and otherwise sets ok and done to say
 * how it ended. Failure is not ok but done, a break condition that holds is ok and done, and a
 * step that continues has done cleared.
 */
#include "ai/interpreter/DriveParts.h"

#include "ai/interpreter/EntryParts.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

// The constant result lets an entry leave with a single return statement.
bool failStep(bool& ok, bool& done)
{
    ok = false;
    done = true;
    return true;
}

namespace {

bool breaksOff(BAPCondition* condition, Bot* bot, bool& ok, bool& done)
{
    // A move without a break condition is never broken off.
    if (condition == nullptr || !condition->evaluate(bot))
        return false;
    ok = done = true;
    return true;
}

} // namespace

bool stepGoesOn(bool ofItsKind, BAPCondition* breakCondition, Bot* bot, bool& ok, bool& done)
{
    if (!ofItsKind) {
        failStep(ok, done);
        return false;
    }
    if (breaksOff(breakCondition, bot, ok, done))
        return false;
    done = false;
    return true;
}

bool takePathPoint(BAPAMoveTo* move, Bot* bot, bool& ok, bool& done, sarn::Pos2& point)
{
    // The move is advanced before its point is read, so the point belongs to this step.
    move->update(bot, 0);
    bool valid = false;
    point = move->getSecondPoint(valid);
    ok = valid;
    if (!valid)
        done = true;
    return valid;
}

Information* lineMover(BotScript* statement, Bot* bot, bool& ok, bool& done, BAPAMoveToDirection*& move,
                       IPIMobile*& mobile)
{
    move = dynamic_cast<BAPAMoveToDirection*>(statement);
    // The argument is evaluated before stepGoesOn can reject a null move, hence the test here.
    if (!stepGoesOn(move != nullptr, move ? move->m_breakCondition : nullptr, bot, ok, done))
        return nullptr;
    Information* vehicle = equipmentOf(bot);
    mobile = vehicle ? dynamic_cast<IPIMobile*>(vehicle->getPlugIn(IPKMobile)) : nullptr;
    if (mobile == nullptr) {
        failStep(ok, done);
        return nullptr;
    }
    return vehicle;
}

} // namespace kelv::vh::ai
