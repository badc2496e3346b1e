#pragma once
// Material damage by a table the test fills; unknown materials deal 0.
#include <map>

#include "gameobjects/IMaterialDamage.h"

namespace vhtest {

class FakeMaterialDamage final : public kelv::vh::gameobjects::IMaterialDamage {
public:
    float getDamageForMaterial(int material) override
    {
        const auto it = damage.find(material);
        return it == damage.end() ? 0.0f : it->second;
    }

    std::map<int, float> damage;
};

} // namespace vhtest
