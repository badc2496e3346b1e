#pragma once
// The plan generators by class name ("BBPIdleInfantery",
// "BBPGotoWaypointSoldier"), each made for a behaviour id. The generators
// that exist answer by themselves; a registered maker stands in for the
// generator of its name until it is taken out again. The behaviour create
// functions look generators up here.
#include <string>

namespace kelv::vh::ai {

class PlanGenerator;

using PlanGeneratorMaker = PlanGenerator* (*)(int behaviourId);

// A later entry for a name replaces the earlier one; a null maker takes the
// registered one out, so the name's own generator, if any, answers again.
void registerPlanGenerator(const std::string& className, PlanGeneratorMaker maker);
bool hasPlanGenerator(const std::string& className);
// A new generator, owned by the caller; null when no maker has the name.
PlanGenerator* makePlanGenerator(const std::string& className, int behaviourId);

} // namespace kelv::vh::ai
