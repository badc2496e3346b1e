// The root position's half-second upkeep: abandonment, the combat area and
// the submarine.
#include <algorithm>
#include <vector>

#include "gameobjects/IVehicleHost.h"
#include "gameobjects/IVehicleSpawnerTemplate.h"
#include "gameobjects/PlayerControlObject.h"
#include "gameobjects/VehicleSearches.h"
#include "world/IArmorHost.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayer.h"
#include "world/ITerrain.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh::gameobjects {

namespace {

// Without an armour host the damage is dropped, so callers need no check of their own.
void giveDamage(sarn::world::IObject* object, float damage, const sarn::Pos3& at)
{
    if (rules::armorHost != nullptr)
        rules::armorHost->giveDamage(object, damage, -1, -1, -1, at, -1, false, true);
}

// The settings of an object spawner, or null for a missing spawner or an object of another class.
// Callers must handle the null.
const IVehicleSpawnerTemplate* spawnerSettings(sarn::world::IObject* spawner)
{
    if (spawner == nullptr || templateClassOf(spawner) != CID_ObjectSpawnerTemplate)
        return nullptr;
    // The const is removed only because queryInterface is not a const method; the result is const
    // again.
    auto* t = const_cast<sarn::world::IObjectTemplate*>(spawner->m_template);
    return static_cast<const IVehicleSpawnerTemplate*>(t->queryInterface(IID_IVehicleSpawnerTemplate));
}

// A living player on foot within the vehicle's bounding radius.
bool soldierNearby(sarn::world::IObject* vehicle)
{
    if (sarn::world::playerManager == nullptr)
        return false;
    const float radius = vehicle->getBoundingRadius();
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers()) {
        // On foot, a player's vehicle is the soldier itself, so the template class tells walkers
        // from players who sit in something.
        IVHPlayer* vh = getVHPlayerFace(player);
        sarn::world::IObject* on = player->getVehicle();
        if (vh == nullptr || !vh->getIsAlive() || templateClassOf(on) != sarn::world::CID_VHSoldierTemplate)
            continue;
        // Comparing squares saves a root. A soldier exactly at the radius does not count.
        if (distanceSqr(on->getAbsolutePosition(), vehicle->getAbsolutePosition()) < radius * radius)
            return true;
    }
    return false;
}

} // namespace

