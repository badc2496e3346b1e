/*
 * Maps each supported BehaviourKind to a newly allocated behaviour object built from the caller's
 * arguments.
 */
#include "ai/behaviour/BehaviourFactory.h"

#include "ai/behaviour/BBAvoid.h"
#include "ai/behaviour/BBBailOut.h"
#include "ai/behaviour/BBChange.h"
#include "ai/behaviour/BBChangeLandingCraft.h"
#include "ai/behaviour/BBChangeTeleport.h"
#include "ai/behaviour/BBFire.h"
#include "ai/behaviour/BBFire3d.h"
#include "ai/behaviour/BBFireArtilleryDriver.h"
#include "ai/behaviour/BBFireGuided.h"
#include "ai/behaviour/BBFireLargeBore.h"
#include "ai/behaviour/BBFireUnarmed.h"
#include "ai/behaviour/BBIdle.h"
#include "ai/behaviour/BBMedicAssist.h"
#include "ai/behaviour/BBMoveTo.h"
#include "ai/behaviour/BBRoam.h"
#include "ai/behaviour/BBScout.h"
#include "ai/behaviour/BBTakeCover.h"
#include "ai/behaviour/BBTakeCover3d.h"
#include "ai/behaviour/BBTakeCoverInfantry.h"

namespace kelv::vh::ai {

// A kind built on BehaviourBase takes over arguments.generator unless sharedGenerator is set, so
// making two behaviours from the same arguments without that flag would have both delete one
// generator. BehaviourBase also sizes its per-bot arrays during construction, so the AI settings
// must be in place before this is called.
BotBehaviour* BehaviourFactory::make(BehaviourKind kind, const BehaviourArguments& arguments)
{
    switch (kind) {
    case BehaviourKind::Idle: return new BBIdle(arguments);
    case BehaviourKind::MoveTo: return new BBMoveTo(arguments);
    // This class has no header of its own among the includes; it arrives through one of the
    // others, as BBFireInfantery does, so check for that before removing an include.
    case BehaviourKind::MoveToFixed: return new BBMoveToFixed(arguments);
    case BehaviourKind::Fire: return new BBFire(arguments);
    case BehaviourKind::Fire3d: return new BBFire3d(arguments);
    case BehaviourKind::FireLargeBore: return new BBFireLargeBore(arguments);
    case BehaviourKind::FireUnarmed: return new BBFireUnarmed(arguments);
    case BehaviourKind::FireArtilleryDriver: return new BBFireArtilleryDriver(arguments);
    case BehaviourKind::FireGuided: return new BBFireGuided(arguments);
    case BehaviourKind::FireInfantery: return new BBFireInfantery(arguments);
    case BehaviourKind::TakeCover: return new BBTakeCover(arguments);
    case BehaviourKind::TakeCoverInfantry: return new BBTakeCoverInfantry(arguments);
    case BehaviourKind::TakeCover3d: return new BBTakeCover3d(arguments);
    case BehaviourKind::BailOut: return new BBBailOut(arguments);
    case BehaviourKind::Roam: return new BBRoam(arguments);
    case BehaviourKind::MedicAssist: return new BBMedicAssist(arguments);
    case BehaviourKind::Change: return new BBChange(arguments);
    case BehaviourKind::ChangeLandingCraft: return new BBChangeLandingCraft(arguments);
    case BehaviourKind::ChangeTeleport: return new BBChangeTeleport(arguments);
    case BehaviourKind::Scout: return new BBScout(arguments);
    case BehaviourKind::Avoid: return new BBAvoid(arguments);
    // Null means that nothing was built and nothing has taken the generator over. Because of this
    // default, a compiler's usual warning about unhandled enumerators stays silent, so a new kind
    // yields null until it gets a case.
    default: return nullptr;
    }
}

} // namespace kelv::vh::ai
