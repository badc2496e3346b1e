/*
 * Runs the life of a round from launch to its end by collision, proximity fuse or timer. activate
 * starts it; updates, contacts and posted messages then lead to detonate, which makes the
 * explosion, or straight to resetProjectile, which ends the round without one. m_active marks a
 * round that has been launched and not yet reset, while m_dead stops further hits and fuse tests
 * and can be set earlier. A round of a replicated template waits for another activate after the
 * reset; other rounds are destroyed.
 */
#include "gameobjects/Projectile.h"

#include <cmath>

#include "base/Debug.h"
#include "base/WorldPref.h"
#include "gameobjects/IMaterialDamage.h"
#include "gameobjects/IShotSession.h"
#include "gameobjects/ProjectileTemplate.h"
#include "world/IArmor.h"
#include "world/IArmorHost.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IVHSoldier.h"
#include "world/ObjectMemory.h"
#include "world/ObjectPredicator.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;

namespace {

// Set while a round waits and cleared by activate.
constexpr u32 c_flagOutOfGridUpdates = world::OFDisabled;
constexpr int c_waterMaterial = 1;
// Soldiers pass the fuse; only armoured things of these masses set it off.
constexpr float c_fuseMaxMass = 100000.0f;
// The lower mass limit of the under-water rule, which has no upper one.
constexpr float c_fuseUnderWaterMinMass = 50000.0f;
// A squared speed: 2.5 times 2.5 is 6.25, so slower targets do not set off the fuse above water.
constexpr float c_fuseMinSpeedSqr = 6.25f;
// How long a detonated round with a networkable stays before the message that resets it.
constexpr float c_returnDelay = 0.2f;

// A soldier, when the object is made from a soldier template.
IVHSoldier* soldierOf(IObject* object)
{
    if (object == nullptr || object->m_template == nullptr ||
        object->m_template->getClassID() != world::CID_VHSoldierTemplate)
        return nullptr;
    return static_cast<IVHSoldier*>(object->queryInterface(IID_IVHSoldier));
}

// Null for an object without armour. The object itself must not be null.
rules::IArmor* armorOf(IObject* object)
{
    return static_cast<rules::IArmor*>(object->queryComponent(rules::IID_IArmor, rules::IID_IArmor));
}

// A placed camera leaves the game's list when its flight ends.
void removeScoutCamera(const ProjectileSettings& s, IObject* camera)
{
    if (s.damageType != c_damageTypeScoutCamera || game == nullptr)
        return;
    if (auto* g = static_cast<IGame*>(game->queryInterface(IID_IGame)))
        g->removeScoutCamera(camera);
}

// Without the material table the damage counts as 0.
float materialDamageOf(int material)
{
    return materialDamage ? materialDamage->getDamageForMaterial(material) : 0.0f;
}

} // namespace

// Makes the pool once. A second call keeps it, because living rounds have their memory in it.
void Projectile::initMemory()
{
    if (mMemoryPool == nullptr)
        mMemoryPool = createMemoryPool(sizeof(Projectile), 1024 * sizeof(Projectile), false, 0);
}

void* Projectile::operator new(std::size_t size)
{
    return world::allocFromPool(mMemoryPool, size);
}

// Has to use the same pool as operator new, since the memory came from there.
void Projectile::operator delete(void* p)
{
    world::freeToPool(mMemoryPool, p);
}

// The first argument of updateFlags sets flags and the second clears them. A new round starts
// disabled and out of the grid, and activate reverses this.
Projectile::Projectile(ProjectileTemplate* t) : Bundle(t), m_projectileTemplate(t)
{
    updateFlags(c_flagOutOfGridUpdates, world::OFInGrid);
    if (m_physicsNode != nullptr)
        m_physicsNode->setGravityModifier(t->settings.gravityModifier);
}

Projectile::~Projectile() = default;

IBase* Projectile::queryInterface(u32 iid)
{
    if (iid == IID_IProjectile)
        return static_cast<IProjectile*>(this);
    return Bundle::queryInterface(iid);
}

