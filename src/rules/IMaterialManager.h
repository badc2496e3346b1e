#pragma once
// The material table as the damage rules read it: the effect of a contact
// between two materials and the damage factors of materials; contacts read
// its friction, elasticity and resistance.
#include "base/IBase.h"
#include "io/Services.h"
#include "physics/IContactMaterials.h"

namespace kelv::sarn::world {
class IObjectTemplate;
}

namespace kelv::vh::rules {

class IMaterialManager : public sarn::IBase, public sarn::physics::IContactMaterials {
public:
    // The impact effect of the pair at that speed (0 to 1); null for none.
    virtual const sarn::world::IObjectTemplate* getEffectTemplate(int first, int second, float speed) = 0;
    // The factor on damage that the first material deals to the second.
    virtual float getDamageMod(int first, int second) = 0;
    virtual float getDamageForMaterial(int material) = 0;

protected:
    ~IMaterialManager() override = default;
};

// Null until the game rules install theirs.
inline constinit IMaterialManager*& materialManager = sarn::io::Services::s_process.materialManager;

} // namespace kelv::vh::rules
