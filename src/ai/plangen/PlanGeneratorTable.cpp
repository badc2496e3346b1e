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

namespace kelv::vh::ai {

namespace {

template <class G>
PlanGenerator* make(int id)
{
    return new G(id);
}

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
    {"BBPChange", &make<BBPChangeVehicle>},
    {"BBPFire2d", &make<BBPFire2dGunner>},
    {"BBPFire2dDriver", &make<BBPFire2dDriver>},
    {"BBPFireGuided", &make<BBPFireGuided>},
};

std::map<std::string, PlanGeneratorMaker>& registered()
{
    static std::map<std::string, PlanGeneratorMaker> makers;
    return makers;
}

PlanGeneratorMaker makerOf(const std::string& className)
{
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
