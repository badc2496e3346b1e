#pragma once
// An invisible object that keeps up to a set number of objects of its
// team's template in the world: when one is gone or destroyed it waits a
// delay, counted only while its spawn point is clear, and spawns the next
// through the game server. It can hold its newest aircraft at the spawn
// point on a moving carrier until the engine turns.
#include <vector>

#include "base/SmartPtr.h"
#include "base/math/Vector.h"
#include "world/IObjectSpawner.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {
class IObjectTemplate;
}

namespace kelv::vh::gameobjects {

class ObjectSpawnerTemplate;

class ObjectSpawner : public sarn::world::SimpleObject, public IObjectSpawner {
public:
    explicit ObjectSpawner(ObjectSpawnerTemplate* t);
    ~ObjectSpawner() override;

    sarn::u32 addRef() override { return SimpleObject::addRef(); }
    sarn::u32 release() override { return SimpleObject::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    void init() override;
    void destroy() override;
    void handleFrameUpdate(float dt) override;
    bool makeScript(sarn::io::IStream* stream) override;

    // The new object's id, -1 when nothing was spawned.
    int spawnObject();
    void calcSpawnDelay();
    void setActive(bool active) override;
    // In pre-game also the start team, and the next spawn comes at once.
    void setTeam(int team) override;
    // Both the team and the start team, nothing else.
    void setStartTeam(int team);
    int getStartTeam() const { return m_startTeam; }
    int getSpawnerTeam() const { return m_team; }
    void setOSId(int id);
    int getOSId() const { return m_osId; }
    void reset() override;
    bool getHasUseButton() const;
    float getUseButtonRadius() const override;
    void setUseButton() override { m_useTrigger = true; }
    void playEffectOnObjectSpawner() override;
    int getLastSpawned() const override { return m_lastSpawned; }
    sarn::u32 getHoldObjectId() const override;
    void dropSpawnedObject() override { m_hold = false; }
    const sarn::Vec3& getSpawnOffset() const { return m_spawnOffset; }
    void setSpawnOffset(const sarn::Vec3& offset);

    bool isActive() const { return m_active; }
    float getSpawnTimer() const { return m_spawnTimer; }
    int getRemaining() const { return m_remaining; }
    const std::vector<int>& getSlots() const { return m_slots; }

private:
    void unregister();
    void spawnPointStep(int& slot, float dt);
    bool spawnPointClear();
    void holdStep();
    void releaseHeld(sarn::world::IObject* held);
    sarn::Vec3 carrierSpeed(sarn::world::IObject* held);
    void setCarrierTeam(sarn::world::IObject* held);
    sarn::world::IObject* objectOf(int id) const;
    float distanceTo(sarn::world::IObject* object) const;

    ObjectSpawnerTemplate* m_spawnerTemplate;
    int m_osId = -1;
    std::vector<int> m_slots;
    int m_lastSpawned = -1;
    float m_spawnTimer = -1.0f;
    bool m_active = true;
    int m_team;
    int m_startTeam;
    // Team to template, resolved at construction.
    // Held: a template deleted while the spawner lives stays until the spawner goes.
    std::vector<std::pair<sarn::u32, sarn::SmartPtr<sarn::world::IObjectTemplate>>> m_templates;
    int m_remaining;
    bool m_useTrigger = false;
    sarn::Vec3 m_spawnOffset;
    sarn::SmartPtr<sarn::world::IObjectTemplate> m_effect;
    bool m_hold;
};

static_assert(sizeof(ObjectSpawner) <= sarn::world::c_objectBlockSize);

// The first engine in the object, its later siblings with all below them,
// then its children; engine is left as it is when there is none.
void getEngineFromChildsAndSiblings(sarn::world::ICompositeObject* object, sarn::world::ICompositeObject*& engine);

} // namespace kelv::vh::gameobjects
