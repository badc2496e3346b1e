/*
 * Keeps carried items in a map from slot number to borrowed pointer, on top of a real
 * PlayerObject. Code finds it through queryInterface, then adds, looks up and removes items, and
 * the test reads slots and removed.
 */
#pragma once
// A carrier with item slots: what is put in and taken out is on record.
#include <map>
#include <vector>

#include "gameobjects/IItemContainerObject.h"
#include "world/Objects.h"

namespace vhtest {

class FakeItemContainer : public kelv::sarn::world::PlayerObject,
                          public kelv::vh::gameobjects::IItemContainerObject {
public:
    using u32 = kelv::sarn::u32;
    using IPlayerObject = kelv::sarn::world::IPlayerObject;
    using Base = kelv::sarn::world::PlayerObject;

    explicit FakeItemContainer(const kelv::sarn::world::IObjectTemplate* t = nullptr) : Base(t) {}

    u32 addRef() override { return Base::addRef(); }
    u32 release() override { return Base::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IItemContainerObject)
            return static_cast<IItemContainerObject*>(this);
        return Base::queryInterface(iid);
    }
    IPlayerObject* getItem(int slot) override
    {
        const auto it = slots.find(slot);
        return it == slots.end() ? nullptr : it->second;
    }
    // An item already in the slot is replaced without an entry in removed.
    void addItem(IPlayerObject* item, int itemIndex) override { slots[itemIndex] = item; }
    // The request is recorded even if the item is not held, in which case null is returned. An
    // item in slots 2 and 5 loses just slot 2.
    IPlayerObject* removeItem(IPlayerObject* item) override
    {
        removed.push_back(item);
        for (auto it = slots.begin(); it != slots.end(); ++it)
            if (it->second == item) {
                // Erasing invalidates the iterator, so the loop must end here.
                slots.erase(it);
                return item;
            }
        return nullptr;
    }
    int getItemContainerType() const override { return 0; }

    std::map<int, IPlayerObject*> slots;
    std::vector<IPlayerObject*> removed;
};

} // namespace vhtest
