#pragma once
// Met when every named child is found and accomplished; its team wins.
#include "gameobjects/CompositeObjective.h"

namespace kelv::vh::gameobjects {

class ANDCompositeObjectiveTemplate;

class ANDCompositeObjective : public CompositeObjective {
public:
    explicit ANDCompositeObjective(ANDCompositeObjectiveTemplate* t);

    u32 getClassID() const override { return CID_ANDCompositeObjective; }
    // An empty list is never met.
    bool evaluate(float dt) override;
};

static_assert(sizeof(ANDCompositeObjective) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
