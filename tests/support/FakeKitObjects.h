#pragma once
// The objects a kit is made of, for a soldier to pick up and drop: the kit
// itself (a container with its template's item order) and kit parts that
// name the bone they hang on, either one answering as an active kit part.
#include <vector>

#include "gameobjects/IKitObject.h"
#include "gameobjects/IKitPart.h"
#include "support/FakeItemFace.h"
#include "support/FakeKitPart.h"
#include "world/Objects.h"

namespace vhtest {

class FakeKit : public kelv::sarn::world::PlayerObject,
                public kelv::vh::gameobjects::IKitObject,
                public FakeItemFace {
public:
    using u32 = kelv::sarn::u32;
    using Base = kelv::sarn::world::PlayerObject;

    explicit FakeKit(const kelv::sarn::world::IObjectTemplate* t) : Base(t) {}

    u32 addRef() override { return Base::addRef(); }
    u32 release() override { return Base::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IKitObject)
            return static_cast<IKitObject*>(this);
        if (iid == kelv::vh::gameobjects::IID_IItem)
            return static_cast<IItem*>(this);
        return Base::queryInterface(iid);
    }
    void addWeaponsToNetworkManager() override {}
    const std::vector<int>& getItemOrder() override { return itemOrder; }

    std::vector<int> itemOrder;
};

class FakeKitPartObject : public kelv::sarn::world::PlayerObject, public kelv::vh::gameobjects::IKitPart {
public:
    using u32 = kelv::sarn::u32;
    using Base = kelv::sarn::world::PlayerObject;

    FakeKitPartObject(const kelv::sarn::world::IObjectTemplate* t, short bone, bool isActive)
        : Base(t), boneNameIndex(bone), active(isActive)
    {
    }

    u32 addRef() override { return Base::addRef(); }
    u32 release() override { return Base::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IKitPart)
            return static_cast<IKitPart*>(this);
        return Base::queryInterface(iid);
    }
    short getBoneNameIndex() const override { return boneNameIndex; }
    int getCopyLinksCount() const override { return copyLinks; }
    void setTeam(int t) override { team = t; }
    kelv::vh::gameobjects::IActiveKitPart* getActiveKitPart() override { return active ? &activePart : nullptr; }

    short boneNameIndex;
    bool active;
    int copyLinks = 0;
    int team = 0;
    FakeKitPart activePart;
};

} // namespace vhtest
