#include "ai/plangen/PlanGeneratorTable.h"

#include <map>

namespace kelv::vh::ai {

namespace {

std::map<std::string, PlanGeneratorMaker>& table()
{
    static std::map<std::string, PlanGeneratorMaker> makers;
    return makers;
}

} // namespace

void registerPlanGenerator(const std::string& className, PlanGeneratorMaker maker)
{
    if (maker)
        table()[className] = maker;
    else
        table().erase(className);
}

bool hasPlanGenerator(const std::string& className) { return table().count(className) != 0; }

PlanGenerator* makePlanGenerator(const std::string& className, int behaviourId)
{
    const auto it = table().find(className);
    return it == table().end() ? nullptr : it->second(behaviourId);
}

} // namespace kelv::vh::ai
