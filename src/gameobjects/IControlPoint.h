#pragma once
// A control point as replication sees it: its owning team and whether it is
// enabled.
#include "base/IBase.h"

namespace kelv::vh::gameobjects {

constexpr sarn::u32 CID_ControlPointNetworkable = 39010;
// Our own id for this view of the control point.
constexpr sarn::u32 IID_IControlPoint = 50462;

class IControlPoint : public sarn::IBase {
public:
    // 0 none, else the team that holds it.
    virtual int getTeam() const = 0;
    // Also sets the team geometry; refused when the template forbids a change.
    virtual void setTeam(unsigned team) = 0;
    virtual bool getIsEnabled() const = 0;
    // The state alone, without the point's enable or disable actions.
    virtual void setIsEnabledState(bool on) = 0;

protected:
    ~IControlPoint() override = default;
};

} // namespace kelv::vh::gameobjects
