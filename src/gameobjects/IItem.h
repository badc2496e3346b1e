#pragma once
// An item (a kit, a flag, anything carried in a soldier's item slot) as
// replication sees it.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IItem : public sarn::IBase {
public:
    // The id of the player who carries it; -1 for none.
    virtual int getOwnerId() const = 0;
    virtual void setOwnerId(int id) = 0;
    virtual int getItemType() const = 0;
    virtual void setItemType(int type) = 0;
    virtual bool isEnabled() const = 0;
    // Each does nothing when the item already is in that state; enable then
    // answers false, as it does when the item refuses to be used.
    virtual bool enable() = 0;
    virtual void disable() = 0;
    virtual int getTeam() const = 0;
    // Stored only when the item's template allows it.
    virtual void setTeam(int team) = 0;
    // The slot its template gives it in a soldier's inventory; -1 none.
    virtual int getItemIndex() const = 0;
    // Firearm template values a soldier reads when it selects the item: the
    // slot chosen instead while that slot's weapon still has rounds in its
    // magazine (-1 none), and the camera place of the hands.
    virtual int getSelectInhibitLink() const = 0;
    virtual sarn::Vec3 getSoldierCameraPosition() const = 0;

protected:
    ~IItem() override = default;
};

} // namespace kelv::vh::gameobjects
