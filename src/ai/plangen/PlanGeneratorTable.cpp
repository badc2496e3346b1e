/*
 * Finds a plan generator's maker by class name and calls it with a behaviour id. Each lookup goes
 * through the registered makers first and the fixed table second, so a registration hides a
 * built-in entry without changing it. Existing generators are not affected by a later
 * registration, because the maker is looked up anew for each one made.
 */
#include "ai/plangen/PlanGeneratorTable.h"

#include <map>

#include "ai/plangen/BBPChange.h"
#include "ai/plangen/BBPFire2d.h"
#include "ai/plangen/BBPFire2dDriver.h"
#include "ai/plangen/BBPFireGuided.h"
#include "ai/plangen/BBPFireInfantery.h"
#include "ai/plangen/BBPGotoWaypointsInfantery.h"
#include "ai/plangen/BBPIdles.h"
#include "ai/plangen/BBPMedicAssist.h"
#include "ai/plangen/BBPTakeCoverInfantry.h"
#include "ai/plangen/BBPAvoidCollisionInfantery.h"
#include "ai/plangen/BBPChangeCarrier.h"
#include "ai/plangen/BBPFire3d.h"
#include "ai/plangen/BBPGotoWaypoint3d.h"
#include "ai/plangen/BBPTakeCover.h"
#include "ai/plangen/BBPAvoidCollision3d.h"
#include "ai/plangen/BBPAvoidCollision2d.h"
#include "ai/plangen/BBPBailOut.h"
#include "ai/plangen/BBPGotoWaypoints2d.h"
#include "ai/plangen/BBPGotoWaypointsBoat.h"
#include "ai/plangen/BBPRoam.h"
#include "ai/plangen/BBPScout.h"

namespace kelv::vh::ai {

namespace {

// Gives each generator class a plain function of the PlanGeneratorMaker type, since a
// constructor's address cannot be taken for the table.
template <class G>
PlanGenerator* make(int id)
{
    return new G(id);
}

// The name is the lookup key and need not equal the class that is built: "BBPTakeCoverInfantry"
// makes a BBPTakeCoverSoldier. Renaming a class therefore must not change its string.
struct BuiltIn {
    const char* className;
    PlanGeneratorMaker maker;
};

// Class names, compared exactly.
const BuiltIn c_builtIn[] = {
    {"BBPIdle2d", &make<BBPIdle2d>},
    {"BBPIdle3d", &make<BBPIdle3d>},
    {"BBPIdleInfantery", &make<BBPIdleInfantery>},
    {"BBPGotoWaypointSoldier", &make<BBPGotoWaypointSoldier>},
    {"BBPFireInfantery", &make<BBPFireInfantery>},
    {"BBPTakeCoverInfantry", &make<BBPTakeCoverSoldier>},
    {"BBPMedicAssist", &make<BBPMedicAssist>},
    {"BBPFire3d", &make<BBPFire3d>},
    {"BBPGotoWaypoint3d", &make<BBPGotoWaypoint3d>},
    {"BBPTakeCover", &make<BBPTakeCoverVehicle>},
    {"BBPTakeCover3d", &make<BBPTakeCoverAircraft>},
    {"BBPChangeLandingCraft", &make<BBPChangeOntoLandingCraft>},
    {"BBPChangeTeleport", &make<BBPChangeThroughTeleport>},
    {"BBPAvoidCollisionInfantery", &make<BBPAvoidCollisionInfantery>},
    {"BBPAvoidCollision3d", &make<BBPAvoidCollision3d>},
    {"BBPAvoidCollision2d", &make<BBPAvoidCollision2d>},
    {"BBPGotoWaypoint2d", &make<BBPGotoWaypoint2d>},
    {"BBPGotoWaypointBoat", &make<BBPGotoWaypointBoat>},
    {"BBPBailOut", &make<BBPBailOutPlan>},
    {"BBPRoam2d", &make<BBPRoam2d>},
    {"BBPRoam3d", &make<BBPRoam3d>},
    {"BBPScout", &make<BBPScoutVehicle>},
    {"BBPScoutInfantery", &make<BBPScoutInfantery>},
    {"BBPChange", &make<BBPChangeVehicle>},
    {"BBPFire2d", &make<BBPFire2dGunner>},
    {"BBPFire2dDriver", &make<BBPFire2dDriver>},
    {"BBPFireGuided", &make<BBPFireGuided>},
};

// A static inside the function is built on first use, so a registration made during the start-up
// of another source file already finds a constructed map.
std::map<std::string, PlanGeneratorMaker>& registered()
{
    static std::map<std::string, PlanGeneratorMaker> makers;
    return makers;
}

PlanGeneratorMaker makerOf(const std::string& className)
{
    // A found entry has a non-null maker, because registering null erases the name instead of
    // storing it. That is why null from here can stand for an unknown name.
    const auto it = registered().find(className);
    if (it != registered().end())
        return it->second;
    for (const BuiltIn& b : c_builtIn)
        if (className == b.className)
            return b.maker;
    return nullptr;
}

} // namespace

void registerPlanGenerator(const std::string& className, PlanGeneratorMaker maker)
{
    // Assigning through the index both adds a new name and replaces an old maker; erasing a name
    // that was not registered does nothing.
    if (maker)
        registered()[className] = maker;
    else
        registered().erase(className);
}

bool hasPlanGenerator(const std::string& className) { return makerOf(className) != nullptr; }

PlanGenerator* makePlanGenerator(const std::string& className, int behaviourId)
{
    const PlanGeneratorMaker maker = makerOf(className);
    return maker ? maker(behaviourId) : nullptr;
}

} // namespace kelv::vh::ai
