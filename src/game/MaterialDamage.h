#pragma once
// The material damage that projectiles ask for, answered from the material
// table; 0 while there is none.
#include "gameobjects/IMaterialDamage.h"

namespace kelv::vh {

class MaterialDamage final : public gameobjects::IMaterialDamage {
public:
    float getDamageForMaterial(int material) override;
};

} // namespace kelv::vh
