#pragma once
// One particle: a player object under point-mass physics whose lifetime,
// size, gravity and drag are drawn from its template at creation. On the
// server it lives for exactly one update: that update hands the curves'
// values at age 0 to its node and its geometry, then destroys it.
#include <cstddef>

#include "base/MemoryPool.h"
#include "world/IGeometry.h"
#include "world/Objects.h"

namespace kelv::sarn::world {

class ParticleTemplate;

class Particle : public PlayerObject {
public:
    explicit Particle(const ParticleTemplate* t);
    ~Particle() override;

    // The pool every particle comes from; made once, before the first particle.
    static void initMemory();
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    static inline IMemoryPool* mMemoryPool = nullptr;

    void handleVisualUpdate(float, float) override {}
    void handleUpdate(float step, u32 argument) override;

    float getTimeToLive() const { return m_timeToLive; }
    float getSize() const { return m_size; }
    float getGravityModifier() const { return m_gravityModifier; }
    float getDrag() const { return m_drag; }

private:
    // The age over the lifetime; 0 for a lifetime of 0.
    float ageRatio() const;
    void scaleGeometry(float ratio);
    void fadeGeometry(float ratio);

    const ParticleTemplate* m_particleTemplate;
    // The geometry's, not counted; looked up once it answers.
    geom::IScaleable* m_scaleable = nullptr;
    float m_age = 0.0f;
    float m_timeToLive;
    float m_size;
    float m_gravityModifier;
    float m_drag;
};

} // namespace kelv::sarn::world
