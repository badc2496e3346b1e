#pragma once
// A control point as the round, spawn and replication rules see it: who
// owns it, what area it is worth to a team that holds it fully, the spawn
// group its template names, and whether it is enabled.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IControlPoint : public sarn::IBase {
public:
    // 0 none, 1 or 2.
    virtual int getTeam() const = 0;
    // The template's capture radius.
    virtual float getRadius() const = 0;
    // The template's area value for that team while the point is enabled, else
    // 0; the caller looks at the owner.
    virtual float getAreaValueTeam1() const = 0;
    virtual float getAreaValueTeam2() const = 0;
    // Back to the level's starting state.
    virtual void reset() = 0;
    // The template's first spawn group id; the second one is not asked for.
    virtual int getSpawnGroupId() const = 0;
    // Also sets the team geometry; refused when the template forbids a change.
    virtual void setTeam(unsigned team) = 0;
    virtual bool getIsEnabled() const = 0;
    // The state alone, without the point's enable or disable actions.
    virtual void setIsEnabledState(bool on) = 0;

protected:
    ~IControlPoint() override = default;
};

} // namespace kelv::vh::gameobjects
