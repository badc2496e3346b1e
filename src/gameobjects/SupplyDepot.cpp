/*
 * Runs a supply depot's work cycles on the game server. handleUpdate measures the world time since
 * the last cycle, update refills the pools and works out what is due, and the two work passes hand
 * it to soldiers and vehicles in reach. The due counts, the heal step and the reloading flag carry
 * the amounts from update to the passes, so the passes depend on it having run first. Everyone
 * served draws on the same pools, so those visited earlier can leave less for the rest.
 */
#include "gameobjects/SupplyDepot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/PlatformRandom.h"
#include "base/WorldPref.h"
#include "gameobjects/GameObjectLookups.h"
#include "gameobjects/IAmmoRefill.h"
#include "gameobjects/SupplyDepotTemplate.h"
#include "world/IArmor.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;

namespace {

// A float pool size as whole hit points; -1 and anything past the range is unlimited.
u32 wholeHealth(float size)
{
    // The negated test also catches NaN. As a float the upper limit is 2^32, the first value the
    // cast could not hold. Fractions are dropped: 99.9 becomes 99.
    if (!(size >= 0.0f) || size >= 4294967295.0f)
        return SupplyDepot::c_unlimitedHealth;
    return static_cast<u32>(size);
}

// The soldier of a player: on foot the player's object, in a vehicle the
// occupant of the player's position.
IObject* soldierOf(world::IPlayer* player)
{
    IObject* vehicle = player->getVehicle();
    if (vehicle == nullptr || templateClassOf(vehicle) == world::CID_VHSoldierTemplate)
        return vehicle;
    world::IPlayerControlObject* side = controlSideOf(vehicle);
    IObject* occupant = side != nullptr ? side->getOccupingObject() : nullptr;
    // A position held by something other than a soldier gives null, and the player is passed over.
    return templateClassOf(occupant) == world::CID_VHSoldierTemplate ? occupant : nullptr;
}

// A player without a standing counts as team 0, which only a depot of team 0 serves.
int teamOf(world::IPlayer* player)
{
    auto* standing = static_cast<world::IPlayerStanding*>(player->queryInterface(world::IID_IPlayerStanding));
    return standing != nullptr ? standing->getTeam() : 0;
}

} // namespace

// The pools, due counts, timers and type ids run parallel to the template's lists by index. They
// get their length only here, while the cycles loop over the template's lists, so those must not
// grow once a depot exists.
SupplyDepot::SupplyDepot(SupplyDepotTemplate* t)
    : SimpleObject(t), m_depotTemplate(t), m_team(t->team), m_healthPool(wholeHealth(t->health.size))
{
    for (const DepotAmmoType& a : t->ammoTypes)
        m_ammoPools.push_back(a.size);
    m_dueCounts.assign(t->ammoTypes.size(), 0);
    m_ammoTimers.assign(t->ammoTypes.size(), 0.0f);
    for (const DepotVehicleType& v : t->vehicleTypes) {
        m_vehiclePools.push_back(v.size);
        world::IObjectTemplate* named =
            world::objectTemplateManager ? world::objectTemplateManager->getTemplate(v.name) : nullptr;
        // An unknown name still takes a slot, which keeps the ids in step with the vehicle pools.
        m_vehicleTypeIds.push_back(named != nullptr ? named->getId() : 0xFFFFFFFFu);
    }
    m_heals = t->health.rate != 0.0f;
    m_repairs = !t->vehicleTypes.empty();
    // Only the game server turns updates on, so the work cycles run there.
    if (isGameServer()) {
        m_lastWorkTime = randomPhase();
        updateFlags(world::OFHasUpdate, world::OFVisible);
    }
}

// Covers a depot deleted without a call to destroy, so that the manager is not left with a pointer
// to it.
SupplyDepot::~SupplyDepot()
{
    if (world::IObjectManager* manager = getManager())
        manager->removeSupplyDepot(this);
}

IBase* SupplyDepot::queryInterface(u32 iid)
{
    // The cast selects the ISupplyDepot base, because callers cast the returned IBase pointer
    // straight to the interface they asked for.
    if (iid == IID_ISupplyDepot)
        return static_cast<ISupplyDepot*>(this);
    return SimpleObject::queryInterface(iid);
}

