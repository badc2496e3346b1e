/*
 * Sets up a weapon and manages the projectiles made for it in advance. The constructor fills the
 * magazines, resolves the templates and, on a server with networkable projectiles, spawns a pool
 * sized to cover the shots that can be in flight at once; init later adds the visible dummies and
 * barrels as children. poolServes is the common gate for releasing, detonating and counting the
 * pool. The projectile template must be resolved before the pool is made, since both the gate and
 * the sizing read it.
 */
#include "gameobjects/FireArms.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "base/Debug.h"
#include "gameobjects/FireArmsCallback.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/IProjectile.h"
#include "gameobjects/IProjectileSpawner.h"
#include "gameobjects/IProjectileTemplate.h"
#include "world/IGame.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObjectTemplate;

namespace {

IObjectTemplate* lookUp(const std::string& name)
{
    if (name.empty() || world::objectTemplateManager == nullptr)
        return nullptr;
    return world::objectTemplateManager->getTemplate(name);
}

bool isServer()
{
    return vh::game != nullptr && vh::game->queryInterface(vh::IID_IGameServer) != nullptr;
}

IProjectile* projectileOf(world::IObject* o)
{
    return o ? static_cast<IProjectile*>(o->queryInterface(IID_IProjectile)) : nullptr;
}

// The longest a projectile of the distribution can live; negative when the
// kind has no bound.
float longestLife(const RandomDistribution& d)
{
    // A uniform range of 2 to 5 gives 5, in whichever order the ends are stored. The exponential
    // and normal kinds have no true upper end, so a cut-off far out in the tail stands in: a
    // normal with a = 3 and b = -0.5 gives 3 + 4 * 0.5 = 5.
    switch (d.type) {
    case CRD_NONE:
        return d.a;
    case CRD_UNIFORM:
        return std::max(d.a, d.b);
    case CRD_EXPONENTIAL:
        return 16.0f * d.a;
    case CRD_NORMAL:
        return d.a + 4.0f * std::fabs(d.b);
    }
    return -1.0f;
}

constexpr std::int64_t c_maxPoolSize = 256;

// A float count clamped into the pool's range before it becomes an integer.
std::int64_t clampedCount(double value)
{
    // Converting a float outside the integer's range is undefined, so the limits are applied
    // first. NaN and infinity become 256, -2 becomes 0 and 7.9 becomes 7.
    if (!std::isfinite(value) || value >= static_cast<double>(c_maxPoolSize))
        return c_maxPoolSize;
    return value < 0.0 ? 0 : static_cast<std::int64_t>(value);
}

} // namespace

FireArms::FireArms(FireArmsTemplate* t) : AnimatedBundle(t), m_fireArmsTemplate(t)
{
    const FireArmsSettings& s = t->settings();
    // A linked weapon holds the single entry -1. Otherwise numOfMag -1 gives one full magazine,
    // and a real count gives that many, after an empty one if the weapon starts unloaded: 3
    // magazines of 30 become 0, 30, 30, 30.
    if (s.weaponLink == -1) {
        if (s.numOfMag == -1) {
            m_magazines.push_back(s.magSize);
        } else {
            if (s.startUnloaded)
                m_magazines.push_back(0);
            m_magazines.insert(m_magazines.end(), static_cast<std::size_t>(std::max(s.numOfMag, 0)), s.magSize);
        }
    } else {
        m_magazines.push_back(-1);
    }
    // Taken only once the magazines are filled, so that the record matches the starting
    // ammunition.
    m_totalAmmoRecord = getTotalAmmo();

    m_projectileTemplate = lookUp(s.projectileTemplate);
    m_projectile2Template = lookUp(s.projectile2Template);
    m_tracerTemplate = lookUp(s.tracerTemplate);
    m_barrelTemplate = lookUp(s.visibleBarrelTemplate);
    m_dummyTemplate = lookUp(s.visibleDummyProjectileTemplate);
    for (IObjectTemplate* p : {m_projectileTemplate.get(), m_projectile2Template.get(), m_tracerTemplate.get(),
                               m_barrelTemplate.get(), m_dummyTemplate.get()})
        if (p != nullptr)
            p->preCache();

    initProjectilePool();
    m_fireDelayTimer = s.fireDelay;
    // A rate that can never complete a cycle leaves 0; such a weapon never fires.
    const float between = 1.0f / s.roundOfFire;
    // 10 rounds give 0.1 between shots. The finite test catches a rate so small that its inverse
    // overflows.
    m_timeBetweenShots = s.roundOfFire > 0.0f && std::isfinite(between) ? between : 0.0f;
    updateDeviation(false);
    attachAIComponent();

    m_tracerCounter = drawTracerCount();
}