// A round with a networkable starts dead, so it ignores contacts and the fuse while it waits for
// its first shot.
void Projectile::init()
{
    Bundle::init();
    if (m_networkable != nullptr)
        m_dead = true;
}

void Projectile::initNetworkableComp()
{
    // resetProjectile uses the same test of the template to decide between waiting and
    // destruction.
    if (!m_projectileTemplate->getNetworkableInfo().empty())
        setNetworkableComp(this, CID_ProjectileNetworkable);
}

// Puts a waiting round back into its starting state; on an active round it does nothing. Owner and
// speeds are cleared here, so the caller has to set them afterwards or they are lost.
void Projectile::activate()
{
    if (m_active)
        return;
    const ProjectileSettings& s = m_projectileTemplate->settings;
    m_active = true;
    m_launchWorldTime = WorldPref::mWorldTime;
    m_dead = false;
    m_detonated = false;
    m_stuck = false;
    m_ownerId = -1;
    m_stuckToId = 0;
    // An invisible round is taken out of the grid as well as hidden.
    if (s.invisible)
        updateFlags(0, world::OFVisible | world::OFInGrid);
    else
        updateFlags(world::OFInGrid, 0);
    updateFlags(0, c_flagOutOfGridUpdates);
    if (m_physicsNode != nullptr) {
        m_physicsNode->setPositionalSpeed(Vec3(0.0f, 0.0f, 0.0f));
        m_physicsNode->setRotationalSpeed(Vec3(0.0f, 0.0f, 0.0f));
    }
    // Each launch draws its own lifetime from the template's distribution, so rounds of one
    // template need not expire together.
    RandomDistribution& life = m_projectileTemplate->settings.timeToLive;
    const float delay = life.getValue(life.generator);
    // Comes back to handleMessage after the delay. Without an object manager there is no such
    // timer.
    if (world::objectManager != nullptr)
        world::objectManager->postMessage(this, static_cast<world::TemplateMessage>(c_msgTimeToLive), delay);
    // Only rounds with a tracer or a proximity fuse ask for updates here; resetProjectile takes
    // the flag away again.
    if (s.tracerScaler > 0.0f && m_geometry != nullptr)
        updateFlags(world::OFHasUpdate, 0);
    if (s.explodeNearEnemyDistance > 0.0f)
        updateFlags(world::OFHasUpdate, 0);
    ++m_activations;
    if (s.addToProjectileList && world::objectManager != nullptr)
        world::objectManager->addProjectile(this);
}

// Subtracts before narrowing to float, so that a large world time does not cost the difference its
// precision.
float Projectile::worldTimeSinceLaunch() const
{
    return static_cast<float>(WorldPref::mWorldTime - m_launchWorldTime);
}

void Projectile::handleUpdate(float, u32 flags)
{
    if ((flags & 4) != 0 || m_dead)
        return;
    const ProjectileSettings& s = m_projectileTemplate->settings;
    // The fuse is idle until the primer time has passed: with a primer of 0.5, a round launched
    // 0.4 seconds ago searches for nothing. The cheap tests stand first, so that the grid is
    // searched only when needed.
    if (s.explodeNearEnemyDistance > 0.0f && worldTimeSinceLaunch() > s.proximityFusePrimer && fuseTriggered())
        detonate();
}