void SupplyDepot::init()
{
    SimpleObject::init();
    // The base makes every object visible; a depot is never drawn.
    updateFlags(0, world::OFVisible);
    if (world::IObjectManager* manager = getManager())
        manager->addSupplyDepot(this);
}

void SupplyDepot::destroy()
{
    if (world::IObjectManager* manager = getManager()) {
        manager->removeAllMessagesTo(this);
        manager->removeSupplyDepot(this);
    }
    SimpleObject::destroy();
}

double SupplyDepot::randomPhase()
{
    // The remainder takes the sign of the draw, so a negative one is shifted up: -7 becomes 23, a
    // phase of 23/30.
    int draw = platformRand() % 30;
    if (draw < 0)
        draw += 30;
    return static_cast<double>(draw) / 30.0;
}

void SupplyDepot::handleUpdate(float, u32)
{
    const double now = WorldPref::mWorldTime;
    // The step passed in is ignored. The whole time elapsed goes into the cycle: with updates at
    // 0.3 and 0.6 seconds after the last one, the second does the work with a dt of 0.6.
    if (now - m_lastWorkTime > m_depotTemplate->workInterval) {
        update(static_cast<float>(now - m_lastWorkTime));
        m_lastWorkTime = now;
    }
}

void SupplyDepot::update(float dt)
{
    const SupplyDepotTemplate& t = *m_depotTemplate;
    // Pools and timers stand still meanwhile. handleUpdate still moves the last work time on, so
    // the time spent destroyed is not made up later.
    if (rules::IArmor* armor = nearestArmorOf(this); armor != nullptr && armor->isDestroyed())
        return;
    m_reloading = false;
    for (std::size_t i = 0; i < t.ammoTypes.size(); ++i) {
        const DepotAmmoType& a = t.ammoTypes[i];
        float& pool = m_ammoPools[i];
        // -1 marks an unlimited pool and is compared exactly, so it must never be refilled or
        // reduced.
        if (pool != -1.0f)
            pool = std::min(pool + dt * a.refill, a.size);
        // A pool still empty after its refill stops its timer, so no rounds pile up as owed while
        // there is nothing to give.
        if (pool == 0.0f)
            continue;
        float& timer = m_ammoTimers[i];
        // Below zero the timer holds the seconds owed. At a rate of 4 and a dt of 0.6 it falls
        // from 0 to -0.6: 2.4 rounds, so 2 are due, and adding back 2 times 0.25 leaves -0.1. At a
        // slow rate the debt grows over several cycles until it makes a whole round.
        timer -= dt;
        if (timer >= 0.0f)
            continue;
        // The fraction of a round stays in the timer for the next cycle.
        const float due = std::floor(-timer * a.rate);
        // Converting a float beyond the int range is undefined, so a huge count is capped first.
        m_dueCounts[i] = due < 2147483647.0f ? static_cast<int>(due) : 2147483647;
        if (m_dueCounts[i] > 0) {
            timer += static_cast<float>(m_dueCounts[i]) * a.inverseRate;
            m_reloading = true;
        }
    }
    if (t.workOnSoldiers) {
        if (m_heals) {
            if (m_healthPool != c_unlimitedHealth) {
                const double added = std::floor(static_cast<double>(dt) * t.health.refill);
                // Added up as doubles, since the sum may exceed a u32 before it is cut to the
                // pool's size.
                const double pool = static_cast<double>(m_healthPool) + added;
                const u32 size = wholeHealth(t.health.size);
                m_healthPool = pool > size ? size : static_cast<u32>(pool);
            }
            // The step is what each soldier may get this cycle, not a total to be shared: a rate
            // of 0.5 over 0.6 seconds gives 0.3 hit points.
            m_healStep = dt * t.health.rate;
        }
        workOnSoldiers();
    }
    if (t.workOnVehicles) {
        if (m_repairs)
            for (std::size_t i = 0; i < t.vehicleTypes.size(); ++i)
                if (m_vehiclePools[i] != -1.0f)
                    m_vehiclePools[i] =
                        std::min(m_vehiclePools[i] + dt * t.vehicleTypes[i].refill, t.vehicleTypes[i].size);
        workOnVehicles();
    }
}

bool SupplyDepot::teamRulePasses(int team) const
{
    // Team 0 on the depot serves everybody; any other value needs an exact match.
    return m_team == 0 || m_team == team;
}

