#pragma once
// One sprite particle effect's geometry. Inert on the server: it is never
// supported for drawing, so no particle is ever added.
#include <cstddef>
#include <list>

#include "base/Component.h"
#include "base/MemoryPool.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/LocalBoundingBox.h"
#include "geometry/GeometryIds.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class ParticleSystemTemplate;

class ParticleSystem
    : public Component<Bases<IGeometry>, Answers<Itf<IGeometry, IID_IGeometry>, Itf<IGeometry, IID_IRenderable>>> {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
    };

    explicit ParticleSystem(ParticleSystemTemplate* owner);

    // The particle and system pools, made and released by the geometry base module.
    static void initMemory();
    static void closeMemory();
    static void initParticleSystemMemory();
    static void closeParticleSystemMemory();
    static IMemoryPool* particlePool() { return s_particlePool; }
    static IMemoryPool* systemPool() { return s_systemPool; }
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

    // A process-wide setting that only its command reads in the server.
    static inline float m_cullFactorScale = 1.0f;

    static const std::list<ParticleSystem*>& getParticleSystems() { return s_systems; }
    static const std::list<ParticleSystem*>& getProjectedLightmapParticleSystems() { return s_projected; }
    static void addToProjectedLightmapList(ParticleSystem* system);
    static void removeFromProjectedLightmapList(ParticleSystem* system);

    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 3; }
    bool isSupported(rend::IRenderContext*) override { return false; }
    IGeometryTemplate* getTemplate() override;
    const LocalBoundingBox& getBoundingBox() override { return m_boundingBox; }
    float getRadius() override { return m_radius; }
    void setTransformation(const Mat4&) override {}
    void overideTransformation(bool) override {}
    void setIntensity(float, float) override {}

    void update(float) {}
    void addParticle(const Vec3&, const Vec3&, float) {}
    // Returns every particle to its pool.
    void clear();
    std::size_t getNumParticlesInParticleSystem() const { return m_particles.size(); }
    static int getNumParticles() { return s_numParticles; }
    static int getNumRenderedParticles() { return s_numRenderedParticles; }
    const Mat4& getAbsoluteTransformation() const { return m_absolute; }
    void setLightmapOffsetAndSize(const Vec2& offset, const Vec2& size)
    {
        m_lightmapOffset = offset;
        m_lightmapSize = size;
    }
    // The template went first; nothing to unlist from any more.
    void detachTemplate() { m_template = nullptr; }

protected:
    ~ParticleSystem() override;

private:
    static inline IMemoryPool* s_particlePool = nullptr;
    static inline IMemoryPool* s_systemPool = nullptr;
    static inline std::list<ParticleSystem*> s_systems;
    static inline std::list<ParticleSystem*> s_projected;
    static inline int s_numParticles = 0;
    static inline int s_numRenderedParticles = 0;

    ParticleSystemTemplate* m_template;
    LocalBoundingBox m_boundingBox;
    float m_radius = 0.0f;
    Mat4 m_absolute;
    std::list<Particle*> m_particles;
    float m_values[2] = {1.0f, -1.0f};
    Vec2 m_lightmapOffset;
    Vec2 m_lightmapSize;
};

} // namespace kelv::sarn::geom