int FireArms::drawTracerCount() const
{
    float sample = settings().tracerInterval.getValue(Rand);
    const int n = m_fireArmsTemplate->getNumBarrels();
    // The interval is scaled by the number of barrels: a sample of 3.5 with 2 barrels gives 7.
    if (n > 0)
        sample *= static_cast<float>(n);
    if (!std::isfinite(sample))
        return 0;
    // The upper limit is the largest float below 2^31. The integer maximum itself would round up
    // to 2^31 as a float and overflow in the cast.
    return static_cast<int>(std::clamp(sample, -2147483648.0f, 2147483520.0f));
}

FireArms::~FireArms()
{
    releaseProjectilePool();
    // The list is moved out of the member before the walk. A callback that calls
    // removeFireCallback from fireArmsGone then edits the empty member and not the list being
    // walked.
    for (FireArmsCallback* callback : std::exchange(m_callbacks, {}))
        callback->fireArmsGone();
}

void FireArms::removeFireCallback(FireArmsCallback* callback)
{
    std::erase(m_callbacks, callback);
}

const FireArmsSettings& FireArms::settings() const
{
    return m_fireArmsTemplate->settings();
}

const std::string& FireArms::getProjectileTemplateName() const { return settings().projectileTemplate; }

float FireArms::getVelocity() const { return settings().velocity; }

float FireArms::getTemplateReloadTime() const { return settings().reloadTime; }

bool FireArms::getAutoReload() const { return settings().autoReload; }

sarn::Vec3 FireArms::getProjectilePosition() const { return settings().projectilePosition; }

int FireArms::getNumberOfBarrels() const { return static_cast<int>(settings().barrelPositions.size()); }

bool FireArms::getAsynchronyFire() const { return settings().asynchronyFire; }

IBase* FireArms::queryInterface(u32 iid)
{
    // Each interface is a separate base, so the cast to that base is needed to return the right
    // address.
    if (iid == IID_IFireArms)
        return static_cast<IFireArms*>(this);
    if (iid == IID_IFireArmsState)
        return static_cast<IFireArmsState*>(this);
    // Supply depots refill through this face.
    if (iid == IID_IAmmoRefill)
        return static_cast<IAmmoRefill*>(this);
    return AnimatedBundle::queryInterface(iid);
}

void FireArms::init()
{
    AnimatedBundle::init();
    createAllDummyProjectiles();
    createAllBarrels();
    // Only a hand weapon looks for a weapon among its children. The first child whose template has
    // exactly the FireArmsTemplate class id ends the search, even if the cast then gives null.
    if (m_fireArmsTemplate->getClassID() == CID_HandFireArmsTemplate)
        for (IObject* child = static_cast<IObject*>(getChild()); child; child = child->m_nextSibling)
            if (child->m_template && child->m_template->getClassID() == CID_FireArmsTemplate) {
                m_childFireArms = dynamic_cast<FireArms*>(child);
                break;
            }
}

void FireArms::initNetworkableComp()
{
    if (m_fireArmsTemplate->getNetworkableInfo().empty())
        return;
    // Fatal only for content loaded with the level; a weapon spawned in play
    // goes on without replication.
    if (!world::setNetworkableComp(this, CID_FireArmsNetworkable))
        Debug(world::BundleTemplate::levelLoading() ? c_DTError : c_DTWarning) << "Failed to create FireArmsNetworkable";
}

// Attaches and places the child before its init runs. A barrel of -1 leaves it at the weapon's
// origin; any other value must be a valid index into barrelPositions.
world::IObject* FireArms::makeChild(IObjectTemplate* t, int barrel)
{
    IObject* o = t->createObject();
    if (o == nullptr)
        return nullptr;
    addChild(o);
    Mat4 m = Mat4::getIdentity();
    if (barrel >= 0)
        m.setTranslation(settings().barrelPositions[static_cast<std::size_t>(barrel)]);
    o->setRelativeTransformation(m);
    o->init();
    return o;
}

void FireArms::createAllDummyProjectiles()
{
    if (m_dummyTemplate == nullptr || !m_dummies.empty())
        return;
    const int n = m_fireArmsTemplate->getNumBarrels();
    // With no barrels the loop runs once with -1 and makes a single dummy at the origin; with 2
    // barrels it runs for 0 and 1. The check for existing dummies keeps a second call from
    // doubling them.
    for (int b = n == 0 ? -1 : 0; b < std::max(n, 0); ++b)
        if (IObject* o = makeChild(m_dummyTemplate, b)) {
            m_dummies.push_back(o);
            o->updateFlags(world::OFVisible, 0);
        }
}

void FireArms::createAllBarrels()
{
    if (m_barrelTemplate == nullptr || !m_barrels.empty())
        return;
    for (int b = 0; b < m_fireArmsTemplate->getNumBarrels(); ++b)
        if (IObject* o = makeChild(m_barrelTemplate, b))
            m_barrels.push_back(o);
}

int FireArms::getMagSize() const
{
    return settings().magSize;
}

int FireArms::getNumOfMag() const
{
    return settings().numOfMag;
}

int FireArms::getAmmoType() const
{
    return settings().ammoType;
}

