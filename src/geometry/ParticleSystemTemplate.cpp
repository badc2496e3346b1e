/*
 * Holds the settings of a particle effect and a plain list of the systems made from it. Creating a
 * system builds the template and lists the system, whose destructor unlists it again. Building
 * takes effect once until the next unbuild, and the blend mode and UV rotation setters trigger it
 * as well.
 */
#include "geometry/ParticleSystemTemplate.h"

#include <algorithm>

#include "geometry/ParticleSystem.h"

namespace kelv::sarn::geom {

ParticleSystemTemplate::ParticleSystemTemplate() = default;

ParticleSystemTemplate::~ParticleSystemTemplate()
{
    // A system calls back into its template when destroyed, so its pointer has to be cleared here.
    for (ParticleSystem* system : m_instances)
        system->detachTemplate();
    unbuild();
}

IGeometry* ParticleSystemTemplate::createGeometry()
{
    build();
    auto* system = new ParticleSystem(this);
    m_instances.push_back(system);
    return system;
}

bool ParticleSystemTemplate::build()
{
    if (!m_built) {
        // Only the first build after an unbuild overwrites b; a value set later stays until the
        // next one.
        settings.timeToLive.b = settings.timeToLive.a;
        settings.timeToLive.randomSign = false;
        m_built = true;
    }
    return true;
}

void ParticleSystemTemplate::removeInstance(ParticleSystem* system)
{
    const auto it = std::find(m_instances.begin(), m_instances.end(), system);
    if (it != m_instances.end())
        m_instances.erase(it);
}

void ParticleSystemTemplate::remove(ParticleSystem* system)
{
    removeInstance(system);
    if (m_instances.empty())
        unbuild();
}

void ParticleSystemTemplate::setNumAnimationFrames(int frames)
{
    m_animationFrames = frames;
    // Going from 4 frames back to 0 leaves both flags on.
    if (frames != 0)
        m_animateTexture = m_animateTexture2 = true;
}

void ParticleSystemTemplate::setSrcBlendMode(rend::BlendMode mode)
{
    build();
    m_srcBlend = mode;
}

void ParticleSystemTemplate::setDestBlendMode(rend::BlendMode mode)
{
    build();
    m_destBlend = mode;
}

void ParticleSystemTemplate::setUseUVRotation(bool on)
{
    build();
    m_useUVRotation = on;
    m_uvRotationValue = on ? 4 : 1;
}

// Point sprites keep the drawing mode they set once they are off again.
void ParticleSystemTemplate::setUsePointSprites(bool on)
{
    m_usePointSprites = on;
    if (on) {
        m_drawingMode = c_drawPointSprites;
        m_spriteState = &m_spriteStateData;
    } else {
        // Passing the current value changes no flag, but still builds the template.
        setUseUVRotation(m_useUVRotation);
        m_spriteState = nullptr;
    }
}

void ParticleSystemTemplate::setUseProjectedLightmaps(bool on)
{
    for (ParticleSystem* system : m_instances) {
        if (on)
            ParticleSystem::addToProjectedLightmapList(system);
        else
            ParticleSystem::removeFromProjectedLightmapList(system);
    }
    // Read by the constructor of systems made later.
    m_useProjectedLightmaps = on;
}

} // namespace kelv::sarn::geom
