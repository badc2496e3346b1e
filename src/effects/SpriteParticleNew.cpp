/*
 * Drives one particle system as a world object. The constructor creates the system from the
 * template and puts it in the geometry slot, addParticle feeds it, and handleUpdate advances it
 * and copies its placement and radius to the object. Removal is only requested from outside;
 * handleUpdate carries it out once the system is empty.
 */
#include "effects/SpriteParticleNew.h"

#include "effects/FxModuleParts.h"
#include "effects/SpriteParticleNewTemplate.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::world {

namespace {

constexpr std::size_t c_objectsPerBlock = 4096;

} // namespace

void SpriteParticleNew::initMemory()
{
    // Calling this again keeps the existing pool, which live objects still have to be returned to.
    if (mMemoryPool == nullptr)
        mMemoryPool = createMemoryPool(static_cast<int>(sizeof(SpriteParticleNew)),
                                       static_cast<int>(c_objectsPerBlock * sizeof(SpriteParticleNew)), false, 0);
}

void* SpriteParticleNew::operator new(std::size_t size)
{
    return allocFromPool(mMemoryPool, size);
}

void SpriteParticleNew::operator delete(void* p)
{
    freeToPool(mMemoryPool, p);
}

SpriteParticleNew::SpriteParticleNew(SpriteParticleNewTemplate* t) : Object(t), m_spriteTemplate(t)
{
    m_particleSystem = static_cast<geom::ParticleSystem*>(t->particleSystemTemplate().createGeometry());
    setComponent(IID_IGeometry, m_particleSystem);
    updateFlags(OFPhysics, 0);
}

SpriteParticleNew::~SpriteParticleNew()
{
    if (m_particleSystem)
        m_particleSystem->release();
}

IBase* SpriteParticleNew::queryInterface(u32 iid)
{
    if (iid == IID_ISpriteParticleSystem)
        return static_cast<ISpriteParticleSystem*>(this);
    return Object::queryInterface(iid);
}

void SpriteParticleNew::addParticle(const Vec3& position, const Vec3& speed, float value)
{
    if (m_particleSystem)
        m_particleSystem->addParticle(position, speed, value);
}

bool SpriteParticleNew::hasStaticColor() const
{
    return m_spriteTemplate->particleSystemTemplate().settings.hasStaticColor;
}

void SpriteParticleNew::handleUpdate(float step, u32)
{
    if (m_particleSystem == nullptr)
        return;
    if (m_particleSystem->getNumParticlesInParticleSystem() != 0) {
        // The system moves first, since the placement and radius read next are its results for
        // this step.
        m_particleSystem->update(step);
        setAbsoluteTransformation(m_particleSystem->getAbsoluteTransformation());
        m_boundingRadius = m_particleSystem->getRadius();
        updateFlags(OFVisible | OFInGrid, 0);
    } else {
        updateFlags(0, OFVisible | OFInGrid | OFHasUpdate);
    }
    // A requested removal waits until the count is 0, so particles still alive are played out. The
    // pointer is cleared before destroy so that the destructor doesn't release the same reference
    // twice.
    if (m_removeRequested && m_particleSystem->getNumParticlesInParticleSystem() == 0) {
        m_particleSystem->release();
        m_particleSystem = nullptr;
        destroy();
    }
}

void initSpriteParticleMemory()
{
    SpriteParticleNew::initMemory();
}

} // namespace kelv::sarn::world