bool SupplyDepot::withinRadius(IObject* object) const
{
    // Measured between the two positions, not to a hull, so a long vehicle has to bring its own
    // origin into the radius.
    return distance(getAbsolutePosition(), object->getAbsolutePosition()) <= m_depotTemplate->radius;
}

void SupplyDepot::workOnSoldiers()
{
    if (world::playerManager == nullptr)
        return;
    IObject* ownRoot = world::getRootParent(this);
    for (world::IPlayer* player : world::playerManager->getPlayers()) {
        IVHPlayer* gamePlayer = getVHPlayerFace(player);
        IObject* soldier = gamePlayer != nullptr && gamePlayer->getIsAlive() ? soldierOf(player) : nullptr;
        if (soldier == nullptr)
            continue;
        // A soldier in or on something is served only on the depot's own carrier.
        if (soldier->m_parent != nullptr && world::getRootParent(soldier) != ownRoot)
            continue;
        if (!teamRulePasses(teamOf(player)) || !withinRadius(soldier))
            continue;
        if (m_reloading)
            reloadAmmo(soldier);
        if (m_heals)
            healSoldier(soldier);
    }
}

void SupplyDepot::workOnVehicles()
{
    world::IObjectManager* manager = getManager();
    if (manager == nullptr)
        return;
    for (const auto& [id, object] : manager->getPcoMap()) {
        // Only roots are visited. reloadAmmo reaches a vehicle's further positions through
        // getPcos, so their weapons are not loaded a second time.
        if (object == nullptr || object->m_parent != nullptr)
            continue;
        world::IPlayerControlObject* side = controlSideOf(object);
        // Soldiers are left to workOnSoldiers, which also checks that they are alive.
        if (side == nullptr || !teamRulePasses(side->getTeam()) ||
            templateClassOf(object) == world::CID_VHSoldierTemplate || !withinRadius(object))
            continue;
        if (m_reloading)
            reloadAmmo(object);
        if (m_repairs)
            repairVehicle(object);
    }
}

// Offers the rounds due to each firearm in each position of the object. Every matching weapon gets
// the full due count, and all of them draw on the one pool of that ammo type.
void SupplyDepot::reloadAmmo(IObject* object)
{
    world::IPlayerControlObject* side = controlSideOf(object);
    if (side == nullptr)
        return;
    const SupplyDepotTemplate& t = *m_depotTemplate;
    for (const auto& [pcoId, position] : side->getPcos()) {
        if (position == nullptr)
            continue;
        for (IObject* weapon : position->getWeapons()) {
            const u32 kind = templateClassOf(weapon);
            if (kind != CID_FireArmsTemplate && kind != CID_HandFireArmsTemplate)
                continue;
            auto* refill = static_cast<IAmmoRefill*>(weapon->queryInterface(IID_IAmmoRefill));
            if (refill == nullptr)
                continue;
            for (std::size_t i = 0; i < t.ammoTypes.size(); ++i) {
                const int due = m_dueCounts[i];
                if (due <= 0 || t.ammoTypes[i].type != refill->getAmmoType())
                    continue;
                float& pool = m_ammoPools[i];
                if (pool == -1.0f) {
                    refill->reloadAmmo(due);
                } else if (pool > static_cast<float>(due)) {
                    // The refill returns the rounds it did not take. From a pool of 10 with 4 due,
                    // a return of 1 means 3 were used, and the pool falls to 7.
                    const int left = refill->reloadAmmo(due);
                    pool -= static_cast<float>(due - left);
                } else {
                    // When the pool holds no more than is due, all its whole rounds are offered
                    // and what comes back is the new pool. A pool of 3.5 offers 3; if 1 is
                    // returned, 1 remains and the half is gone.
                    pool = static_cast<float>(refill->reloadAmmo(static_cast<int>(pool)));
                }
            }
        }
    }
}