bool FireArms::poolServes() const
{
    // isServer also proves that vh::game is not null, which releaseProjectilePool relies on.
    return m_projectileTemplate != nullptr && m_projectileTemplate->getClassID() != world::CID_PlayerControlObjectTemplate &&
           !m_projectileTemplate->getNetworkableInfo().empty() && isServer();
}

void FireArms::warnOncePerTemplate(const char* text)
{
    static std::set<std::pair<const void*, std::string>> warned;
    // The set is shared by all weapons and keyed by template and text, so many weapons of one
    // template log a given warning once.
    if (warned.insert({m_fireArmsTemplate, text}).second)
        Debug(c_DTWarning) << text << " (weapon " << m_fireArmsTemplate->getName() << ")";
}

void FireArms::initProjectilePool()
{
    if (m_projectileTemplate == nullptr)
        return;
    // Projectiles that are player control objects are not pooled.
    if (m_projectileTemplate->getClassID() == world::CID_PlayerControlObjectTemplate) {
        m_poolSize = 0;
        m_nextPoolIndex = 0;
        return;
    }
    if (m_projectileTemplate->getNetworkableInfo().empty() || !isServer())
        return;
    auto* spawner = static_cast<IProjectileSpawner*>(vh::game->queryInterface(IID_IProjectileSpawner));
    if (spawner == nullptr)
        return;
    const FireArmsSettings& s = settings();
    std::int64_t size = 1;
    if (s.magType != MagScoutCamera) {
        const std::string& name = m_fireArmsTemplate->getName();
        if (name == "ExpPack" || name == "Landmine") {
            size = 2 * static_cast<std::int64_t>(std::max(s.magSize, 0));
        } else {
            auto* life = static_cast<const IProjectileTemplate*>(
                m_projectileTemplate->queryInterface(IID_IProjectileTemplate));
            const float longest = life ? longestLife(life->getTimeToLive()) : -1.0f;
            // Written as a negated comparison so that NaN is turned away along with the negative
            // value for an unbounded or unknown life.
            if (!(longest >= 0.0f)) {
                warnOncePerTemplate("Indefinitive timeToliveParam");
                return;
            } else if (s.reloadTime <= 0.0f) {
                size = c_maxPoolSize;
            } else {
                // Estimates the shots fired within one projectile's life. With roundOfFire 10,
                // reloadTime 2 and a life of 3 this is 10 / 2 * 3 + 1 = 16, and the spare added
                // below makes 17.
                size = clampedCount(static_cast<double>(s.roundOfFire) / s.reloadTime * longest + 1.0);
            }
            // A limited weapon needs no more projectiles than its magazines hold. The product is
            // taken in 64 bits, where two ints cannot overflow.
            if (s.numOfMag != -1)
                size = std::min<std::int64_t>(size, static_cast<std::int64_t>(std::max(s.magSize, 0)) *
                                                        std::max(s.numOfMag, 0));
        }
        size += 1;
    }
    // Applied last, because the spare or a large magSize can pass the limit: 256 + 1 comes back to
    // 256.
    size = std::clamp<std::int64_t>(size, 1, c_maxPoolSize);
    std::vector<IObject*>& made = spawner->spawnMultipleObjects(m_projectileTemplate, static_cast<int>(size));
    if (made.empty()) {
        warnOncePerTemplate("Failed to spawn projectile");
        return;
    }
    for (IObject* o : made) {
        // Each projectile is reset before it joins the pool. An object without the projectile
        // interface is still kept and counted in m_poolSize.
        if (IProjectile* p = projectileOf(o))
            p->resetProjectile();
        m_pool.push_back(o);
    }
    m_poolSize = static_cast<int>(m_pool.size());
    m_nextPoolIndex = 0;
}

void FireArms::releaseProjectilePool()
{
    if (!poolServes())
        return;
    auto* g = static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame));
    if (g != nullptr)
        for (IObject* o : m_pool)
            g->destroyObject(o);
    // Emptied so that detonating or counting afterwards does not touch destroyed objects.
    m_pool.clear();
    m_poolSize = 0;
}

void FireArms::detonateProjectiles()
{
    if (!poolServes())
        return;
    // Goes through the whole pool without asking whether a projectile has finished.
    for (IObject* o : m_pool)
        if (IProjectile* p = projectileOf(o))
            p->detonate();
}

int FireArms::getNumProjectiles() const
{
    return poolServes() ? m_poolSize : 0;
}

int FireArms::getNumAliveProjectiles() const
{
    if (!poolServes())
        return 0;
    // Counts by asking each pooled object now, whereas getNumProjectiles gives the pool's size
    // whatever state its projectiles are in.
    return static_cast<int>(std::count_if(m_pool.begin(), m_pool.end(), [](IObject* o) {
        const IProjectile* p = projectileOf(o);
        return p != nullptr && !p->getIsFinished();
    }));
}

} // namespace kelv::vh::gameobjects
