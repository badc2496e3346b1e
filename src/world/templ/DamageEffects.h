#pragma once
// The effects an armour shows at each damage level, resolved once per
// template from its armour effect names and shared by every armour made from
// that template.
#include <map>
#include <memory>
#include <vector>

#include "base/math/Vector.h"

namespace kelv::sarn::world {

class IObjectTemplate;

struct DamageEffects {
    // Same order and length: the effect's template and its position offset.
    std::vector<const IObjectTemplate*> effectTemplates;
    std::vector<Vec3> effectPositions;
};

// Level to its effects; a null record is a level declared without effects.
using DamageEffectsMap = std::map<int, std::unique_ptr<DamageEffects>>;

} // namespace kelv::sarn::world
