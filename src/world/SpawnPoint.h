#pragma once
// A point where objects enter the world. It is invisible, copies its
// template's values when made, and stays blocked for the prevention delay
// after each spawn.
#include "base/math/Vector.h"
#include "world/ISpawnPoint.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

class SpawnPointTemplate;

class SpawnPoint : public SimpleObject, public ISpawnPoint {
public:
    explicit SpawnPoint(SpawnPointTemplate* t);

    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    IBase* queryInterface(u32 iid) override;

    u32 getSpawnId() const override { return m_spawnId; }
    // Puts the object at the point, turned by the spawn rotation.
    bool spawn(IObject* object, float time) override;
    bool isOccupied(float time) const override { return m_lastSpawnTime + m_spawnPreventionDelay > time; }

    const Vec3& getSpawnRotation() const { return m_spawnRotation; }
    const Vec3& getSpawnPositionOffset() const { return m_spawnPositionOffset; }
    float getSpawnPreventionDelay() const { return m_spawnPreventionDelay; }
    // Where the point stood when made, plus the offset; spawns do not use it.
    const Pos3& getSpawnPosition() const { return m_spawnPosition; }

private:
    Vec3 m_spawnRotation;
    Vec3 m_spawnPositionOffset;
    float m_spawnPreventionDelay;
    u32 m_spawnId;
    // Starts one delay back, so a new point is free at time 0.
    float m_lastSpawnTime;
    Pos3 m_spawnPosition;
};

static_assert(sizeof(SpawnPoint) <= c_objectBlockSize);

} // namespace kelv::sarn::world
