#pragma once
// The template of things a soldier picks up and carries in an item slot: the
// slot it goes into, the type and team copied into each new item, whether
// that team may change later, and how fast a free item turns. Its script
// lines are the bundle template's: the item settings are not written back.
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IItemTemplate.h"
#include "gameobjects/IItemTemplateValues.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

class ItemTemplate : public sarn::world::BundleTemplate, public IItemTemplate, public IItemTemplateValues {
public:
    ItemTemplate() = default;

    sarn::u32 addRef() override { return BundleTemplate::addRef(); }
    sarn::u32 release() override { return BundleTemplate::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    sarn::u32 getClassID() const override { return CID_ItemTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;

    void setItemIndex(int index) override { m_itemIndex = index; }
    int getItemIndex() const override { return m_itemIndex; }
    void setItemType(int type) override { m_itemType = type; }
    int getItemType() const override { return m_itemType; }
    void setTeam(int team) override { m_team = team; }
    int getTeam() const override { return m_team; }
    void setTeamChange(bool on) override { m_teamChange = on; }
    bool getTeamChange() const override { return m_teamChange; }
    void setYawSpeed(float radians) override { m_yawSpeed = radians; }
    float getYawSpeed() const override { return m_yawSpeed; }

    // Radians a free item turns about its up axis at each update; 0 none.
    float m_yawSpeed = 1.0f;

protected:
    ~ItemTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    int m_itemIndex = -1;
    int m_itemType = -1;
    int m_team = -1;
    bool m_teamChange = false;
};

} // namespace kelv::vh::gameobjects
