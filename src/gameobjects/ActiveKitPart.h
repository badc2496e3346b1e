#pragma once
// A kit part the soldier operates. Each tick its trigger may start a burst
// of one tick (active acceleration, heat, the burst effects on), repeated at
// the template's rate while held; the ticks between give the passive
// acceleration. Its activater switches it off and on, the soldier's flags
// and its heat can block it, and a burst needs 5 units of room above the
// soldier.
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/IActiveKitPart.h"
#include "gameobjects/KitPart.h"

namespace kelv::vh::gameobjects {

// True when no collision-enabled root object other than the object's own
// root lies on the 5-unit segment straight above the position.
bool hasRoomForJump(const Vec3& position, sarn::world::IObject* object);

class ActiveKitPart : public KitPart, public IActiveKitPart {
public:
    // A burst may start once the timer is at or below 0; it falls by this
    // much every tick, whatever the tick's length.
    static constexpr float c_timerStep = 0.0333f;
    static constexpr float c_roomAbove = 5.0f;

    explicit ActiveKitPart(ActiveKitPartTemplate* t);

    void init() override;
    IActiveKitPart* getActiveKitPart() override { return this; }

    int getState() const override { return m_state; }
    bool getIsActivated() const override { return m_effectActive; }
    void setCurrentState(int state) override;
    void update(const sarn::io::PlayerInput& input, int flags, sarn::world::IPlayer* player) override;
    void simpleUpdate() override;
    const Vec3& getAcceleration() const override;
    bool hasHeat() const override;
    // Only the part's sound hears of it, and the server makes none.
    void handleDrop() override {}
    const ActiveKitPartTemplate* getActiveKitPartTemplate() const override { return m_kitTemplate; }

    float getHeat() const { return m_heat; }
    float getBurstTimer() const { return m_burstTimer; }
    int getReportedState() const { return m_reportedState; }
    int getPersistenceCounter() const { return m_persistenceCounter; }
    bool getHasRoomForJump() const { return m_hasRoomForJump; }
    sarn::world::IObject* getDefaultEffect() const { return m_defaultEffect; }

private:
    // Message 0 switches an effect on, 1 off: the idle effect gets one, the
    // burst effects the other.
    void switchEffects(int toDefault, int toOthers, sarn::world::IPlayer* player);
    // The heat and effects of a burst tick and of a tick between bursts.
    void activeTick(sarn::world::IPlayer* player);
    void passiveTick(sarn::world::IPlayer* player, bool endsBurst);
    void cool();

    const ActiveKitPartTemplate* m_kitTemplate;
    int m_state;
    int m_reportedState;
    float m_heat = 0.0f;
    float m_holdActive = 0.0f;
    float m_burstTimer = -1.0f;
    sarn::world::IObject* m_defaultEffect = nullptr;
    int m_persistenceCounter = 0;
    bool m_effectActive = false;
    bool m_hasRoomForJump = true;
};

static_assert(sizeof(ActiveKitPart) <= sarn::world::c_objectBlockSize);

// The active kit part an object is, or null.
IActiveKitPart* asActiveKitPart(sarn::world::IObject* object);

} // namespace kelv::vh::gameobjects
