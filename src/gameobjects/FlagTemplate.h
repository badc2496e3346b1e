#pragma once
// The template of a team's flag: an item carried in slot 7, with the radius
// within which soldiers return or pick up a dropped flag and the time it lies
// on the ground before it goes home by itself.
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IItemTemplateValues.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

class FlagTemplate : public sarn::world::BundleTemplate, public IItemTemplateValues {
public:
    FlagTemplate() = default;

    u32 getClassID() const override { return CID_FlagTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;

    float radius = 0.0f;
    // Zero or below sends a dropped flag home on its first step on the ground.
    float timeToReSpawn = -1.0f;
    // The item settings a flag keeps.
    int team = -1;
    bool teamChange = false;
    int itemType = 0;
    int itemIndex = 7;
    // Stored for the item commands; a flag does not turn.
    float yawSpeed = 1.0f;

    void setItemType(int type) override { itemType = type; }
    int getItemType() const override { return itemType; }
    void setTeam(int t) override { team = t; }
    int getTeam() const override { return team; }
    void setTeamChange(bool on) override { teamChange = on; }
    bool getTeamChange() const override { return teamChange; }
    void setYawSpeed(float radians) override { yawSpeed = radians; }
    float getYawSpeed() const override { return yawSpeed; }

protected:
    ~FlagTemplate() override = default;
    sarn::world::IObject* constructObject() override;
};

} // namespace kelv::vh::gameobjects
