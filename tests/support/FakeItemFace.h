#pragma once
// The item face of a fake carried object: owner, enabled state and the
// template values a soldier reads, all fields the test sets, with the
// enable and disable calls counted.
#include "gameobjects/IItem.h"

namespace vhtest {

class FakeItemFace : public kelv::vh::gameobjects::IItem {
public:
    int getOwnerId() const override { return ownerId; }
    void setOwnerId(int id) override { ownerId = id; }
    int getItemType() const override { return itemType; }
    void setItemType(int type) override { itemType = type; }
    bool isEnabled() const override { return enabled; }
    bool enable() override
    {
        enabled = true;
        ++enables;
        return enableAnswer;
    }
    void disable() override
    {
        enabled = false;
        ++disables;
    }
    int getTeam() const override { return team; }
    void setTeam(int t) override { team = t; }
    int getItemIndex() const override { return itemIndex; }
    int getSelectInhibitLink() const override { return selectInhibitLink; }
    kelv::sarn::Vec3 getSoldierCameraPosition() const override { return cameraPosition; }

    int ownerId = -1;
    int itemType = 0;
    bool enabled = true;
    bool enableAnswer = true;
    int enables = 0;
    int disables = 0;
    int team = 0;
    int itemIndex = -1;
    int selectInhibitLink = -1;
    kelv::sarn::Vec3 cameraPosition{0.0f, 0.0f, 0.0f};
};

} // namespace vhtest
