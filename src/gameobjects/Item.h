#pragma once
// A thing a soldier picks up, carries in one of its item slots and drops
// again. While it lies free it can turn slowly about its own up axis; once
// picked up it remembers who carries it. The carrier switches it between in
// use (enabled) and put away (disabled, object flag 1).
#include "gameobjects/IItem.h"
#include "gameobjects/ItemTemplate.h"
#include "world/Bundle.h"
#include "world/IItemObject.h"

namespace kelv::vh::gameobjects {

class Item : public sarn::world::Bundle, public IItem, public sarn::world::IItemObject {
public:
    using IObject = sarn::world::IObject;
    using IPlayer = sarn::world::IPlayer;

    explicit Item(ItemTemplate* t);

    sarn::u32 addRef() override { return Bundle::addRef(); }
    sarn::u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    // The turning of a free item: once per call, whatever the step.
    void handleUpdate(float step, sarn::u32 flags) override;
    void initNetworkableComp() override;

    // Into and out of the carrier's item slots; a carrier with no slots
    // takes nothing.
    void handlePickup(IPlayer* player, IObject* carrier) override;
    void handleDrop(IPlayer* player, IObject* carrier) override;

    int getOwnerId() const override { return m_ownerId; }
    void setOwnerId(int id) override { m_ownerId = id; }
    int getItemType() const override { return m_itemType; }
    void setItemType(int type) override { m_itemType = type; }
    bool isEnabled() const override { return m_enabled; }
    bool enable() override;
    void disable() override;
    int getTeam() const override { return m_team; }
    void setTeam(int team) override;
    int getItemIndex() const override { return m_itemTemplate->getItemIndex(); }
    // Only a firearm has these.
    int getSelectInhibitLink() const override { return -1; }
    sarn::Vec3 getSoldierCameraPosition() const override { return {0.0f, 0.0f, 0.0f}; }
    virtual bool isReadyToUse() { return true; }

    const ItemTemplate* itemTemplate() const { return m_itemTemplate; }

private:
    const ItemTemplate* m_itemTemplate;
    int m_ownerId = -1;
    int m_itemType;
    bool m_enabled = true;
    int m_team;
};

static_assert(sizeof(Item) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
