#pragma once
// A control point whose state is public fields: its area counts for the team
// holding it, and a locked point refuses a change of team. The object that
// carries it answers its IBase.
#include "gameobjects/IControlPoint.h"

namespace vhtest {

class FakeControlPoint : public kelv::vh::gameobjects::IControlPoint {
public:
    int getTeam() const override { return team; }
    float getRadius() const override { return radius; }
    float getAreaValueTeam1() const override { return team == 1 ? area : 0.0f; }
    float getAreaValueTeam2() const override { return team == 2 ? area : 0.0f; }
    void reset() override { ++resets; }
    int getSpawnGroupId() const override { return spawnGroupId; }
    void setTeam(unsigned owner) override
    {
        if (!teamLocked)
            team = static_cast<int>(owner);
    }
    bool getIsEnabled() const override { return enabled; }
    void setIsEnabledState(bool on) override { enabled = on; }

    int team = 0;
    float area = 0.0f;
    float radius = 10.0f;
    int spawnGroupId = 0;
    bool enabled = true;
    bool teamLocked = false;
    int resets = 0;
};

} // namespace vhtest