// Collects the root objects around the round and looks for one that fits. Under water and above it
// different rules apply, and the first match ends the search.
bool Projectile::fuseTriggered()
{
    if (world::objectManager == nullptr)
        return false;
    const float d = m_projectileTemplate->settings.explodeNearEnemyDistance;
    const float ownMass = m_physicsNode ? m_physicsNode->getMass() : 0.0f;
    const bool underWater = m_physicsNode && m_physicsNode->getUnderWater() != 0.0f;
    const Pos3 position = getAbsolutePosition();
    // The grid query's list is kept for the run: one fuse test at a time.
    static world::ObjectList near;
    near.clear();
    // Only roots are asked for, so a vehicle is judged as a whole and not by its parts.
    world::ObjectFlagPredicator roots(world::OFRoot);
    world::objectManager->getObjectsFromGrid(position, d, near, &roots);
    for (IObject* object : near) {
        if (object == this || armorOf(object) == nullptr ||
            (object->m_template && object->m_template->getClassID() == world::CID_VHSoldierTemplate))
            continue;
        physics::IPhysicsNode* node = object->m_physicsNode;
        // Mass and speed come from the node, so an object without one is skipped. The warning
        // appears once per template instead of at every test.
        if (node == nullptr) {
            if (!m_projectileTemplate->reportedNoPhysicsNode)
                Debug(c_DTWarning) << "No physicsNodeComp!";
            m_projectileTemplate->reportedNoPhysicsNode = true;
            continue;
        }
        const Pos3 at = object->getAbsolutePosition();
        const float mass = node->getMass();
        if (underWater) {
            // Under water only mass and height difference count. With a distance of 10, a target
            // of mass 60000 found by the grid 8 lower sets it off, even when it stands still.
            if (mass >= c_fuseUnderWaterMinMass && std::fabs(position.y - at.y) <= d)
                return true;
            continue;
        }
        // Above water the target must be heavier than the round, within the mass limit, moving and
        // inside the true distance. With a distance of 5, an offset of (3, 0, 4) gives 25 against
        // 25 and still counts.
        if (mass > ownMass && mass <= c_fuseMaxMass && (at - position).lengthSqr() <= d * d &&
            node->getPositionalSpeed().lengthSqr() >= c_fuseMinSpeedSqr)
            return true;
    }
    return false;
}

// Filters contacts that do not count, lets the base handle the hit, then sticks the round or ends
// it. A hit on a soldier returns false even when it ended the round.
bool Projectile::handleCollision(IObject* other, const Vec3& a, const Vec3& b, const Vec3& c, int material,
                                 int otherMaterial)
{
    if (m_dead)
        return true;
    const ProjectileSettings& s = m_projectileTemplate->settings;
    // Water without an object is ignored here, before any hit is handled, unless the template asks
    // for it.
    if (other == nullptr && otherMaterial == c_waterMaterial && !s.detonateOnWaterCollision)
        return false;
    IVHSoldier* soldier = soldierOf(other);
    // A dead soldier is passed through: no hit is handled and the round does not stick or end.
    if (soldier != nullptr && soldier->getIsDead())
        return false;
    // The template's material replaces the one reported by the contact; -1 means that it has none.
    const int ownMaterial = m_projectileTemplate->m_props.material;
    SimpleObject::handleCollision(other, a, b, c, ownMaterial != -1 ? ownMaterial : material, otherMaterial);
    // Sticking comes first. A sticky round that meets bare ground, or one that already sticks,
    // goes to the second test instead. The end there is a reset, so startEndEffect does not run.
    if (other != nullptr && s.isSticky && !m_stuck)
        stickTo(other, c);
    else if (((other != nullptr && s.dieAtObjectHit) || s.dieAfterColl || s.hasCollisionEffect) && !m_dead)
        resetProjectile();
    if (soldier != nullptr) {
        if (!s.noFFSound)
            soldier->projectileHit(m_team);
        return false;
    }
    // On water the answer depends on the outcome: true only when the round is dead by now.
    if (otherMaterial == c_waterMaterial)
        return m_dead;
    return true;
}

