#pragma once
// The spring between a vehicle and its wheel: it tells its node its rest
// place and whether the vehicle is occupied, weakens the node when it is
// destroyed, and switches its children's ground effects by the material the
// wheel touches.
#include "physics/ISpring.h"
#include "world/Bundle.h"

namespace kelv::sarn::physics {

class SpringTemplate;
class PhysicsSpring;

class Spring : public world::Bundle {
public:
    explicit Spring(SpringTemplate* t);

    IBase* queryInterface(u32 iid) override;
    void init() override;
    void handleUpdate(float step, u32 argument) override;
    bool handleCollision(world::IObject* other, const Vec3& speed, const Vec3& normal, const Vec3& offset,
                         int ownMaterial, int otherMaterial) override;
    void handleMessage(world::TemplateMessage message, world::IPlayer* player) override;
    void initNetworkableComp() override;

    bool m_touched = false;
    bool m_occupied = false;
    int m_currentMaterial = -1;
    int m_lastMaterial = -1;

private:
    class View : public ISpring {
    public:
        explicit View(Spring& spring) : m_spring(spring) {}
        u32 addRef() override { return m_spring.addRef(); }
        u32 release() override { return m_spring.release(); }
        IBase* queryInterface(u32 iid) override { return m_spring.queryInterface(iid); }
        IPhysicsSpring* getPhysicsSpring() override;

    private:
        Spring& m_spring;
    };

    PhysicsSpring* node();
    void stopAllEffects();

    View m_view{*this};
};

static_assert(sizeof(Spring) <= world::c_objectBlockSize);

} // namespace kelv::sarn::physics
