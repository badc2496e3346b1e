#pragma once
// The script-configured kind of an object spawner: what it spawns for each
// team, how long it waits between spawns (longer on an emptier server), how
// many it keeps in the world and what it hands the vehicles it makes.
#include <map>
#include <string>

#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IVehicleSpawnerTemplate.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::vh::gameobjects {

struct ObjectSpawnerSettings {
    float minSpawnDelay = 30.0f;
    float maxSpawnDelay = 60.0f;
    bool spawnDelayAtStart = false;
    float timeToLive = 30.0f;
    float distance = 100.0f;
    sarn::u32 team = 0;
    int nrOfObjectToSpawn = -1;
    sarn::u32 maxNrOfObjectSpawned = 1;
    float radius = 5.0f;
    float useButtonRadius = 0.0f;
    sarn::Vec3 spawnOffset{0.0f, 0.0f, 0.0f};
    std::string effectOnSpawn;
    float damageWhenLost = 1.0f;
    bool holdObject = false;
    bool teamOnVehicle = false;
};

class ObjectSpawnerTemplate : public sarn::world::SimpleObjectTemplate, public IVehicleSpawnerTemplate {
public:
    // Spawners are never drawn and have no slots beyond this.
    static constexpr sarn::u32 c_maxSlots = 64;

    ObjectSpawnerTemplate() = default;

    sarn::u32 addRef() override { return SimpleObjectTemplate::addRef(); }
    sarn::u32 release() override { return SimpleObjectTemplate::release(); }
    // A spawned vehicle reads its home distance and lost damage here.
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    float getDistance() const override { return settings.distance; }
    float getDamageWhenLost() const override { return settings.damageWhenLost; }

    sarn::u32 getClassID() const override { return CID_ObjectSpawnerTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;
    sarn::world::IObject* createObject() override;
    // The simple template's lines, then the spawner's; false on a short write.
    bool makeScript(sarn::io::IStream* stream) override;

    // The first name given for a team stays.
    void setObjectTemplate(int team, const std::string& name);
    // Every team's name, in team order, each followed by a line break.
    std::string getObjectTemplate() const;
    const std::map<sarn::u32, std::string>& objectTemplates() const { return m_objectTemplates; }

    // Both delays at once, so the player count no longer matters.
    void setSpawnDelay(float seconds);
    // Times, distances and damage must be finite and not negative; refused
    // values leave the setting as it was, with a Warning.
    void setSeconds(float ObjectSpawnerSettings::*field, float value, const char* command);
    void setTeam(sarn::u32 team);
    // Above the slot cap the cap is used.
    void setMaxNrOfObjectSpawned(sarn::u32 count);
    void setSpawnOffset(const sarn::Vec3& offset);

    ObjectSpawnerSettings settings;
    // Content faults met in play are reported once per template.
    bool reportedSpawnerTemplate = false;

protected:
    ~ObjectSpawnerTemplate() override = default;

private:
    std::map<sarn::u32, std::string> m_objectTemplates;
};

} // namespace kelv::vh::gameobjects
