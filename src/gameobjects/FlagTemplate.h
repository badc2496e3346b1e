#pragma once
// The template of a team's flag: an item carried in slot 7, with the radius
// within which soldiers return or pick up a dropped flag and the time it lies
// on the ground before it goes home by itself.
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ItemTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

class FlagTemplate : public ItemTemplate {
public:
    FlagTemplate() { setItemIndex(7); }

    u32 getClassID() const override { return CID_FlagTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;

    float radius = 0.0f;
    // Zero or below sends a dropped flag home on its first step on the ground.
    float timeToReSpawn = -1.0f;

protected:
    ~FlagTemplate() override = default;
    sarn::world::IObject* constructObject() override;
};

} // namespace kelv::vh::gameobjects
