#pragma once
// An objective (timer, target to destroy, or a composite of them) as
// replication sees it.
#include "base/IBase.h"

namespace kelv::vh::gameobjects {

constexpr sarn::u32 CID_ObjectiveNetworkable = 39012;
// Our own id for this view of the objective.
constexpr sarn::u32 IID_IObjective = 50465;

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
