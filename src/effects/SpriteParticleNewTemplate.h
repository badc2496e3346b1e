#pragma once
// The template of sprite particle effects. Nearly every setting lives in the
// particle system template it owns; of its own it keeps the mip-map switch.
#include "base/SmartPtr.h"
#include "effects/CountedEffectTemplate.h"
#include "effects/EffectIds.h"
#include "geometry/ParticleSystemTemplate.h"

namespace kelv::sarn::world {

class SpriteParticleNewTemplate : public CountedEffectTemplate<CID_SpriteParticleNewTemplate> {
public:
    SpriteParticleNewTemplate();

    // One sprite particle object from its pool, serving all of an emitter's particles.
    IObject* createObject() override;

    geom::ParticleSystemTemplate& particleSystemTemplate() { return *m_particleSystemTemplate; }
    const geom::ParticleSystemTemplate& particleSystemTemplate() const { return *m_particleSystemTemplate; }

    bool useMipMaps = true;

protected:
    ~SpriteParticleNewTemplate() override = default;
    void writeScript(std::ostream& out) override;

private:
    SmartPtr<geom::ParticleSystemTemplate> m_particleSystemTemplate;
};

} // namespace kelv::sarn::world
