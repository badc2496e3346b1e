#pragma once
// The one object that shows all the particles of a sprite particle emitter
// through its particle system. On the server the system never holds a
// particle: every update takes the object off the lists again, and once its
// emitter lets it go the next update releases the system and destroys it.
#include <cstddef>

#include "base/MemoryPool.h"
#include "effects/ISpriteParticleSystem.h"
#include "geometry/ParticleSystem.h"
#include "world/Objects.h"

namespace kelv::sarn::world {

class SpriteParticleNewTemplate;

class SpriteParticleNew : public Object, public ISpriteParticleSystem {
public:
    explicit SpriteParticleNew(SpriteParticleNewTemplate* t);
    ~SpriteParticleNew() override;

    static void initMemory();
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    static inline IMemoryPool* mMemoryPool = nullptr;

    u32 addRef() override { return Object::addRef(); }
    u32 release() override { return Object::release(); }
    IBase* queryInterface(u32 iid) override;

    float getBoundingRadius() override { return m_boundingRadius; }
    void handleUpdate(float step, u32 argument) override;

    // Nothing without a particle system.
    void addParticle(const Vec3& position, const Vec3& speed, float value) override;
    void removeParticleSystem() override { m_removeRequested = true; }
    bool hasStaticColor() const override;

    geom::ParticleSystem* getParticleSystem() const { return m_particleSystem; }

private:
    const SpriteParticleNewTemplate* m_spriteTemplate;
    // The reference createGeometry gave; the geometry slot holds its own.
    geom::ParticleSystem* m_particleSystem = nullptr;
    float m_boundingRadius = 1.0f;
    bool m_removeRequested = false;
};

} // namespace kelv::sarn::world
