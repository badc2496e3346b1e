/*
 * Emits objects or sprite particles over time. On a game server handleUpdate moves the clock of a
 * spawn effect through its delay and lifetime, then calls emit for the emission times the age has
 * reached, up to a cap; calcInvItensity gives the gap to the next one. emit works out a position
 * along the path since the previous update and spawns an object there. If that object is a sprite
 * particle system the emitter keeps it, and later emissions only add particles to it.
 * immediateDestroy and the destructor share m_particlesRemoved, so the particles are removed once.
 */
#include "effects/Emitter.h"

#include <cmath>

#include "base/Debug.h"
#include "base/Random.h"
#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "effects/EmitterTemplate.h"
#include "effects/FxModuleParts.h"
#include "effects/ISpriteParticleSystem.h"
#include "gameobjects/ISpawnerServer.h"
#include "world/BCompositeObject.h"
#include "world/IArmor.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPhysicsSystem.h"
#include "world/ITerrain.h"

namespace kelv::sarn::world {

namespace {

constexpr u32 c_skipUpdate = 4;
constexpr TemplateMessage c_msgStart = static_cast<TemplateMessage>(0);
constexpr TemplateMessage c_msgStop = static_cast<TemplateMessage>(1);
constexpr u32 c_noRotationalSpeed = 0x4000000;
// Visible, in the grid and on both update lists.
constexpr u32 c_particleSystemFlags = 0x3802;
constexpr float c_backlogSlack = 1.5f;
constexpr float c_waterSurfaceOffset = 0.2f;
constexpr float c_minTimeToLive = 0.01f;

enum Fault { c_faultNotComposite, c_faultHasParent };

bool gameIsServer()
{
    return vh::game && vh::game->queryInterface(vh::IID_IGameServer);
}

bool isOfClass(const IObject* object, u32 classId)
{
    return object->m_template && object->m_template->getClassID() == classId;
}

// Up becomes the world's up and the other axes follow; an axis that
// degenerates is left zero and ends the adjustment.
void makeUpright(Mat4& m)
{
    const Vec3 up(0.0f, 1.0f, 0.0f);
    m.setRow(1, up);
    Vec3 dof = m.getRow(2);
    const int failed = dof.normalize();
    m.setRow(2, dof);
    if (failed)
        return;
    // With a forward of (0, 0.6, 0.8) right comes out as (1, 0, 0) and forward then as (0, 0, 1),
    // level with the ground. A forward that points straight up or down gives a zero right and ends
    // here.
    Vec3 right = cross(up, dof);
    const bool rightFailed = right.normalize() != 0;
    m.setRow(0, right);
    if (rightFailed)
        return;
    dof = cross(right, up);
    const bool dofFailed = dof.normalize() != 0;
    m.setRow(2, dof);
    if (dofFailed)
        return;
    Vec3 newUp = cross(dof, right);
    newUp.normalize();
    m.setRow(1, newUp);
}

float gravityStep()
{
    // With gravity at -9 and 30 updates a second the result is -0.6, and callers that subtract it
    // add 0.6 to the upward speed. Without a physics system it is 0.
    const float g = physics::basicPhysicsSystem ? physics::basicPhysicsSystem->getGravity() : 0.0f;
    return g * 2.0f / g_simulationFps;
}

} // namespace

// What one update's emissions share: the orientation they are rolled in, the
// emitter's path since the previous update and the root's physics node.
struct Emitter::Frame {
    Mat4 m;
    Pos3 position;
    Vec3 motion;
    // The inverse of the step, or 0 for an empty step; elapsed times this is the share of the path
    // covered.
    float perSecond;
    float elapsed = 0.0f;
    IObject* root;
    physics::IPhysicsNode* rootNode;
};

void Emitter::initMemory()
{
    if (mMemoryPool == nullptr)
        mMemoryPool = createMemoryPool(sizeof(Emitter), 4096 * sizeof(Emitter), false, 0);
}

void* Emitter::operator new(std::size_t size)
{
    return allocFromPool(mMemoryPool, size);
}

void Emitter::operator delete(void* p)
{
    freeToPool(mMemoryPool, p);
}

Emitter::Emitter(EmitterTemplate* t) : SimpleObject(t), m_emitterTemplate(t)
{
    updateFlags(OFDisabled, 0);
}

Emitter::~Emitter()
{
    if (m_particleSystem) {
        if (!m_particlesRemoved)
            m_particles->removeParticleSystem();
        // Its next update lets it go.
        m_particleSystem->updateFlags(OFHasUpdate, 0);
        // Gives back the reference taken in takeParticleSystem. It comes last because the object
        // may be gone afterwards.
        m_particleSystem->release();
    }
}

void Emitter::init()
{
    SimpleObject::init();
    if (m_emitterTemplate->m_props.startAtCreation && m_parent == nullptr)
        handleMessage(c_msgStart, nullptr);
}

void Emitter::immediateDestroy()
{
    if (m_particleSystem && !m_particlesRemoved) {
        m_particles->removeParticleSystem();
        // Keeps the destructor, which runs later, from removing the particles a second time.
        m_particlesRemoved = true;
    }
    SimpleObject::immediateDestroy();
}

void Emitter::handleMessage(TemplateMessage message, IPlayer*)
{
    if (message == c_msgStop && m_emitterTemplate->m_props.isSpawnEffect && gameIsServer() && m_parent == nullptr)
        destroy();
}

float Emitter::calcInvItensity(const EmitterTemplate& t, float speed) const
{
    const EmitterProperties& p = t.m_props;
    // The result is the gap in seconds between emissions, the inverse of the rate. Intensity 20 at
    // half the reference speed, with a curve value of 0.5 and a scale of 1, gives a rate of 5 and
    // a gap of 0.2. Without a reference speed the speed has no effect.
    const float k = p.intensityAtSpeed >= c_normalizeEpsilon ? speed / p.intensityAtSpeed : 1.0f;
    const float i = p.intensity.getValue(Rand);
    float ratio = m_clock.timeToLive > 0.0f ? m_clock.age / m_clock.timeToLive : 0.0f;
    if (!std::isfinite(ratio))
        ratio = 0.0f;
    const float c = p.intensityOverTime.sample(ratio);
    const float s = m_intensityScale ? *m_intensityScale : 1.0f;
    float r = i * s * c * k;
    if (!std::isfinite(r))
        r = 100.0f;
    // A rate near zero returns a gap of 100 seconds, while the 100 set above is a rate and gives a
    // gap of 0.01 unless the floor is larger.
    if (std::fabs(static_cast<double>(r)) < 1.1920928955078125e-7)
        return 100.0f;
    // A floor, so that an emission always moves the clock on.
    return std::fmax(std::fabs(1.0f / r), c_minEmissionInterval);
}

float Emitter::emitterSpeed(IObject* root) const
{
    physics::IPhysicsNode* node = root ? root->m_physicsNode : nullptr;
    // Measured at the emitter's own position, so a turning root counts as moving even if its
    // centre rests.
    return node ? node->getTangentSpeed(getAbsoluteTransformation().getTranslation()).length() : 0.0f;
}

void Emitter::handleUpdate(float dt, u32 flags)
{
    const EmitterTemplate& t = *m_emitterTemplate;
    const EmitterProperties& p = t.m_props;
    if ((flags & c_skipUpdate) || (mDebugNoParticles && !p.isSpawnEffect))
        return;
    if (!p.isSpawnEffect || !gameIsServer())
        return;
    IObject* root = getRootParent(this);
    const float speed = emitterSpeed(root);

    float step = dt;
    if (m_clock.delayLeft > 0.0f) {
        m_clock.delayLeft -= dt;
        if (m_clock.delayLeft >= 0.0f)
            return;
        step = dt + m_clock.delayLeft;
        m_clock.delayLeft = 0.0f;
    }
    if (m_clock.age < 0.0f)
        m_clock.age = 0.0f;
    else
        m_clock.age += step;

    if (m_clock.age >= m_clock.timeToLive || m_clock.timeToLive == 0.0f) {
        if (!p.looping) {
            handleMessage(c_msgStop, nullptr);
            return;
        }
        m_clock.delayLeft = p.delay.getValue(Rand);
        m_clock.timeToLive = std::fmax(p.timeToLive.getValue(Rand), c_minTimeToLive);
        m_clock.age = 0.0f;
        // Drawn after the new lifetime and the reset age are in place, because calcInvItensity
        // reads both for its intensity curve.
        m_clock.nextEmissionTime = calcInvItensity(t, speed);
    }

    const bool viewHidden = m_viewSide > 0.0f ? p.showInThirdPerson : p.showInFirstPerson;
    if (m_childTemplate == nullptr || viewHidden) {
        if (p.looping)
            skipBacklog(speed);
        return;
    }

    Frame frame;
    IObject* camera = p.useCameraOrientation && objectManager ? objectManager->getCamera() : nullptr;
    frame.m = camera ? camera->getAbsoluteTransformation() : getAbsoluteTransformation();
    frame.position = getAbsoluteTransformation().getTranslation();
    frame.motion = frame.position - m_lastPosition;
    frame.perSecond = step > 0.0f ? 1.0f / step : 0.0f;
    frame.root = root;
    frame.rootNode = root ? root->m_physicsNode : nullptr;
    int emissions = 0;
    // An age of 1.0 with the next emission at 0.9 and gaps of 0.04 emits three times, with elapsed
    // at 0, 0.04 and 0.08, and leaves the next at 1.02.
    while (m_clock.age >= m_clock.nextEmissionTime) {
        if (emissions == c_maxEmissionsPerUpdate) {
            // What is left of the backlog is dropped rather than carried on.
            m_clock.nextEmissionTime = m_clock.age + calcInvItensity(t, emitterSpeed(root));
            break;
        }
        ++emissions;
        emit(frame);
        const float interval = calcInvItensity(t, emitterSpeed(root));
        frame.elapsed += interval;
        m_clock.nextEmissionTime += interval;
    }
    // Updated after the loop, since emit still measures from the old position.
    m_lastPosition = frame.position;
}

void Emitter::skipBacklog(float speed)
{
    // Up to 1.5 seconds behind is left alone: with the next emission at 2.0, nothing is skipped
    // until the age passes 3.5.
    if (!(m_clock.age > m_clock.nextEmissionTime + c_backlogSlack))
        return;
    for (int i = 0; i < c_maxEmissionsPerUpdate && m_clock.nextEmissionTime < m_clock.age; ++i)
        m_clock.nextEmissionTime += calcInvItensity(*m_emitterTemplate, speed);
    // When the capped number of gaps was not enough, the rest is dropped in one jump.
    if (m_clock.nextEmissionTime < m_clock.age)
        m_clock.nextEmissionTime = m_clock.age;
}

void Emitter::emit(Frame& f)
{
    const EmitterProperties& p = m_emitterTemplate->m_props;
    const auto along = [&f](const RandomDistribution& dof, const RandomDistribution& up,
                            const RandomDistribution& right) {
        // Drawn in this order: forward, up, right.
        const float a = dof.getValue(Rand);
        const float b = up.getValue(Rand);
        const float c = right.getValue(Rand);
        // The three locals fix that order; draws made inside the sum could be evaluated in any
        // order.
        return f.m.getRow(2) * a + f.m.getRow(1) * b + f.m.getRow(0) * c;
    };
    Vec3 speed = along(p.positionalSpeedInDof, p.positionalSpeedInUp, p.positionalSpeedInRight);
    // Spreads the emissions along the path: for 3 units moved in a step of 0.1, an elapsed of 0.04
    // lies 1.2 units from the old position.
    Pos3 q = m_lastPosition + f.motion * (f.elapsed * f.perSecond);
    q += along(p.relativePositionInDof, p.relativePositionInUp, p.relativePositionInRight);
    q += speed * f.elapsed;
    const float rollDegrees = p.startRotation.getValue(Rand);
    // An object to be attached gets its roll later, relative to its parent. Here the roll goes
    // into the shared matrix and carries over to later emissions of the same update.
    if (!p.addChild) {
        if (rollDegrees != 0.0f)
            roll(f.m, rollDegrees);
        if (p.moveToWaterSurface) {
            if (m_particleSystem == nullptr)
                makeUpright(f.m);
            const float water = collision::terrainBase ? collision::terrainBase->getWaterLevel(0.0f, 0.0f) : 0.0f;
            q.y = water + c_waterSurfaceOffset;
        }
    }
    f.m.setTranslation(q);
    if (m_particleSystem) {
        addParticle(f, speed, q);
        return;
    }

    vh::gameobjects::ISpawnerServer* server = m_services.spawnerServer;
    // A failed spawn loses this emission only; handleUpdate moves the clock on regardless.
    IObject* o = server ? server->spawnObject(m_childTemplate, q, getRotation(f.m)) : nullptr;
    if (o == nullptr)
        return;
    if (p.addChild && !isOfClass(o, CID_SpriteParticleNewTemplate) && attach(o)) {
        Mat4 relative = o->getRelativeTransformation();
        roll(relative, rollDegrees);
        o->setRelativeTransformation(relative);
    }
    // The emission that brings the particle system also becomes its first particle; later calls
    // leave at the m_particleSystem test above and spawn nothing.
    if (isOfClass(o, CID_SpriteParticleNewTemplate) && o->queryInterface(IID_ISpriteParticleSystem)) {
        takeParticleSystem(o);
        addParticle(f, speed, q);
        return;
    }
    physics::IPhysicsNode* node = o->m_physicsNode;
    if (node && !p.noPhysics) {
        const bool addMotion = p.addEmitterSpeed && f.rootNode;
        if (addMotion) {
            // Taken at the spawned object's position, as a turning root moves at a different speed
            // at each point.
            speed += f.rootNode->getTangentSpeed(node->getAbsolutePosition()) * p.emitterSpeedScale;
            speed.y -= gravityStep();
        }
        node->setPositionalSpeed(speed);
        if (!(o->m_flags & c_noRotationalSpeed)) {
            Vec3 spin = along(p.rotationalSpeedInDof, p.rotationalSpeedInUp, p.rotationalSpeedInRight);
            if (addMotion)
                spin += f.rootNode->getRotationalSpeed() * p.emitterSpeedScale;
            node->setRotationalSpeed(spin);
        }
    }
    if (!isOfClass(o, CID_ParticleTemplate))
        o->handleMessage(c_msgStart, nullptr);
}

bool Emitter::attach(IObject* o)
{
    const EmitterTemplate& t = *m_emitterTemplate;
    // Content faults: reported once for the template, and that object stays unattached.
    if (o->m_parent != nullptr) {
        if (t.firstFault(c_faultHasParent))
            Debug(c_DTWarning) << "tried to break a non child->parent relation";
        return false;
    }
    if (dynamic_cast<BCompositeObject<ICompositeObject>*>(o) != nullptr)
        addChild(o);
    // The parent shows whether addChild took effect; it is still null when the cast failed or the
    // child was not taken.
    if (o->m_parent == nullptr) {
        if (t.firstFault(c_faultNotComposite))
            Debug(c_DTWarning) << "Emitter add child on non composite object";
        return false;
    }
    return true;
}

void Emitter::addParticle(Frame& f, const Vec3& emitted, const Pos3& position)
{
    const EmitterProperties& p = m_emitterTemplate->m_props;
    m_particleSystem->updateFlags(c_particleSystemFlags, 0);
    Vec3 speed = emitted;
    if (p.addEmitterSpeed && f.rootNode) {
        speed += f.rootNode->getTangentSpeed(f.position) * p.emitterSpeedScale;
        speed.y -= gravityStep();
    }
    float value = 0.0f;
    if (m_particles->hasStaticColor() && p.hasOverDamage) {
        auto* armor = f.root ? static_cast<vh::rules::IArmor*>(
                                   f.root->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor))
                             : nullptr;
        if (armor == nullptr)
            return;
        const float most = static_cast<float>(armor->getMaxHitPoints());
        // The share of hit points lost: 50 left of 200 gives 0.75. A root without armor adds no
        // particle at all, while a maximum of 0 gives the value 0.
        value = most > 0.0f ? 1.0f - armor->getHitPoints() / most : 0.0f;
    }
    m_particles->addParticle(position, speed, value);
}

void Emitter::takeParticleSystem(IObject* object)
{
    object->addRef();
    m_particleSystem = object;
    // The caller must have checked that the object has this interface, as emit does, because
    // m_particles is used without a null test.
    m_particles = static_cast<ISpriteParticleSystem*>(object->queryInterface(IID_ISpriteParticleSystem));
}

void initEmitterMemory()
{
    Emitter::initMemory();
}

} // namespace kelv::sarn::world
