#pragma once
// A control point as the round, spawn and replication rules see it: who
// owns it, what area it is worth to a team that holds it fully, and the
// spawn group its template names.
#include "base/IBase.h"

namespace kelv::vh::gameobjects {

// Our own id for this view of the control point.
constexpr sarn::u32 IID_IControlPoint = 50392;

class IControlPoint : public sarn::IBase {
public:
    // 0 none, 1 or 2.
    virtual int getTeam() const = 0;
    // The point's area value for that team while the team holds it fully, else 0.
    virtual float getAreaValueTeam1() const = 0;
    virtual float getAreaValueTeam2() const = 0;
    // Back to the level's starting state.
    virtual void reset() = 0;
    // The template's first spawn group id; the second one is not asked for.
    virtual int getSpawnGroupId() const = 0;

protected:
    ~IControlPoint() override = default;
};

} // namespace kelv::vh::gameobjects