// Walks the tree with its own stack instead of recursion: an object is handled first, then what is
// below it, then its next sibling.
void damageAllAttachedSoldiers(sarn::world::IObject* object, float damage)
{
    if (rules::armorHost == nullptr || object == nullptr)
        return;
    // Kept between calls so that its memory is reused; only one walk may run at a time.
    static std::vector<sarn::world::IObject*> stack;
    stack.clear();
    for (sarn::world::IObject* o = object; o != nullptr; o = o->m_nextSibling)
        stack.push_back(o);
    // The last entry is taken first. Siblings A, B, C become C, B, A, so that A is handled first.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        sarn::world::IObject* o = stack.back();
        stack.pop_back();
        if (templateClassOf(o) == sarn::world::CID_VHSoldierTemplate)
            giveDamage(o, damage, o->getAbsolutePosition());
        std::vector<sarn::world::IObject*> children;
        for (sarn::world::IObject* c = o->getChild(); c != nullptr; c = c->m_nextSibling)
            children.push_back(c);
        // Pushed in reverse for the same reason, and on top of the waiting siblings, so the
        // children come before them.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

// A vehicle without a physics node reports 0, the same as one that is not under water.
float PlayerControlObject::getSubmarineCurrentDepth() const
{
    return m_physicsNode != nullptr ? m_physicsNode->getUnderWater() : 0.0f;
}

// Either pointer may be null when the caller wants only one of the values.
void PlayerControlObject::getSubmarinePeriscopeDepth(float* min, float* max) const
{
    const SubmarineData& s = m_pcoTemplate->getSubmarineData();
    if (min != nullptr)
        *min = s.periscopeMinDepth;
    if (max != nullptr)
        *max = s.periscopeMaxDepth;
}

// Frame times add up until the interval is reached, and the whole sum is passed on. With frames of
// 0.2 seconds the third one starts an upkeep with 0.6; the count then restarts at 0, so no time is
// counted twice.
void PlayerControlObject::handleFrameUpdate(float dt)
{
    // Positions below the root leave here, so a vehicle has one upkeep however many seats it has.
    if (m_parent != nullptr)
        return;
    m_upkeepTime += dt;
    if (m_upkeepTime < c_upkeepInterval)
        return;
    upkeep(m_upkeepTime);
    m_upkeepTime = 0.0f;
}

void PlayerControlObject::upkeep(float elapsed)
{
    // A time to live of -1 means that none was set, and such a vehicle skips both rules. The area
    // rule depends on the first result: an occupied vehicle takes no damage from it.
    if (rules::armorHost != nullptr && m_timeToLive != -1.0f && abandonmentUpkeep(elapsed))
        outsideAreaUpkeep(elapsed);
    // submarineUpkeep uses the physics node without a test, so the check has to stay here.
    if (m_pcoTemplate->getSubmarineData().maxDepth > 0.0f && m_physicsNode != nullptr)
        submarineUpkeep(elapsed);
}

// Being near its spawner, a soldier close by or an occupied position restarts the clock. Otherwise
// the clock runs down first and damage follows. With 10 seconds to live and upkeeps of 0.5, the
// twentieth brings it to 0 and the twenty-first deals the first damage.
bool PlayerControlObject::abandonmentUpkeep(float elapsed)
{
    sarn::world::IObject* spawner =
        sarn::world::objectManager ? sarn::world::objectManager->getObjectSpawner(m_objectSpawnerId) : nullptr;
    // Stays null without a known spawner; the vehicle then has no home, and the damage rate below
    // falls back to 1 per second.
    const IVehicleSpawnerTemplate* settings = spawnerSettings(spawner);
    const bool atHome =
        settings != nullptr && distance(getAbsolutePosition(), spawner->getAbsolutePosition()) <= settings->getDistance();
    bool occupied = false;
    // Looks through the numbered positions of the vehicle, so a lone passenger keeps it from
    // counting as abandoned.
    for (const auto& [id, position] : m_pcos)
        occupied = occupied || (position != nullptr && position->isOccupied());
    if (atHome || soldierNearby(this) || occupied) {
        m_timeToLive = m_timeToLiveStart;
        return false;
    }
    // The exact comparison works because the other branch sets a negative rest to exactly 0.
    if (m_timeToLive == 0.0f) {
        giveDamage(this, elapsed * (settings ? settings->getDamageWhenLost() : 1.0f), sarn::Pos3(0.0f, 0.0f, 0.0f));
    } else {
        m_timeToLive -= elapsed;
        if (m_timeToLive < 0.0f)
            m_timeToLive = 0.0f;
    }
    return true;
}

// Tests the vehicle's x and z against a rectangle that includes its edges: from 100 with a width
// of 200, both 100 and 300 are inside. Without a combat area the terrain's size is used, and
// without terrain there is no damage.
void PlayerControlObject::outsideAreaUpkeep(float elapsed)
{
    IVehicleHost* host = vehicleHost();
    float x = 0.0f, z = 0.0f, width = 0.0f, depth = 0.0f;
    if (host == nullptr || !host->getCombatArea(x, z, width, depth)) {
        if (sarn::collision::terrainBase == nullptr)
            return;
        width = sarn::collision::terrainBase->getSizeX();
        depth = sarn::collision::terrainBase->getSizeZ();
    }
    const sarn::Pos3& at = getAbsolutePosition();
    const bool inside = at.x >= x && at.x <= x + width && at.z >= z && at.z <= z + depth;
    const int material = sarn::collision::terrainBase ? sarn::collision::terrainBase->getMaterial(at.x, at.z) : -1;
    const bool harmfulGround =
        host != nullptr && sarn::collision::terrainBase != nullptr &&
        (material & 0xff) == (host->getHarmfulMaterial() & 0xff);
    if (inside && !harmfulGround)
        return;
    // Also reached inside the area when the ground is harmful; the same rate applies to both.
    giveDamage(this, elapsed * m_pcoTemplate->m_damageForBeingOutSideWorld, sarn::Pos3(0.0f, 0.0f, 0.0f));
}

void PlayerControlObject::submarineUpkeep(float elapsed)
{
    const SubmarineData& s = m_pcoTemplate->getSubmarineData();
    const float depth = m_physicsNode->getUnderWater();
    // Comes before the oxygen rule because that returns early; the depth damage has to count in
    // either case.
    if (depth > s.maxDepth)
        giveDamage(this, elapsed * s.maxDepthDamageRate, getAbsolutePosition());
    // At or above this depth the oxygen refills. A rate of 0.1 over 0.5 seconds adds 0.05, and the
    // level stops at 1.
    if (depth <= s.periscopeMaxDepth) {
        m_oxygen = std::min(1.0f, m_oxygen + elapsed * s.oxygenFillrate);
        return;
    }
    m_oxygen -= elapsed * s.oxygenUsagerate;
    // Soldiers are hurt only when the use would go below 0. With 0.03 left and 0.05 used, the
    // level is set to 0 and they take damage for the whole elapsed time. Reaching exactly 0 does
    // not hurt them yet.
    if (m_oxygen < 0.0f) {
        m_oxygen = 0.0f;
        damageAllAttachedSoldiers(this, elapsed * s.oxygenDamageRate);
    }
}

// The game is asked for its server interface first, and the cast then checks whether that object
// is also a vehicle host. The result is null without a game or when either step fails, and callers
// must test for it.
IVehicleHost* vehicleHost()
{
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    return dynamic_cast<IVehicleHost*>(face);
}

} // namespace kelv::vh::gameobjects
