#pragma once
// A shot, shell, grenade or mine in flight. The physics system moves it; it
// ends by its time-to-live message, a collision or its proximity fuse. A
// replicated one (it has a networkable) is one of a weapon's pre-made set and
// is parked at its end to fly again; a local one is destroyed.
#include "base/MemoryPool.h"
#include "gameobjects/IProjectile.h"
#include "world/Bundle.h"

namespace kelv::vh::gameobjects {

class ProjectileTemplate;

// Template messages of a projectile's life.
constexpr int c_msgTimeToLive = 22;
constexpr int c_msgReturnToPool = 24;

class Projectile : public sarn::world::Bundle, public IProjectile {
public:
    explicit Projectile(ProjectileTemplate* t);
    ~Projectile() override;

    // Every projectile takes one block of this pool.
    static void initMemory();
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    static inline sarn::IMemoryPool* mMemoryPool = nullptr;

    sarn::u32 addRef() override { return Bundle::addRef(); }
    sarn::u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    void init() override;
    void destroy() override;
    void handleUpdate(float step, sarn::u32 flags) override;
    bool handleCollision(IObject* other, const sarn::Vec3& a, const sarn::Vec3& b, const sarn::Vec3& c,
                         int material, int otherMaterial) override;
    void handleMessage(sarn::world::TemplateMessage message, sarn::world::IPlayer* player) override;
    void initNetworkableComp() override;

    // IProjectile
    int getAttackerId() const override { return m_ownerId; }
    int getAttackerTeam() const override { return m_team; }
    int getWeaponId() const override { return static_cast<int>(m_firingTemplateId); }
    const sarn::Pos3& getFiringPosition() const override { return m_launchPosition; }
    float getDamage(int material, const sarn::Pos3& point) override;
    bool canTK() const override;
    float getForceOnExploaion() const override;
    int getDamageType() const override;
    bool getHasCollisionEffect() const override;
    float getRadius() const override;
    int getMaterial2() const override;
    float getYModOnExplosion() const override;
    void activate() override;
    void resetProjectile() override;
    void detonate() override;
    bool getIsFinished() const override { return m_dead; }
    bool getIsDetonated() const override { return m_detonated; }
    const sarn::Vec3& getLaunchPosition() const override { return m_launchPosition; }
    void setLaunchPosition(const sarn::Vec3& position) override { m_launchPosition = position; }
    sarn::u32 getLaunchCounter() const override { return static_cast<sarn::u32>(m_activations); }
    void setAttackerId(int id) override { m_ownerId = id; }
    void setAttackerTeam(int team) override { m_team = team; }
    void setFiringTemplateId(sarn::u32 id) override { m_firingTemplateId = id; }

    bool isActive() const { return m_active; }
    bool isStuck() const { return m_stuck; }
    // The object it stuck to, looked up by the id it keeps; null once gone.
    IObject* getStuckTo() const;
    sarn::u32 getStuckToId() const { return m_stuckToId; }
    const ProjectileTemplate& projectileTemplate() const { return *m_projectileTemplate; }

private:
    bool fuseTriggered();
    void stickTo(IObject* other, const sarn::Vec3& offset);
    // Leaves what it stuck to and becomes a root again.
    void detach();
    void startEndEffect();
    float worldTimeSinceLaunch() const;
    // The game hears that this flight is over.
    void tellEnded();

    ProjectileTemplate* m_projectileTemplate;
    int m_ownerId = -1;
    bool m_active = false;
    bool m_dead = false;
    bool m_detonated = false;
    bool m_stuck = false;
    sarn::u32 m_stuckToId = 0;
    double m_launchWorldTime = 0.0;
    int m_team = 0;
    sarn::Pos3 m_launchPosition{0.0f, 0.0f, 0.0f};
    sarn::u32 m_firingTemplateId = 0;
    int m_activations = 0;
};

static_assert(sizeof(Projectile) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
