#pragma once
// A weapon as a supply depot refills it: it takes rounds up to its room and
// gives back the rest, recording each refill.
#include <algorithm>
#include <vector>

#include "gameobjects/IAmmoRefill.h"
#include "world/Objects.h"

namespace vhtest {

class FakeAmmoRefill : public kelv::sarn::world::PlayerObject, public kelv::vh::gameobjects::IAmmoRefill {
public:
    using u32 = kelv::sarn::u32;
    using PlayerObject = kelv::sarn::world::PlayerObject;

    explicit FakeAmmoRefill(const kelv::sarn::world::IObjectTemplate* t, int type, int roomLeft)
        : PlayerObject(t), ammoType(type), room(roomLeft)
    {
    }
    u32 addRef() override { return PlayerObject::addRef(); }
    u32 release() override { return PlayerObject::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IAmmoRefill)
            return static_cast<kelv::vh::gameobjects::IAmmoRefill*>(this);
        return PlayerObject::queryInterface(iid);
    }
    int getAmmoType() const override { return ammoType; }
    int reloadAmmo(int rounds) override
    {
        asked.push_back(rounds);
        const int taken = std::clamp(rounds, 0, room);
        room -= taken;
        received += taken;
        return rounds - taken;
    }

    int ammoType;
    int room;
    int received = 0;
    std::vector<int> asked;
};

} // namespace vhtest
