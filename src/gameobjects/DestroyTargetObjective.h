#pragma once
// Met when the armour of its target, the last object its target spawner
// spawned, reports destroyed. The player who destroyed it scores when of the
// objective's team and is penalised otherwise; clients see the objective at
// its target's place.
#include <string>

#include "gameobjects/Objective.h"

namespace kelv::vh::rules {
class IArmor;
}

namespace kelv::vh::gameobjects {

class DestroyTargetObjectiveTemplate;

class DestroyTargetObjective : public Objective {
public:
    explicit DestroyTargetObjective(DestroyTargetObjectiveTemplate* t);

    u32 getClassID() const override { return CID_DestroyTargetObjective; }
    const sarn::Pos3& getAbsolutePosition() const override;
    const sarn::Mat4& getAbsoluteTransformation() const override;

    void reset() override;
    bool evaluate(float dt) override;
    void triggerImmediateAward() override;
    void triggerAward() override {}
    float getCompletion() override;
    bool object_connected() const override { return true; }

    sarn::world::IObject* getTargetObject() const;
    int getAttackerId() const { return m_attackerId; }

private:
    // The first armour from the target up through its parents.
    rules::IArmor* targetArmor() const;

    int m_attackerId = -1;
    std::string m_targetName;
};

static_assert(sizeof(DestroyTargetObjective) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
