/*
 * Carries a particle from pooled allocation to its destruction in its first update. The
 * constructor draws the particle's own values and attaches a point physics node if one can be
 * made. The update samples the template's curves, multiplies gravity, drag and size by the drawn
 * values, and passes the results to the node and the geometry. Node and geometry are both
 * optional, so each step checks for them. The pool has to be made before the first allocation.
 */
#include "effects/Particle.h"

#include <algorithm>
#include <cstdint>

#include "base/Debug.h"
#include "base/Random.h"
#include "effects/FxModuleParts.h"
#include "effects/ParticleTemplate.h"
#include "world/IPhysicsNode.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::world {

namespace {

constexpr std::size_t c_particlesPerBlock = 4096;
// An object-model flag under which a particle leaves its geometry's scale
// and alpha alone.
constexpr u32 c_flagKeepLook = 1u << 26;

float draw(const RandomDistribution& d)
{
    return d.getValue(Rand);
}

} // namespace

void Particle::initMemory()
{
    // The block size is in bytes, hence the multiplication. A repeated call keeps the existing
    // pool, to which living particles must still be returned.
    if (mMemoryPool == nullptr)
        mMemoryPool = createMemoryPool(static_cast<int>(sizeof(Particle)),
                                       static_cast<int>(c_particlesPerBlock * sizeof(Particle)), false, 0);
}

void* Particle::operator new(std::size_t size)
{
    return allocFromPool(mMemoryPool, size);
}

void Particle::operator delete(void* p)
{
    freeToPool(mMemoryPool, p);
}

// The draws keep this order: each one advances the shared generator.
Particle::Particle(const ParticleTemplate* t)
    : PlayerObject(t), m_particleTemplate(t), m_timeToLive(draw(t->timeToLive)), m_size(draw(t->size)),
      m_gravityModifier(draw(t->gravityModifier)), m_drag(draw(t->drag))
{
    updateFlags(OFHasUpdate | OFPhysics, 0);
    // Without the component pools the particle simply has no node, and the update skips its
    // physics part.
    physics::IPhysicsNode* node = physics::physicsComponentPools
                                      ? physics::physicsComponentPools->newPhysicsNode(physics::PhysicsNodeClass::Point)
                                      : nullptr;
    if (node != nullptr) {
        node->setCompositeObject(this);
        setComponent(IID_IPhysicsNode, node);
        node->setDrag(m_drag);
        if (physics::physicsNodeManager)
            physics::physicsNodeManager->addPhysicsNode(node);
        else
            Debug(c_DTError) << "No physicsNodeManager allocated.";
    }
    // Collision is switched off here whatever the template's hasCollisionPhysics says.
    updateFlags(0, OFCollision);
}

Particle::~Particle()
{
    // Kept in a local because the pointer is still needed for the release after the component has
    // been cleared.
    physics::IPhysicsNode* node = m_physicsNode;
    if (node == nullptr)
        return;
    // The manager and the component let go of the node before the final release, so neither is
    // left pointing at a freed node.
    if (physics::physicsNodeManager)
        physics::physicsNodeManager->removePhysicsNode(node);
    setComponent(IID_IPhysicsNode, nullptr);
    node->release(); // the reference it was made with
}

float Particle::ageRatio() const
{
    // A lifetime of 0 would divide by zero. The age starts at 0 and is not advanced, so a lifetime
    // of 10 gives 0 / 10 = 0, the start of each curve.
    return m_timeToLive != 0.0f ? m_age / m_timeToLive : 0.0f;
}

void Particle::handleUpdate(float, u32)
{
    const ParticleTemplate& t = *m_particleTemplate;
    const float ratio = ageRatio();
    if (m_physicsNode != nullptr) {
        m_physicsNode->setGravityModifier(t.gravityModifierOverTime.sample(ratio) * m_gravityModifier);
        m_physicsNode->setDrag(t.dragOverTime.sample(ratio) * m_drag);
    }
    if (!(m_flags & c_flagKeepLook)) {
        scaleGeometry(ratio);
        fadeGeometry(ratio);
    }
    // Must stay last, as the particle's members may be gone once it is destroyed.
    destroy();
}

void Particle::scaleGeometry(float ratio)
{
    const Vec3& modifier = m_particleTemplate->sizeModifier;
    // An all-zero modifier means no scaling at all, so the geometry is not even asked for its
    // interface.
    if (modifier.x == 0.0f && modifier.y == 0.0f && modifier.z == 0.0f)
        return;
    // With a curve value of 0.5 and a drawn size of 4, s is 2; a modifier of (1, 0, 3) then gives
    // the scale (2, 1, 6).
    const float s = m_particleTemplate->sizeOverTime.sample(ratio) * m_size;
    if (m_scaleable == nullptr && m_geometry != nullptr)
        m_scaleable = static_cast<geom::IScaleable*>(m_geometry->queryInterface(geom::IID_IScaleable));
    if (m_scaleable == nullptr)
        return;
    // An axis without a positive factor keeps its size.
    const auto axis = [s](float factor) { return factor > 0.0f ? factor * s : 1.0f; };
    m_scaleable->setScale(Vec3(axis(modifier.x), axis(modifier.y), axis(modifier.z)));
}

void Particle::fadeGeometry(float ratio)
{
    const OverTimeDistribution& alphaCurve = m_particleTemplate->alphaOverTime;
    // A curve without a key at its first sample counts as unset and leaves the alpha alone.
    if (!alphaCurve.isKey(0) || m_geometry == nullptr)
        return;
    // Clamped into 16 bits before the conversion; the low byte is the alpha.
    const float value = std::clamp(alphaCurve.sample(ratio) * 255.0f, -32768.0f, 32767.0f);
    // The conversion truncates: a sample of 0.5 gives 127.5 and so 127. Samples above 1 wrap
    // instead of saturating: 2.0 gives 510, whose low byte is 254.
    const auto alpha = static_cast<unsigned char>(static_cast<std::int16_t>(value) & 0xFF);
    if (alpha == 255)
        return;
    if (auto* mesh = static_cast<geom::IStandardMesh*>(m_geometry->queryInterface(geom::IID_IStandardMesh)))
        mesh->setAlpha(alpha);
}

void initParticleMemory()
{
    Particle::initMemory();
}

} // namespace kelv::sarn::world
