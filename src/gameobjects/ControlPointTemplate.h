#pragma once
// The template of capturable places: the capture radius, the owner at level
// start, the spawn groups and object spawners that follow the owner, the area
// values that drain the other team's tickets, the capture and loss times and
// the rules of the census, and the geometry the point shows per team.
#include <map>
#include <string>

#include "gameobjects/AnimatedBundleTemplate.h"

namespace kelv::vh::gameobjects {

struct ControlPointSettings {
    float radius = 10.0f;
    int team = 0;
    int spawnGroupId = -1;
    int secondSpawnGroupId = -1;
    int objectSpawnerId = -1;
    u32 areaValueTeam1 = 0;
    u32 areaValueTeam2 = 0;
    float timeToGetControl = 5.0f;
    float timeToLoseControl = 5.0f;
    bool disableIfEnemyInsideRadius = false;
    bool disableWhenLosingControl = false;
    bool loseControlWhenEnemyClose = true;
    bool loseControlWhenNotClose = false;
    u32 minNrToTakeControl = 1;
    bool unableToChangeTeam = false;
    u32 onlyTakeableByTeam = 0;
    std::string controlPointName;
};

class ControlPointTemplate : public AnimatedBundleTemplate {
public:
    ControlPointTemplate() = default;

    u32 getClassID() const override { return CID_ControlPointTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;

    // Both teams' area value at once.
    void setAreaValue(u32 value) { settings.areaValueTeam1 = settings.areaValueTeam2 = value; }
    // The first entry given for a team stays.
    void setTeamGeometry(int team, const std::string& geometry) { m_teamGeometry.try_emplace(team, geometry); }
    // Null when the team has no entry.
    const std::string* teamGeometry(int team) const;

    ControlPointSettings settings;

protected:
    ~ControlPointTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    // Kept in ascending team order, which is the order the script writes.
    std::map<int, std::string> m_teamGeometry;
};

} // namespace kelv::vh::gameobjects
