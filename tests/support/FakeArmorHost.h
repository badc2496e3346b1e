#pragma once
// The game rules as an armour or a soldier asks them for damage: each
// request is recorded, none is carried out.
#include <vector>

#include "world/IArmorHost.h"

namespace vhtest {

class FakeArmorHost final : public kelv::vh::rules::IArmorHost {
public:
    struct Damage {
        kelv::sarn::IBase* object;
        float amount;
    };

    FakeArmorHost() { kelv::vh::rules::armorHost = this; }
    virtual ~FakeArmorHost() { kelv::vh::rules::armorHost = nullptr; }
    FakeArmorHost(const FakeArmorHost&) = delete;
    FakeArmorHost& operator=(const FakeArmorHost&) = delete;

    bool giveDamage(kelv::sarn::IBase* object, float damage, int, int, int, const kelv::sarn::Pos3&, int, bool,
                    bool) override
    {
        given.push_back({object, damage});
        return true;
    }
    void handleExplosion(const kelv::sarn::Pos3&, float, int, float, int, kelv::vh::rules::IArmor*, int, int, float,
                         kelv::sarn::world::IObject*, float, bool, bool) override
    {
    }

    std::vector<Damage> given;
};

} // namespace vhtest
