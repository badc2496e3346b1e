#pragma once
// The plan generators by class name ("BBPFire2d", "BBPGotoWaypointSoldier"),
// each made for a behaviour id. The plan generators fill the table; the
// behaviour create functions look generators up in it.
#include <string>

namespace kelv::vh::ai {

class PlanGenerator;

using PlanGeneratorMaker = PlanGenerator* (*)(int behaviourId);

// A later entry for a name replaces the earlier one; a null maker removes it.
void registerPlanGenerator(const std::string& className, PlanGeneratorMaker maker);
bool hasPlanGenerator(const std::string& className);
// A new generator, owned by the caller; null when no maker has the name.
PlanGenerator* makePlanGenerator(const std::string& className, int behaviourId);

} // namespace kelv::vh::ai
