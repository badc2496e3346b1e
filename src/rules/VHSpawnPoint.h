#pragma once
// A team spawn point: a world object in the spawn group its template names.
// It joins that group when initialised and leaves the group it joined when
// destroyed, and answers whether a bot or a human of a team may spawn on it
// now.
#include "gameobjects/ISpawnPointSwitch.h"
#include "rules/IVHSpawnPointManager.h"
#include "world/ISpawnPoint.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh::rules {

class VHSpawnPointTemplate;

class VHSpawnPoint : public sarn::world::SimpleObject,
                     public sarn::world::ISpawnPoint,
                     public IVHSpawnPoint,
                     public gameobjects::ISpawnPointSwitch {
public:
    static constexpr float c_humanEntryRadius = 5.0f;
    static constexpr float c_botEntryRadius = 15.0f;
    static constexpr int c_noGroup = -1;

    explicit VHSpawnPoint(VHSpawnPointTemplate* t);

    sarn::u32 addRef() override { return SimpleObject::addRef(); }
    sarn::u32 release() override { return SimpleObject::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    void init() override;
    void immediateDestroy() override;
    void updateFlags(sarn::u32 set, sarn::u32 clear) override;
    void setAbsolutePosition(const sarn::Pos3& position) override;

    sarn::u32 getSpawnId() const override { return m_spawnId; }
    // Moves the object onto the point; false for none.
    bool spawn(sarn::world::IObject* object, float time) override;
    bool isOccupied(float time) const override;

    const SpawnPointOptions* getSpawnPointOptions() const override;

    // Off while a vehicle carrying the point is manned; an off point is not used.
    void setEnabled(bool enabled) override;
    bool getEnabled() const override;

    // The template's group now; the point stays in the one it joined.
    int getGroup() const;
    int getJoinedGroup() const { return m_joinedGroup; }
    bool getActive(bool isAI, int team) const;
    // The vehicle a player spawning here would enter; null for none.
    sarn::world::IObject* getObjectToEnter(bool isAI, int team) const override;
    // The nearest armour up the hierarchy reports critical damage.
    bool isBelowCriticalDamage() const;
    const VHSpawnPointTemplate* spawnTemplate() const { return m_spawnTemplate; }

private:
    // The vehicle entry point within the radius, as the object holding it.
    sarn::world::IObject* entryWithin(float radius, int team) const;
    void markGroupDirty() const;

    VHSpawnPointTemplate* m_spawnTemplate;
    float m_spawnPreventionDelay;
    sarn::u32 m_spawnId;
    float m_lastSpawnTime;
    int m_joinedGroup = c_noGroup;
};

static_assert(sizeof(VHSpawnPoint) <= sarn::world::c_objectBlockSize);

// The team spawn point behind the interface; null for null or another kind.
VHSpawnPoint* getVHSpawnPoint(sarn::world::ISpawnPoint* point);
const VHSpawnPoint* getVHSpawnPoint(const sarn::world::ISpawnPoint* point);

} // namespace kelv::vh::rules
