#pragma once
// The engine of a vehicle: it turns its driver's roll and yaw input into
// throttle and steering, integrates engine speed, heat and gear, and hands
// them to its node. It runs from a start message to a stop message, unless
// damage keeps it from starting.
#include "physics/IEngine.h"
#include "world/RotationalBundle.h"

namespace kelv::sarn::physics {

class EngineTemplate;
class PhysicsEngine;

class Engine : public world::RotationalBundle {
public:
    explicit Engine(EngineTemplate* t);

    IBase* queryInterface(u32 iid) override;
    void handleUpdate(float step, u32 argument) override;
    void handlePlayerInput(world::IPlayer* player, const io::PlayerInput& input, float step) override;
    void handleMessage(world::TemplateMessage message, world::IPlayer* player) override;
    void initNetworkableComp() override;
    void updateSound() override;

    bool hasHeat() const;
    bool isHeatInversed() const;
    int getHeatBarType() const;

    bool m_running = false;
    bool m_disabled = false;
    float m_heat = 0.0f;

private:
    // What replication reads and writes of the engine.
    class View : public IEngine {
    public:
        explicit View(Engine& engine) : m_engine(engine) {}
        u32 addRef() override { return m_engine.addRef(); }
        u32 release() override { return m_engine.release(); }
        IBase* queryInterface(u32 iid) override { return m_engine.queryInterface(iid); }
        bool getIsRunning() const override { return m_engine.m_running; }
        float getHeat() const override { return m_engine.m_heat; }
        void setIsRunning(bool on) override { m_engine.m_running = on; }
        bool getIsStartBlocked() const override { return m_engine.m_disabled; }
        void setIsStartBlocked(bool on) override { m_engine.m_disabled = on; }
        int getNumberOfGears() const override;
        Vec3 getMinRotation() const override;
        Vec3 getMaxRotation() const override;
        IPhysicsEngine* getPhysicsEngine() override;
        Vec3 getBundleAngles() const override { return m_engine.m_angle; }
        void setBundleAngles(const Vec3& angles) override { m_engine.m_angle = angles; }
        Vec3 getBundleSpeeds() const override { return m_engine.m_speed; }
        void setBundleSpeeds(const Vec3& speeds) override { m_engine.m_speed = speeds; }

    private:
        Engine& m_engine;
    };

    PhysicsEngine* node();
    bool vehicleIsOccupied();

    const EngineTemplate* m_engineTemplate;
    View m_view{*this};
    bool m_toldNoNode = false;
};

static_assert(sizeof(Engine) <= world::c_objectBlockSize);

} // namespace kelv::sarn::physics
