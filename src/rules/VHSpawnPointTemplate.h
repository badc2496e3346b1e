#pragma once
// The template of team spawn points: the group its points join, how a player
// arrives at them, and the least height above ground or water at which they
// are usable. Points read the group, switches and height whenever they need
// them; the delay and spawn id are copied when a point is made.
#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"
#include "rules/IVHSpawnPointManager.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::vh::rules {

class VHSpawnPointTemplate : public sarn::world::SimpleObjectTemplate {
public:
    static constexpr int c_noGroup = -1;
    static constexpr float c_noMinSpawnHeight = -1.0f;

    sarn::u32 getClassID() const override { return gameobjects::CID_VHSpawnPointTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;
    // Null, with a warning, while the group is unset or above the last one.
    sarn::world::IObject* createObject() override;
    // The simple-object lines, then the eight spawn lines, always.
    bool makeScript(sarn::io::IStream* stream) override;

    sarn::Vec3 m_spawnRotation{0.0f, 0.0f, 0.0f};
    sarn::Vec3 m_spawnPositionOffset{0.0f, 0.0f, 0.0f};
    float m_spawnPreventionDelay = 0.0f;
    sarn::u32 m_spawnId = 0;
    int m_group = c_noGroup;
    SpawnPointOptions m_options;
    float m_minSpawnHeight = c_noMinSpawnHeight;

protected:
    ~VHSpawnPointTemplate() override = default;
};

} // namespace kelv::vh::rules
