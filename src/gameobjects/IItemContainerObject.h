#pragma once
// An object that holds items in numbered slots (a soldier): items put
// themselves in and take themselves out when picked up and dropped, and the
// kill rules take a carried flag out of its slot.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"
#include "world/IObject.h"

namespace kelv::vh::gameobjects {

// The slot of a carried flag.
constexpr int c_flagSlot = 7;

class IItemContainerObject : public sarn::IBase {
public:
    // Into the slot, or the item's own index for a slot outside the container.
    virtual void addItem(sarn::world::IPlayerObject* item, int slot) = 0;
    // Takes the item out of its first slot and off the container; null when it holds none.
    virtual sarn::world::IObject* removeItem(sarn::world::IPlayerObject* item) = 0;
    // Null for an empty slot.
    virtual sarn::world::IPlayerObject* getItem(int slot) = 0;
    // The type of item it picks up from the ground.
    virtual int getItemContainerType() const = 0;

protected:
    ~IItemContainerObject() override = default;
};

} // namespace kelv::vh::gameobjects
