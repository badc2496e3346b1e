#pragma once
// An objective made of the objectives its template's spawners spawned last:
// its completion is their mean, its awards go to its team, and a reset
// resets the children found.
#include <vector>

#include "gameobjects/Objective.h"

namespace kelv::vh::gameobjects {

class CompositeObjectiveTemplate;

class CompositeObjective : public Objective {
public:
    explicit CompositeObjective(CompositeObjectiveTemplate* t);

    void reset() override;
    float getCompletion() override;
    void triggerImmediateAward() override;
    void triggerAward() override;

protected:
    // The child each name gives, null where it gives none; on a copy of the
    // names, so that a child's doing cannot change the walk.
    std::vector<Objective*> children() const;

private:
    bool tooDeep();
};

} // namespace kelv::vh::gameobjects
