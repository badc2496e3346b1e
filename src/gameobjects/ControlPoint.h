#pragma once
// A capturable place. Each played frame it counts the living players within
// its radius, decides by its table whether it is held, taken, lost or
// contested, runs its two timers and hands its spawn group, its object
// spawners and its area value to the owner while it is enabled.
#include "gameobjects/AnimatedBundle.h"
#include "gameobjects/ControlPointTemplate.h"
#include "gameobjects/IControlPoint.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::gameobjects {

class ControlPoint : public AnimatedBundle, public IControlPoint {
public:
    enum Status : int { Neutral = 1, LosingControl = 2, GettingControl = 3, Controlled = 4 };

    explicit ControlPoint(ControlPointTemplate* t);
    ~ControlPoint() override;

    u32 addRef() override { return AnimatedBundle::addRef(); }
    u32 release() override { return AnimatedBundle::release(); }
    sarn::IBase* queryInterface(u32 iid) override;

    void init() override;
    // Leaves the control-point list at once, before the manager deletes it.
    void destroy() override;
    void handleFrameUpdate(float frameTime) override;
    void initNetworkableComp() override;

    // IControlPoint
    int getTeam() const override { return m_team; }
    float getAreaValueTeam1() const override;
    float getAreaValueTeam2() const override;
    void reset() override;
    int getSpawnGroupId() const override { return m_cpTemplate->settings.spawnGroupId; }
    void setTeam(unsigned team) override;
    bool getIsEnabled() const override { return m_enabled; }
    void setIsEnabledState(bool on) override { m_enabled = on; }

    float getRadius() const override { return m_cpTemplate->settings.radius; }
    int getStatus() const { return m_status; }
    float getLoseControlTimer() const { return m_loseControlTimer; }
    float getGetControlTimer() const { return m_getControlTimer; }
    int getGettingControlTeam() const { return m_gettingControlTeam; }
    int getControlPointId() const { return m_controlPointId; }

    // The steps the census decides on; each refused one changes nothing.
    void faildGettingControl();
    void gettingControl(int team, float time);
    // False when refused.
    bool gotControl(int team);
    void control(int team);
    void losingControl(int team, float time);
    void lostControl(int team);
    void CPEnable();
    void CPDisable();

private:
    // Whether the player is alive and its controlled object lies within the radius.
    bool isInside(sarn::world::IPlayer* player) const;
    // Refused when only another team may take the point.
    bool refuses(int team) const;
    void restartTimers();
    void leaveList();
    void updateTeamGeometry();
    void giveSpawners(bool active);
    void awardCapture(int team);

    ControlPointTemplate* m_cpTemplate;
    float m_loseControlTimer;
    float m_getControlTimer;
    int m_gettingControlTeam = 0;
    int m_team;
    bool m_enabled = false;
    int m_status = Neutral;
    int m_controlPointId = -1;
    bool m_listed = false;
};

static_assert(sizeof(ControlPoint) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
