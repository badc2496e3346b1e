/*
 * Makes a world object that can be asked for its spawn point switch: the template creates it,
 * queryInterface hands out the switch face, and what setEnabled stores is what getEnabled or a
 * test reading the field gets back.
 */
#pragma once
// A spawn point a vehicle carries, of the spawn point template class, that
// keeps the enabled flag the vehicle switches.
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ISpawnPointSwitch.h"
#include "world/Objects.h"
#include "world/WorldFixture.h"

namespace vhtest {

class FakeSpawnPointSwitch : public kelv::sarn::world::PlayerObject, public kelv::vh::gameobjects::ISpawnPointSwitch {
public:
    using Base = kelv::sarn::world::PlayerObject;
    explicit FakeSpawnPointSwitch(const kelv::sarn::world::IObjectTemplate* t) : Base(t) {}
    // Both bases declare the counting calls, so these overrides send either face to the object's
    // one count.
    kelv::sarn::u32 addRef() override { return Base::addRef(); }
    kelv::sarn::u32 release() override { return Base::release(); }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_ISpawnPointSwitch)
            return static_cast<kelv::vh::gameobjects::ISpawnPointSwitch*>(this);
        return Base::queryInterface(iid);
    }
    void setEnabled(bool on) override { enabled = on; }
    bool getEnabled() const override { return enabled; }

    bool enabled = true;
};

class FakeSpawnPointSwitchTemplate
    : public vhtest::world::TestTemplate<kelv::vh::gameobjects::CID_VHSpawnPointTemplate> {
public:
    kelv::sarn::world::IObject* createObject() override { return new FakeSpawnPointSwitch(this); }
};

} // namespace vhtest
