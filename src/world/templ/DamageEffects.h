#pragma once
// The effects an armour shows at each damage level, resolved once per
// template from its armour effect names and shared by every armour made from
// that template.
#include <map>
#include <memory>
#include <vector>

#include "base/BaseIds.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {

struct DamageEffects {
    // Same order and length: the effect's template id and its position
    // offset. The id is looked up at use, so that an effect template deleted
    // meanwhile makes no effect rather than a dangling one.
    std::vector<u32> effectTemplateIds;
    std::vector<Vec3> effectPositions;
};

// Level to its effects; a null record is a level declared without effects.
using DamageEffectsMap = std::map<int, std::unique_ptr<DamageEffects>>;

} // namespace kelv::sarn::world
