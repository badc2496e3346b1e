#pragma once
// An objective (timer, target to destroy, or a composite of them) as
// replication sees it.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IObjective : public sarn::IBase {
public:
    // Normally 0 to 1.
    virtual float getCompletion() = 0;
    // The value the objective reports where its manager runs on a client.
    virtual void setStoredCompletion(float completion) = 0;

protected:
    ~IObjective() override = default;
};

} // namespace kelv::vh::gameobjects
