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
    // Enters the composite for one walk of the children, once per walk.
    class Walk {
    public:
        explicit Walk(CompositeObjective& objective);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        bool entered() const { return m_entered; }

    private:
        bool m_entered = false;
    };

    void reportNesting() const;
};

} // namespace kelv::vh::gameobjects
