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
#include "ai/interpreter/EntryMoveToMedium.h"

namespace kelv::vh::ai {

const std::vector<BAPEntryClass>& entryClasses()
{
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
