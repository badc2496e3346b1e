#include "ai/behaviour/BehaviourFactory.h"

#include "ai/behaviour/BBChange.h"
#include "ai/behaviour/BBFire.h"
#include "ai/behaviour/BBIdle.h"
#include "ai/behaviour/BBMoveTo.h"
#include "ai/behaviour/BBTakeCoverInfantry.h"

namespace kelv::vh::ai {

BotBehaviour* BehaviourFactory::make(BehaviourKind kind, const BehaviourArguments& arguments)
{
    switch (kind) {
    case BehaviourKind::Idle: return new BBIdle(arguments);
    case BehaviourKind::MoveTo: return new BBMoveTo(arguments);
    case BehaviourKind::MoveToFixed: return new BBMoveToFixed(arguments);
    case BehaviourKind::Fire: return new BBFire(arguments);
    case BehaviourKind::FireInfantery: return new BBFireInfantery(arguments);
    case BehaviourKind::TakeCoverInfantry: return new BBTakeCoverInfantry(arguments);
    case BehaviourKind::Change: return new BBChange(arguments);
    default: return nullptr;
    }
}

} // namespace kelv::vh::ai
