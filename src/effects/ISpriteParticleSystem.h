#pragma once
// The sprite particle system an emitter feeds once it has spawned one: the
// emitter adds particles to it and takes it off its geometry when it ends.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "effects/EffectIds.h"

namespace kelv::sarn::world {

class ISpriteParticleSystem : public IBase {
public:
    // value: the damage fraction handed to a particle (0 when none).
    virtual void addParticle(const Vec3& position, const Vec3& speed, float value) = 0;
    virtual void removeParticleSystem() = 0;
    // The system's template colours particles by that value.
    virtual bool hasStaticColor() const = 0;

protected:
    ~ISpriteParticleSystem() override = default;
};

} // namespace kelv::sarn::world