void Projectile::stickTo(IObject* other, const Vec3& offsetToContact)
{
    // Worked out in world space before the round becomes a child, because its placement then
    // depends on the other object.
    const Vec3 offset = getAbsolutePosition() + offsetToContact - other->getAbsolutePosition();
    setChildId(0);
    other->addChild(this);
    const Mat4& frame = other->getAbsoluteTransformation();
    Mat4 relative;
    // The products with the frame's rows turn the world offset into the other object's own axes.
    // An offset of (0, 0, 2) with a row 0 of (0, 0, 1) gives a local x of 2.
    relative.setTranslation(Vec3(dot(offset, frame.getRow(0)), dot(offset, frame.getRow(1)),
                                 dot(offset, frame.getRow(2))));
    setRelativeTransformation(relative);
    // Stops the round, which would otherwise keep its flight speed while attached.
    if (m_physicsNode != nullptr)
        m_physicsNode->setPositionalSpeed(Vec3(0.0f, 0.0f, 0.0f));
    m_stuck = true;
    // The id is kept instead of a pointer, so getStuckTo can look the object up again and find out
    // that it has gone.
    m_stuckToId = other->m_id;
}

IObject* Projectile::getStuckTo() const
{
    if (!m_stuck || world::objectManager == nullptr)
        return nullptr;
    // The object may be in either of two grids, so both are searched. Null means that the round is
    // not stuck or that neither grid knows the id.
    if (IObject* o = world::objectManager->getObjectFromGrid(m_stuckToId))
        return o;
    return world::objectManager->getObjectFromNoCollisionGrid(m_stuckToId);
}

void Projectile::detach()
{
    if (m_parent != nullptr) {
        // A copy, taken before removeChild: afterwards the parent no longer adds to the placement,
        // and the round would jump without it being set again.
        const Mat4 placement = getAbsoluteTransformation();
        m_parent->removeChild(this);
        setAbsoluteTransformation(placement);
    }
    m_stuck = false;
    m_stuckToId = 0;
}

void Projectile::handleMessage(world::TemplateMessage message, world::IPlayer*)
{
    // Acts on a dead round too, since detonate has already set m_dead when it posts this message.
    // The lifetime message below is ignored once the round is dead.
    if (message == c_msgReturnToPool) {
        resetProjectile();
    } else if (message == c_msgTimeToLive && !m_dead) {
        // The template decides whether running out of time makes the end effect or just removes
        // the round.
        if (m_projectileTemplate->settings.hasOnTimeEffect)
            detonate();
        else
            resetProjectile();
    }
}

void Projectile::detonate()
{
    if (m_dead)
        return;
    // Set before the explosion, so that a contact or a second detonate caused by it finds the
    // round already dead.
    m_dead = true;
    m_detonated = true;
    startEndEffect();
    // Done at once, because the reset of a round with a networkable comes only after the delay.
    if (m_projectileTemplate->settings.addToProjectileList && world::objectManager != nullptr)
        world::objectManager->removeProjectile(this);
    if (m_networkable != nullptr && world::objectManager != nullptr) {
        world::objectManager->postMessage(this, static_cast<world::TemplateMessage>(c_msgReturnToPool),
                                          c_returnDelay);
        tellEnded();
    } else {
        // The reset tells of the end itself, before the round may go.
        resetProjectile();
    }
}

void Projectile::tellEnded()
{
    if (shotSession != nullptr)
        shotSession->projectileEnded(this);
}

// Only damage types 1 and 4 explode. The blast uses the round's current place, owner and team, so
// it has to run before the reset.
void Projectile::startEndEffect()
{
    const ProjectileSettings& s = m_projectileTemplate->settings;
    if ((s.damageType != 1 && s.damageType != 4) || rules::armorHost == nullptr)
        return;
    rules::armorHost->handleExplosion(getAbsolutePosition(), s.radius, s.material2, materialDamageOf(s.material2),
                                      m_ownerId, nullptr, m_team, static_cast<int>(m_firingTemplateId),
                                      s.forceOnExplosion, this, s.yModOnExplosion, canTK(), false);
}

