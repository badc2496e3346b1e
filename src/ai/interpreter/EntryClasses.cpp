// The list of entry classes: one include and one line per class.
#include "ai/interpreter/BAPEntryMaker.h"
#include "ai/interpreter/EntryInfoWrapper.h"
#include "ai/interpreter/EntrySense.h"
#include "ai/interpreter/EntryInfanteryMoveTo.h"
#include "ai/interpreter/EntryInfanteryMoveToDirection.h"
#include "ai/interpreter/EntryInfanteryMoveToObject.h"
#include "ai/interpreter/EntryInfanteryResetControls.h"
#include "ai/interpreter/EntrySoldierPose.h"
#include "ai/interpreter/EntryMoveToLight.h"
#include "ai/interpreter/EntryKeyTurretAimAt.h"
#include "ai/interpreter/EntryMouseTurretLookAt.h"
#include "ai/interpreter/EntryMoveToLightSoldier.h"
#include "ai/interpreter/EntryTriggers.h"
#include "ai/interpreter/EntryCar.h"
#include "ai/interpreter/EntryTank.h"
#include "ai/interpreter/EntryBoat.h"
#include "ai/interpreter/EntryPlaneAimAt.h"
#include "ai/interpreter/EntryPlaneMoveTo.h"
#include "ai/interpreter/EntryPlaneMoveToDirection.h"
#include "ai/interpreter/EntryPlaneMoveToObject.h"
#include "ai/interpreter/EntryPlaneResetControls.h"
#include "ai/interpreter/EntryPlaneRoll.h"
#include "ai/interpreter/EntryMoveToMedium.h"

namespace kelv::vh::ai {

// The table is built on the first call and shared by every later one. Callers get a const
// reference to the one vector and can keep it, or pointers to its elements, until static objects
// are destroyed, since a const vector cannot grow or move its contents. Because it is local to the
// function, it is also ready for a caller that runs during the start-up of another source file,
// where a vector at namespace scope might still be unbuilt.
const std::vector<BAPEntryClass>& entryClasses()
{
    // A class joins the list only by a line here, with its header included above. It is given
    // twice, as the template argument and as text; the compiler checks the first but not the
    // second, so a misspelt or copied string still builds. The text repeats the class name letter
    // for letter, down to EntryTriggerContinously. The statement type does not tell entries apart:
    // EntryInfanteryMoveTo, EntryCarMoveTo and EntryBoatMoveTo each return BAPSTMoveTo from
    // getTargetId, so the list holds several candidates for that type.
    static const std::vector<BAPEntryClass> classes = {
        entryClass<EntrySense>("EntrySense"),
        entryClass<EntryInfanteryMoveTo>("EntryInfanteryMoveTo"),
        entryClass<EntryInfanteryMoveToObject>("EntryInfanteryMoveToObject"),
        entryClass<EntryInfanteryResetControls>("EntryInfanteryResetControls"),
        entryClass<EntrySoldierPose>("EntrySoldierPose"),
        entryClass<EntryMoveToLight>("EntryMoveToLight"),
        entryClass<EntryMoveToLightSoldier>("EntryMoveToLightSoldier"),
        entryClass<EntryTrigger>("EntryTrigger"),
        entryClass<EntryTriggerContinously>("EntryTriggerContinously"),
        entryClass<EntryInfoWrapper>("EntryInfoWrapper"),
        entryClass<EntryInfanteryMoveToDirection>("EntryInfanteryMoveToDirection"),
        entryClass<EntryKeyTurretAimAt>("EntryKeyTurretAimAt"),
        entryClass<EntryMouseTurretAimAt>("EntryMouseTurretAimAt"),
        entryClass<EntryMouseTurretLookAt>("EntryMouseTurretLookAt"),
        entryClass<EntryCarMoveTo>("EntryCarMoveTo"),
        entryClass<EntryCarMoveToObject>("EntryCarMoveToObject"),
        entryClass<EntryCarMoveToDirection>("EntryCarMoveToDirection"),
        entryClass<EntryCarResetControls>("EntryCarResetControls"),
        entryClass<EntryTankMoveTo>("EntryTankMoveTo"),
        entryClass<EntryTankMoveToObject>("EntryTankMoveToObject"),
        entryClass<EntryTankMoveToDirection>("EntryTankMoveToDirection"),
        entryClass<EntryTankResetControls>("EntryTankResetControls"),
        entryClass<EntryTankTurnTo>("EntryTankTurnTo"),
        entryClass<EntryBoatMoveTo>("EntryBoatMoveTo"),
        entryClass<EntryBoatMoveToObject>("EntryBoatMoveToObject"),
        entryClass<EntryBoatMoveToDirection>("EntryBoatMoveToDirection"),
        entryClass<EntryBoatResetControls>("EntryBoatResetControls"),
        entryClass<EntryPlaneMoveTo>("EntryPlaneMoveTo"),
        entryClass<EntryPlaneMoveToDirection>("EntryPlaneMoveToDirection"),
        entryClass<EntryPlaneMoveToObject>("EntryPlaneMoveToObject"),
        entryClass<EntryPlaneAimAt>("EntryPlaneAimAt"),
        entryClass<EntryPlaneResetControls>("EntryPlaneResetControls"),
        entryClass<EntryPlaneRoll>("EntryPlaneRoll"),
        entryClass<EntryMoveToMedium>("EntryMoveToMedium"),
        entryClass<EntryMoveToMediumBoat>("EntryMoveToMediumBoat"),
        entryClass<EntryMoveToMediumSoldier>("EntryMoveToMediumSoldier"),
        entryClass<EntryMoveToObjectMedium>("EntryMoveToObjectMedium"),
        entryClass<EntryMoveToObjectMediumBoat>("EntryMoveToObjectMediumBoat"),
        entryClass<EntryMoveToObjectMediumSoldier>("EntryMoveToObjectMediumSoldier"),
    };
    return classes;
}

} // namespace kelv::vh::ai