void SupplyDepot::healSoldier(IObject* soldier)
{
    if (templateClassOf(soldier) != world::CID_VHSoldierTemplate)
        return;
    rules::IArmor* armor = ownArmorOf(soldier);
    auto* body = dynamic_cast<world::SimpleObject*>(soldier);
    if (armor == nullptr || body == nullptr)
        return;
    // Never negative, even with hit points above the maximum; otherwise the healing below would
    // turn into damage.
    const float missing = std::max(static_cast<float>(armor->getMaxHitPoints()) - armor->getHitPoints(), 0.0f);
    if (m_healthPool == c_unlimitedHealth) {
        // Negative damage heals. An unlimited pool has nothing to account for, so the missing hit
        // points are not consulted.
        body->handleDamage(-m_healStep);
        return;
    }
    const float pool = static_cast<float>(m_healthPool);
    // The smallest of step, pool and missing hit points: a step of 0.3 with 0.1 missing heals 0.1.
    const float amount = std::min(pool > m_healStep ? m_healStep : pool, missing);
    body->handleDamage(-amount);
    // The pool pays whole hit points only.
    const u32 paid = static_cast<u32>(std::floor(amount));
    // The inner minimum keeps the unsigned pool from wrapping below 0.
    m_healthPool -= std::min(paid, m_healthPool);
}

void SupplyDepot::repairVehicle(IObject* vehicle)
{
    world::IPlayerControlObject* side = controlSideOf(vehicle);
    // A vehicle left standing for its whole time to live is past repair.
    if (templateClassOf(vehicle) == world::CID_PlayerControlObjectTemplate && side != nullptr &&
        side->getTimeToLiveUnused() == 0.0f)
        return;
    const u32 id = vehicle->m_template != nullptr ? vehicle->m_template->getId() : 0xFFFFFFFFu;
    // The first entry wins, so a second one for the same vehicle type is not used.
    const auto it = std::find(m_vehicleTypeIds.begin(), m_vehicleTypeIds.end(), id);
    rules::IArmor* armor = ownArmorOf(vehicle);
    if (it == m_vehicleTypeIds.end() || armor == nullptr)
        return;
    const std::size_t i = static_cast<std::size_t>(it - m_vehicleTypeIds.begin());
    // The repair is an amount per cycle, not scaled by dt like the heal step, so changing the work
    // interval changes the repair speed.
    const float r = m_depotTemplate->vehicleTypes[i].repair;
    const float missing = std::max(static_cast<float>(armor->getMaxHitPoints()) - armor->getHitPoints(), 0.0f);
    float& pool = m_vehiclePools[i];
    if (pool == -1.0f) {
        armor->heal(r);
    } else if (pool > r) {
        armor->heal(r);
        // Only hit points that were missing are charged: a repair of 10 on a vehicle missing 4
        // takes a pool of 50 to 46.
        pool -= std::min(r, missing);
    } else {
        // Less than a full repair is left, so the remainder is given. It is copied first because
        // pool refers to the stored value changed below.
        const float given = pool;
        armor->heal(given);
        pool -= std::min(given, missing);
    }
}

// Puts pools and timers back to their starting values from the template. The team and the vehicle
// type ids remain as the constructor set them.
void SupplyDepot::reset()
{
    const SupplyDepotTemplate& t = *m_depotTemplate;
    for (std::size_t i = 0; i < t.ammoTypes.size(); ++i) {
        m_ammoPools[i] = t.ammoTypes[i].size;
        m_ammoTimers[i] = 0.0f;
    }
    m_healthPool = wholeHealth(t.health.size);
    for (std::size_t i = 0; i < t.vehicleTypes.size(); ++i)
        m_vehiclePools[i] = t.vehicleTypes[i].size;
    m_heals = t.health.rate != 0.0f;
    m_repairs = !t.vehicleTypes.empty();
    m_lastWorkTime = randomPhase();
}

bool SupplyDepot::getWorkOnSoldiers() const
{
    return m_depotTemplate->workOnSoldiers;
}

bool SupplyDepot::getWorkOnVehicles() const
{
    return m_depotTemplate->workOnVehicles;
}

bool SupplyDepot::isHealing() const
{
    return m_depotTemplate->health.rate > 0.0f;
}

bool SupplyDepot::isRepairing() const
{
    return !m_depotTemplate->vehicleTypes.empty();
}

// Like isHealing and isRepairing, this tells what the depot's kind offers. It stays true when the
// pools are dry or nothing is due in the current cycle.
bool SupplyDepot::isReloading() const
{
    return !m_depotTemplate->ammoTypes.empty();
}

bool SupplyDepot::hasVehicleType(u32 id) const
{
    return std::find(m_vehicleTypeIds.begin(), m_vehicleTypeIds.end(), id) != m_vehicleTypeIds.end();
}

} // namespace kelv::vh::gameobjects
