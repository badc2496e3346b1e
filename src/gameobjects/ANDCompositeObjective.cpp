/*
 * Judges an objective by its children, fetching them anew at each evaluation and stopping at the
 * first one that is missing or not yet accomplished.
 */
#include "gameobjects/ANDCompositeObjective.h"

#include "gameobjects/ANDCompositeObjectiveTemplate.h"
#include "gameobjects/TeamWinsAward.h"

namespace kelv::vh::gameobjects {

ANDCompositeObjective::ANDCompositeObjective(ANDCompositeObjectiveTemplate* t) : CompositeObjective(t)
{
    m_award = std::make_unique<TeamWinsAward>();
}

bool ANDCompositeObjective::evaluate(float)
{
    const std::vector<Objective*> found = children();
    for (const Objective* child : found)
        if (child == nullptr || !child->isAccomplished())
            return false;
    // The loop finds no failure in an empty list, so that case has to be decided here.
    return !found.empty();
}

} // namespace kelv::vh::gameobjects
