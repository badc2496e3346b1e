/*
 * Keeps the memory pools and the process-wide lists behind particle systems. A system enters the
 * list of all systems when constructed, and the projected light map list too if its template asks
 * for it; its destructor undoes both and unlists it from the template. Memory goes back to
 * whatever pool the static pointers name at that moment, so the pools may be closed only after the
 * last system is gone.
 */
#include "geometry/ParticleSystem.h"

#include <algorithm>

#include "geometry/ParticleSystemTemplate.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::geom {

namespace {

constexpr int c_perBlock = 1024;

template <class T>
void makePool(IMemoryPool*& pool)
{
    // An existing pool is kept, so a repeated init does not leak it.
    if (pool == nullptr)
        pool = createMemoryPool(sizeof(T), int(sizeof(T)) * c_perBlock, false, 0);
}

void dropPool(IMemoryPool*& pool)
{
    if (pool)
        pool->release();
    // Null lets a later init make the pool anew.
    pool = nullptr;
}

} // namespace

void ParticleSystem::initMemory()
{
    makePool<Particle>(s_particlePool);
    initParticleSystemMemory();
}

void ParticleSystem::closeMemory()
{
    dropPool(s_particlePool);
    closeParticleSystemMemory();
}

void ParticleSystem::initParticleSystemMemory()
{
    makePool<ParticleSystem>(s_systemPool);
}

void ParticleSystem::closeParticleSystemMemory()
{
    dropPool(s_systemPool);
}

void* ParticleSystem::operator new(std::size_t size)
{
    return world::allocFromPool(s_systemPool, size);
}

void ParticleSystem::operator delete(void* p)
{
    world::freeToPool(s_systemPool, p);
}

void ParticleSystem::addToProjectedLightmapList(ParticleSystem* system)
{
    if (std::find(s_projected.begin(), s_projected.end(), system) == s_projected.end())
        s_projected.push_back(system);
}

void ParticleSystem::removeFromProjectedLightmapList(ParticleSystem* system)
{
    s_projected.remove(system);
}

ParticleSystem::ParticleSystem(ParticleSystemTemplate* owner) : m_template(owner)
{
    s_systems.push_back(this);
    if (owner->getUseProjectedLightmaps())
        addToProjectedLightmapList(this);
}

ParticleSystem::~ParticleSystem()
{
    clear();
    // removeInstance, unlike remove, leaves the template built.
    if (m_template)
        m_template->removeInstance(this);
    s_systems.remove(this);
    removeFromProjectedLightmapList(this);
}

IGeometryTemplate* ParticleSystem::getTemplate()
{
    return m_template;
}

void ParticleSystem::clear()
{
    for (Particle* particle : m_particles) {
        // The memory goes back to the pool without a delete, so the destructor runs by hand first.
        particle->~Particle();
        world::freeToPool(s_particlePool, particle);
    }
    m_particles.clear();
}

} // namespace kelv::sarn::geom
