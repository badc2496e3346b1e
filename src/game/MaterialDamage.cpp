/*
 * Asks the shared material manager anew on each call and keeps no values itself.
 */
#include "game/MaterialDamage.h"

#include "rules/IMaterialManager.h"

namespace kelv::vh {

float MaterialDamage::getDamageForMaterial(int material)
{
    return rules::materialManager ? rules::materialManager->getDamageForMaterial(material) : 0.0f;
}

} // namespace kelv::vh
