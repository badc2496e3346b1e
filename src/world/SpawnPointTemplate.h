#pragma once
// The template of spawn points: their id, the rotation given to what they
// place, a position offset and how long a point stays blocked after a spawn.
#include "base/math/Vector.h"
#include "world/WorldIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

class SpawnPointTemplate : public SimpleObjectTemplate {
public:
    u32 getClassID() const override { return CID_SpawnPointTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    // A SpawnPoint from the object pool; later changes here do not reach it.
    IObject* createObject() override;
    // The simple-object lines, then the four spawn lines, always.
    bool makeScript(io::IStream* stream) override;

    void setSpawnRotation(const Vec3& rotation) { m_spawnRotation = rotation; }
    const Vec3& getSpawnRotation() const { return m_spawnRotation; }
    void setSpawnPositionOffset(const Vec3& offset) { m_spawnPositionOffset = offset; }
    const Vec3& getSpawnPositionOffset() const { return m_spawnPositionOffset; }
    void setSpawnPreventionDelay(float delay) { m_spawnPreventionDelay = delay; }
    float getSpawnPreventionDelay() const { return m_spawnPreventionDelay; }
    void setSpawnId(u32 id) { m_spawnId = id; }
    u32 getSpawnId() const { return m_spawnId; }

protected:
    ~SpawnPointTemplate() override = default;

private:
    Vec3 m_spawnRotation{0.0f, 0.0f, 0.0f};
    Vec3 m_spawnPositionOffset{0.0f, 0.0f, 0.0f};
    float m_spawnPreventionDelay = 0.0f;
    u32 m_spawnId = 0;
};

} // namespace kelv::sarn::world