void Projectile::resetProjectile()
{
    // Several paths can end the same round, such as a contact and a later message; only the first
    // one gets past this.
    if (!m_active)
        return;
    const ProjectileSettings& s = m_projectileTemplate->settings;
    if (s.addToProjectileList && world::objectManager != nullptr)
        world::objectManager->removeProjectile(this);
    updateFlags(c_flagOutOfGridUpdates, world::OFInGrid | world::OFHasUpdate);
    m_dead = true;
    tellEnded();
    // What it stuck to may go before it: it never stays a child.
    if (m_stuck)
        detach();
    // A replicated template's round belongs to its weapon's pool, networkable
    // made or not: it waits there for its next shot and never goes itself.
    if (m_projectileTemplate->getNetworkableInfo().empty()) {
        // Cleared before destroy, which would otherwise report the end a second time.
        m_active = false;
        destroy();
        // Nothing of the round may be touched after destroy, so the method ends here.
        return;
    }
    // Drops a lifetime message that is still waiting; it would otherwise cut short the next shot
    // of the same round.
    if (world::objectManager != nullptr)
        world::objectManager->removeAllMessagesTo(this);
    removeScoutCamera(s, this);
    m_active = false;
    // Starts at the round and goes up through its parents; only the first armour found has its
    // list cleared.
    for (IObject* o = this; o != nullptr; o = o->m_parent)
        if (rules::IArmor* armor = armorOf(o)) {
            armor->clearColObjectList();
            break;
        }
}

// Can come from outside while the round still flies, so the clean-up of the reset is partly
// repeated here.
void Projectile::destroy()
{
    if (m_projectileTemplate->settings.addToProjectileList && world::objectManager != nullptr)
        world::objectManager->removeProjectile(this);
    // A round that goes in flight must not be followed after it.
    if (m_active)
        tellEnded();
    m_dead = true;
    Bundle::destroy();
    removeScoutCamera(m_projectileTemplate->settings, this);
}

// Full damage up to distToStartLoseDamage, then a straight fall to the share minDamage at
// distToMinDamage. With base 50, distances 100 and 300 and a share of 0.4, a hit at 200 gives 50 *
// (0.4 + 0.5 * 0.6) = 35; beyond 300 it stays at 20.
float Projectile::getDamage(int material, const Pos3& point)
{
    const ProjectileSettings& s = m_projectileTemplate->settings;
    const int own = m_projectileTemplate->m_props.material;
    const float base = materialDamageOf(own != -1 ? own : material);
    // A share of 1 or more, or a start distance of 0 or less, switches the fall off.
    if (!(s.minDamage < 1.0f && s.distToStartLoseDamage > 0.0f))
        return base;
    const float dist = (point - m_launchPosition).length();
    if (dist <= s.distToStartLoseDamage)
        return base;
    if (dist > s.distToMinDamage)
        return base * s.minDamage;
    // The divisor is above 0 here: the distance is greater than the start and not greater than the
    // end, so the end lies beyond the start.
    return base * (s.minDamage + (s.distToMinDamage - dist) / (s.distToMinDamage - s.distToStartLoseDamage) *
                                     (1.0f - s.minDamage));
}

// A window of -1 has no time limit. With 2 the answer is true until 2 seconds after launch and
// false from exactly 2 on.
bool Projectile::canTK() const
{
    const float window = m_projectileTemplate->settings.timeToRemoveTK;
    return window == -1.0f || window > worldTimeSinceLaunch();
}

float Projectile::getForceOnExploaion() const
{
    return m_projectileTemplate->settings.forceOnExplosion;
}

int Projectile::getDamageType() const
{
    return m_projectileTemplate->settings.damageType;
}

bool Projectile::getHasCollisionEffect() const
{
    return m_projectileTemplate->settings.hasCollisionEffect;
}

float Projectile::getRadius() const
{
    return m_projectileTemplate->settings.radius;
}

int Projectile::getMaterial2() const
{
    return m_projectileTemplate->settings.material2;
}

float Projectile::getYModOnExplosion() const
{
    return m_projectileTemplate->settings.yModOnExplosion;
}

} // namespace kelv::vh::gameobjects
