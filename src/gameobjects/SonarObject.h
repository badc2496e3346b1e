#pragma once
// A sonar as a vehicle part. While the player at the machine sits in a
// submarine or sonar position, a listening sonar scans ten times a second
// for enemy sonars that do not listen, and the nearest one sets how soon the
// next ping comes. The dedicated server has no such player: there the
// update returns at once.
#include <utility>
#include <vector>

#include "world/Bundle.h"
#include "world/IObjectManager.h"

namespace kelv::vh::gameobjects {

class SonarObjectTemplate;

class SonarObject : public sarn::world::Bundle {
public:
    static constexpr float c_scanInterval = 0.1f;

    explicit SonarObject(SonarObjectTemplate* t);

    void handleUpdate(float dt, sarn::u32 flags) override;
    void scanForEnemySonars();
    // Objects with armour within the radius below the sonar (above in radar
    // mode), each with 1 at the sonar's height and 0 a radius below.
    void getSensedObjects(std::vector<std::pair<sarn::world::IObject*, float>>& out) const;

    float getPingInterval() const { return m_pingInterval; }
    float getScanTimer() const { return m_scanTimer; }

private:
    // The hierarchy roots within the radius, in the manager's scratch list.
    const sarn::world::ObjectList& rootsAround(const sarn::Pos3& centre, float radius) const;

    const SonarObjectTemplate* m_sonarTemplate;
    float m_scanTimer = 0.0f;
    float m_pingInterval = 0.0f;
};

static_assert(sizeof(SonarObject) <= sarn::world::c_objectBlockSize);

// The first sonar among the object's descendants, depth first in child
// order; the object itself is not tested.
sarn::world::IObject* findSonarObject(sarn::world::IObject* object);

} // namespace kelv::vh::gameobjects
