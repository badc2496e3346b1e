// What happens to the soldier when it is hurt or healed, and its answer to
// every contact the physics reports: the kill material, obstacles, ladders,
// the ground it stands on and the landing after an explosion threw it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/WorldPref.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/IFireArms.h"
#include "gameobjects/IHeldFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/IObstacleTemplate.h"
#include "gameobjects/IProjectile.h"
#include "gameobjects/ISoldierEventLog.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "geometry/ISkeletonCollisionMesh.h"
#include "physics/ResponsePhysics.h"
#include "world/IArmor.h"
#include "world/IArmorHost.h"
#include "world/IObjectManager.h"
#include "world/ObjectPredicator.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObjectTemplate.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using T = VHSoldierTemplate;
using world::TemplateMessage;

namespace {

// The collision material that kills whatever touches it.
constexpr int c_killMaterial = 99;
// The collision material that never counts as ground.
constexpr int c_noGroundMaterial = 1;
// Materials 192 to 195, both ends included, mark a ladder surface. handleCollision stores the
// number it met in m_ladderMaterial, so the four stay distinguishable after the contact.
constexpr int c_firstLadderMaterial = 192;
constexpr int c_lastLadderMaterial = 195;
constexpr float c_unitEpsilon = 1.1920929e-07f;
// Seconds of world time between two friendly-hit notices.
constexpr float c_hitSoundInterval = 3.0f;

// Callers test the result for null before they use it, since an object need not carry armor.
rules::IArmor* armorOf(world::IObject* o)
{
    return static_cast<rules::IArmor*>(o->queryComponent(rules::IID_IArmor, rules::IID_IArmor));
}

// Null-tolerant on purpose: a contact with no object behind it, or an object without a template,
// counts as belonging to no class, so handleCollision can ask before it has tested the pointer.
bool isOfClass(const world::IObject* o, u32 classId)
{
    return o != nullptr && o->m_template != nullptr && o->m_template->queryImplementation(classId) != nullptr;
}

// A hit direction made unit length; a near-zero one becomes zero.
Vec3 unitHitDirection(Vec3 d)
{
    const float sq = dot(d, d);
    // Works on the squared length, so an already unit vector is returned unchanged without a
    // square root.
    if (std::fabs(sq - 1.0f) <= c_unitEpsilon)
        return d;
    // Stops the division below from blowing up a tiny vector. A zero direction gives a dot product
    // of 0 in handleDamage, which then counts as a hit from the front.
    if (sq < c_unitEpsilon)
        return Vec3(0.0f, 0.0f, 0.0f);
    return d * (1.0f / std::sqrt(sq));
}

// The object when it moves and replicates, and moves fast enough to carry a
// soldier standing on it.
bool carriesSoldier(world::IObject* o)
{
    return o != nullptr && o->getNetworkable() != nullptr && o->m_physicsNode != nullptr &&
           o->m_physicsNode->getIsMobile();
}

// Folds "no log" and "log not open" into one null, so callers need a single test before they write
// an event.
ISoldierEventLog* openEventLog()
{
    return soldierEventLog != nullptr && soldierEventLog->isOpen() ? soldierEventLog : nullptr;
}

world::IPlayer* occupantOf(world::IObject* o)
{
    auto* pco = static_cast<world::IPlayerControlObject*>(o->queryInterface(world::IID_IPlayerControlObject));
    return pco != nullptr ? pco->getOccupingPlayer() : nullptr;
}

// Its hit points over its maximum; 0 for a maximum of 0.
float healthOf(const rules::IArmor& armor)
{
    // The zero test guards the division. With 45 hit points of 60 the result is 0.75.
    const u32 most = armor.getMaxHitPoints();
    return most == 0 ? 0.0f : armor.getHitPoints() / static_cast<float>(most);
}

// A destroyed armor is refused although its hit points are below the maximum, so neither pack can
// bring back something already destroyed.
bool needsHealing(const rules::IArmor* armor)
{
    return armor != nullptr && !armor->isDestroyed() && armor->getHitPoints() < static_cast<float>(armor->getMaxHitPoints());
}

// The world's root objects within the radius.
world::ObjectList rootsNear(const Pos3& centre, float radius)
{
    world::ObjectList near;
    world::ObjectFlagPredicator roots(world::OFRoot);
    world::objectManager->getObjectsFromGrid(centre, radius, near, &roots);
    return near;
}

// A pack use keeps its session open until the clock passes it. The use that
// opens one begins its event with the status and hands the log back for the
// rest of its parameters; null when no event begins.
ISoldierEventLog* beginPackEvent(float& openedAt, float clock, const char* event, const char* status,
                                 world::IPlayer* player, int rounds)
{
    ISoldierEventLog* log = openEventLog();
    if (log == nullptr)
        return nullptr;
    // A negative openedAt means that no session is open. Uses at clock 10.0 and again at 10.1,
    // with no close between them, yield one begin event: the first finds -1 and begins it, the
    // second only moves openedAt to 10.1.
    const bool opens = openedAt < 0.0f;
    openedAt = clock;
    if (!opens)
        return nullptr;
    // The event is left open here. Whoever receives the non-null log must add its own parameters
    // and then call endEvent, as logMedPack and logRepair do.
    log->beginEvent(event, player);
    log->addEventParam(status, rounds);
    return log;
}

} // namespace

// Reads the front magazine of the selected item. No selection, an item that is no firearm and an
// empty magazine list all give 0, so the log cannot tell them apart from a spent pack.
int VHSoldier::selectedItemRounds()
{
    IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
    auto* arms = item != nullptr ? static_cast<IFireArms*>(item->queryInterface(IID_IFireArms)) : nullptr;
    if (arms == nullptr || arms->mags() == nullptr)
        return 0;
    const std::vector<int>& magazines = arms->mags()->getMagazines();
    return magazines.empty() ? 0 : magazines.front();
}

// Tries others before the user: the first hurt soldier of the same template in the list is healed,
// not the nearest, and the user only when there is none. False means nobody was healed, and
// handleMessage then keeps the trigger from the pack.
bool VHSoldier::useMedPack()
{
    if (m_occupyingPlayer == nullptr || world::objectManager == nullptr)
        return false;
    const T& t = *m_soldierTemplate;
    const Pos3 here = getAbsolutePosition();
    for (IObject* o : rootsNear(here, t.m_healDistance)) {
        // Matching the template id first limits the cast to soldiers of exactly this template; a
        // soldier built from another one is passed over.
        auto* other = o != this && o->m_template != nullptr && o->m_template->getId() == t.getId()
                          ? dynamic_cast<VHSoldier*>(o)
                          : nullptr;
        if (other == nullptr)
            continue;
        const Vec3 d = o->getAbsolutePosition() - here;
        rules::IArmor* armor = armorOf(o);
        // Distances are compared squared to save the root: with a heal distance of 3, a soldier at
        // squared distance 8 qualifies and one at 9 does not.
        if (dot(d, d) >= t.m_healDistance * t.m_healDistance || !needsHealing(armor))
            continue;
        // Healing is damage with a negative sign. The other soldier's handleDamage ignores it when
        // that soldier is dead, and returns before any flinch, shake or ladder release because the
        // amount is not positive.
        other->handleDamage(-t.m_healFactor);
        // Read after the heal, so the progress shows the new health of the one healed, not that of
        // the user.
        m_healProgress = healthOf(*armor);
        logMedPack(occupantOf(o));
        return true;
    }
    rules::IArmor* own = armorOf(this);
    if (!needsHealing(own))
        return false;
    handleDamage(-t.m_selfHealFactor);
    m_healProgress = healthOf(*own);
    logMedPack(m_occupyingPlayer);
    return true;
}

void VHSoldier::logMedPack(IPlayer* healed)
{
    if (ISoldierEventLog* log = beginPackEvent(m_lastMedPackLogTime, m_soldierClock, "beginMedPack", "medpack_status",
                                               m_occupyingPlayer, selectedItemRounds())) {
        if (healed != nullptr)
            log->addEventParam("healed_player", healed->getId());
        else
            log->addEventParam("healed_player", std::string("(unknown)"));
        log->endEvent();
    }
}

// The pose picks the job: crouching, the pack only disarms explosives; in another pose it only
// repairs. Soldiers are skipped in both cases. As with the medic pack, false tells handleMessage
// not to pass the trigger on.
bool VHSoldier::useRepairPack()
{
    if (m_occupyingPlayer == nullptr || world::objectManager == nullptr)
        return false;
    const T& t = *m_soldierTemplate;
    const Pos3 here = getAbsolutePosition();
    // One search serves both jobs, so it takes the larger of the two distances; each branch then
    // applies its own reach.
    const world::ObjectList near = rootsNear(here, std::max(t.m_disarmMinesDistance, t.m_repairDistance));
    const bool crouching = getPose() == 1;
    IObject* pick = nullptr;
    float pickDistance = 0.0f;
    float pickRadius = 0.0f;
    for (IObject* o : near) {
        if (o == this || o->m_template == nullptr || isOfClass(o, world::CID_VHSoldierTemplate))
            continue;
        const Vec3 d = o->getAbsolutePosition() - here;
        const float distance = dot(d, d);
        const float radius = o->getBoundingRadius();
        if (crouching) {
            const u32 id = o->m_template->getId();
            if (id != t.itemTemplateId(T::ExpPackProjectile) && id != t.itemTemplateId(T::LandmineProjectile))
                continue;
            // The object's own radius is added, so the reach is measured to its edge rather than
            // its centre. Radius 2 and distance 3 give a reach of 5, compared as 25 against the
            // squared distance.
            const float reach = radius + t.m_disarmMinesDistance;
            auto* projectile = static_cast<IProjectile*>(o->queryInterface(IID_IProjectile));
            if (distance > reach * reach || projectile == nullptr)
                continue;
            // The first explosive in reach ends the search. No nearest one is looked for, and
            // neither m_repairProgress nor the repair log is touched.
            projectile->resetProjectile();
            return true;
        }
        rules::IArmor* armor = armorOf(o);
        auto* pco = static_cast<IPlayerControlObject*>(o->queryInterface(world::IID_IPlayerControlObject));
        const float reach = radius + t.m_repairDistance;
        // A candidate must be damaged but not destroyed, be controllable by a player, and belong
        // to team 0 or to the soldier's own team.
        if (!needsHealing(armor) || pco == nullptr || (pco->getTeam() != 0 && pco->getTeam() != m_team) ||
            distance > reach * reach)
            continue;
        auto* vehicle = static_cast<world::IPlayerControlObjectTemplate*>(
            const_cast<world::IObjectTemplate*>(o->m_template)->queryInterface(world::IID_IPlayerControlObjectTemplate));
        // A sea vehicle at or below its critical damage is beyond repair here, while other
        // categories can still be brought back from that state.
        if (vehicle != nullptr && vehicle->getVehicleCategory() == world::VCSea &&
            armor->getHitPoints() <= armor->getCriticalDamage())
            continue;
        // A later candidate replaces the pick only when it is both nearer and no larger. With a
        // pick of radius 2 at squared distance 9, an object of radius 5 at squared distance 4 does
        // not take over.
        if (pick == nullptr || (distance < pickDistance && radius <= pickRadius)) {
            pick = o;
            pickDistance = distance;
            pickRadius = radius;
        }
    }
    if (pick == nullptr)
        return false;
    rules::IArmor* armor = armorOf(pick);
    armor->heal(t.m_repairFactor);
    // Progress runs from critical damage to full, not from zero. With a maximum of 100, a critical
    // value of 20 and 60 hit points it is 40 / 80 = 0.5. The span test avoids dividing by zero
    // when both limits coincide.
    const float span = static_cast<float>(armor->getMaxHitPoints()) - armor->getCriticalDamage();
    m_repairProgress = span > 0.0f ? (armor->getHitPoints() - armor->getCriticalDamage()) / span : 0.0f;
    logRepair(pick);
    return true;
}

void VHSoldier::logRepair(IObject* repaired)
{
    if (ISoldierEventLog* log = beginPackEvent(m_lastRepairLogTime, m_soldierClock, "beginRepair", "repair_status",
                                               m_occupyingPlayer, selectedItemRounds())) {
        // The template is known to be set, because useRepairPack skips objects without one before
        // it picks.
        log->addEventParam("vehicle_type", repaired->m_template->getName());
        if (IPlayer* driver = occupantOf(repaired))
            log->addEventParam("vehicle_player", driver->getId());
        log->endEvent();
    }
}

// Ends each pack session whose last use lies before the current clock, so a use in the same tick
// keeps it open. While the log is closed nothing changes, and a pending session waits until the
// log is open again.
void VHSoldier::closePackEvents()
{
    ISoldierEventLog* log = openEventLog();
    if (log == nullptr)
        return;
    const struct {
        // A reference, so the reset to -1 at the end of the loop writes into the soldier's own
        // member and the next use opens a new session.
        float& openedAt;
        const char* event;
        const char* status;
    } sessions[] = {{m_lastMedPackLogTime, "endMedPack", "medpack_status"},
                    {m_lastRepairLogTime, "endRepair", "repair_status"}};
    for (const auto& session : sessions) {
        if (session.openedAt < 0.0f || m_soldierClock <= session.openedAt)
            continue;
        log->beginEvent(session.event, m_occupyingPlayer);
        IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
        if (item != nullptr && item->queryInterface(world::IID_IItemObject) != nullptr)
            log->addEventParam(session.status, selectedItemRounds());
        log->endEvent();
        session.openedAt = -1.0f;
    }
}

// Takes both damage and healing; a positive amount also starts the visible reaction. It settles on
// one lower and one upper body state, with -1 meaning that the layer is left alone, and applies
// them at the end. Branches that set a state themselves return early.
void VHSoldier::handleDamage(float amount)
{
    // A broken value from the rules heals nobody and kills nobody.
    if (m_isDead || !std::isfinite(amount))
        return;
    // The base call must come first: the isDestroyed test further down decides between flinching
    // and dying, and has to see the armor after this hit.
    Bundle::handleDamage(amount);
    rules::IArmor* armor = armorOf(this);
    if (armor == nullptr || amount <= 0.0f)
        return;

    bool fromBehind = false;
    int bone = -1;
    if (m_skeletonCollisionMesh != nullptr) {
        const Vec3 direction = m_skeletonCollisionMesh->getLatestCollision(bone);
        // Row 2 of the transformation is taken as the facing. A hit travelling the same way the
        // soldier looks came from behind: direction (0,0,1) with facing (0,0,1) gives 1, which is
        // above 0. Without a bone the hit counts as frontal.
        if (bone >= 0)
            fromBehind = dot(unitHitDirection(direction), getAbsoluteTransformation().getRow(2)) > 0.0f;
        else
            bone = -1;
    }
    if (m_ladder != nullptr)
        stopClimbing();

    const T& t = *m_soldierTemplate;
    int lower = -1;
    int upper = -1;
    const int pose = getPose();
    if (!armor->isDestroyed()) {
        triggerCameraShake(CstHitShake, 0.0f, 0.0f);
        // A soldier still being thrown keeps the throw animation, because landAfterThrow
        // recognises the throw by that very state.
        if (playsExplosionThrow())
            return;
        if (pose == 1)
            upper = t.state(fromBehind ? T::UbHitBackCrouch : T::UbHitChestCrouch);
        else if (pose == 2)
            upper = t.state(T::UbHitLie);
        else
            upper = t.state(fromBehind ? T::UbHitBackStand : T::UbHitChestStand);
    } else {
        triggerCameraShake(CstDieShake, 0.0f, 0.0f);
        if (IItem* item = selectedItem())
            item->disable();
        // From here on, further damage, healing and most messages are refused, so the death
        // reaction runs once.
        m_isDead = 1;
        unregisterPortals();
        // In a seat only the upper layer dies; the lower one keeps the state the seat gave it.
        if (m_parent != nullptr) {
            setAnimationState(1, soldier_names::c_dieInVehicleState, true);
            return;
        }
        // The order of these tests is a priority: parachute and water win over pose, and pose wins
        // over the head hit. A crouching soldier hit in the head therefore dies the crouching way.
        if (m_stateBits & SBParachute) {
            lower = t.state(T::LbParachuteDie);
            upper = t.state(T::UbParachuteDie);
        } else if (getStateFlags() & T::IsSwimming) {
            lower = t.state(T::LbDieSwim);
            upper = t.state(T::UbDieSwim);
        } else if (getAnimationState(0) == t.state(T::LbParachuteFall) && t.state(T::LbParachuteFall) >= 0) {
            setIsParachuting(false);
            setAnimationStates(soldier_names::c_dieHitGround);
            return;
        } else if (pose == 1) {
            lower = t.state(fromBehind ? T::LbDieBackCrouch : T::LbDieChestCrouch);
            upper = t.state(fromBehind ? T::UbDieBackCrouch : T::UbDieChestCrouch);
        } else if (pose == 2) {
            lower = t.state(T::LbDieLie);
            upper = t.state(T::UbDieLie);
        } else if (bone >= 0 && bone == t.m_headBone) {
            lower = t.state(T::LbDieHead);
            upper = t.state(T::UbDieHead);
        } else if ((std::rand() & 3) != 0) {
            lower = t.state(fromBehind ? T::LbDieBackStand : T::LbDieChestStand);
            upper = t.state(fromBehind ? T::UbDieBackStand : T::UbDieChestStand);
        } else {
            lower = t.state(T::LbDieSlow);
            upper = t.state(T::UbDieSlow);
        }
    }
    if (lower >= 0)
        setAnimationState(0, lower);
    if (upper >= 0) {
        IHeldFireArms* arms = getHeldFireArms();
        // In first person a held weapon that is still busy with its own animation keeps the upper
        // layer; only the lower state is then applied.
        if (!(m_isFirstPerson && arms != nullptr && !arms->isAnimationReadyToUse()))
            setAnimationState(1, upper);
    }
}

bool VHSoldier::playsExplosionThrow() const
{
    const int state = getAnimationState(0);
    const T& t = *m_soldierTemplate;
    // The test for a non-negative state matters because a state name that was not found is also
    // negative, and would otherwise match a layer that plays nothing.
    return state >= 0 && (state == t.state(T::LbExplosionForward) || state == t.state(T::LbExplosionBackward));
}

IItem* VHSoldier::selectedItem()
{
    IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
    return item != nullptr ? static_cast<IItem*>(item->queryInterface(IID_IItem)) : nullptr;
}

// Sorts a contact by early returns, from the kill material down to ordinary ground. The steps
// after the base call update the ground normal, the ground bit, what the soldier stands on and the
// landing, so a contact that returns earlier affects none of them.
bool VHSoldier::handleCollision(IObject* other, const Vec3& speed, const Vec3& normal, const Vec3& relativePosition,
                                int firstIndex, int material)
{
    if (material == c_killMaterial) {
        if (rules::armorHost != nullptr)
            rules::armorHost->giveDamage(static_cast<IObject*>(this), 1e10f, -1, -1, -1, Pos3(0.0f, 0.0f, 0.0f), -1,
                                         false, true);
        return true;
    }
    if (isOfClass(other, CID_ObstacleTemplate)) {
        m_slowDownPending = 1;
        other->handleMessage(TemplateMessage(0), nullptr);
        rules::IArmor* armor = armorOf(this);
        // The armor's contact list makes one obstacle hurt once: while the obstacle is listed,
        // further contacts still slow the soldier and send message 0, but give no damage.
        if (rules::armorHost != nullptr && armor != nullptr && !armor->isInColList(other)) {
            armor->addColObject(other);
            auto* obstacle = static_cast<const IObstacleTemplate*>(
                const_cast<world::IObjectTemplate*>(other->m_template)->queryInterface(IID_IObstacleTemplate));
            const float damage = obstacle != nullptr ? obstacle->getDamage() : 0.0f;
            rules::armorHost->giveDamage(static_cast<IObject*>(this), damage, -1, -1, -1, getAbsolutePosition(), -1,
                                         false, true);
        }
        return false;
    }
    // The vehicle just left is ignored before the base sees the contact, so it can serve neither
    // as ground nor as a ladder while m_exitedVehicle names it.
    if (other != nullptr && other == m_exitedVehicle)
        return true;
    // Material and collision group must both say ladder. A ladder already held is kept, so
    // touching a second one does not switch to it.
    if (m_ladder == nullptr && other != nullptr && material >= c_firstLadderMaterial &&
        material <= c_lastLadderMaterial && other->m_responsePhysics != nullptr &&
        (other->m_responsePhysics->getCollisionGroups() & c_ladderCollisionGroup) != 0) {
        m_ladder = other;
        m_ladderMaterial = material;
        m_ladderContact = 1;
    }
    const bool parachuting = (m_stateBits & SBParachute) != 0;
    // Under an open parachute the base is told the contact speed is zero, so it sees no impact
    // speed from the descent.
    const bool result = Bundle::handleCollision(other, parachuting ? Vec3(0.0f, 0.0f, 0.0f) : speed, normal,
                                                relativePosition, firstIndex, material);
    if (isOfClass(other, world::CID_ProjectileTemplate))
        return false;

    // Several contacts can arrive in one tick; the most upright normal wins whatever their order.
    // A wall with y 0 followed by a floor with y 1 leaves the floor. The first contact of a new
    // clock value replaces the old normal even if it is steeper.
    if (m_groundNormalClock != m_soldierClock || normal.y > m_groundNormal.y) {
        m_groundNormalClock = m_soldierClock;
        m_groundNormal = normal;
        m_groundIsTerrain = other == nullptr ? 1 : 0;
        // The response's friction holds the soldier along this normal.
        if (auto* response = dynamic_cast<physics::ResponsePhysics*>(m_responsePhysics))
            response->setGroundNormal(normal);
    }
    // The best normal of this tick is used, not this contact's own, so the later touch of a wall
    // does not undo the floor found before it.
    const float y = m_groundNormal.y;
    if (y > 0.1f && material != c_noGroundMaterial)
        m_stateBits |= SBOnGround;

    // While the ladder exit time runs, the pointer names the soldier itself as a marker, so no
    // carrier is looked up.
    if (m_ladderExitTime > 0.0f) {
        m_standingOn = this;
    } else {
        m_standingOn = nullptr;
        if (y > 0.1f && other != nullptr) {
            IObject* candidate = carriesSoldier(other) ? other : nullptr;
            // A part of a vehicle may not be mobile on its own, so the root object is tried when
            // the touched one does not qualify.
            if (candidate == nullptr) {
                auto* root = static_cast<IObject*>(world::getRootParent(other));
                candidate = carriesSoldier(root) ? root : nullptr;
            }
            if (candidate != nullptr) {
                const Vec3& v = candidate->m_physicsNode->getPositionalSpeed();
                // The squared speed is compared, so a carrier slower than about 0.32 counts as
                // standing still and is dropped.
                if (dot(v, v) < 0.1f)
                    candidate = nullptr;
            }
            m_standingOn = candidate;
        }
        // When the contact gave no carrier, a climbing soldier is carried by the root of the
        // ladder, for example a ladder on a moving body. No minimum speed applies here.
        if (m_standingOn == nullptr && m_ladder != nullptr && (getStateFlags() & T::IsClimbing)) {
            auto* root = static_cast<IObject*>(world::getRootParent(m_ladder));
            if (carriesSoldier(root))
                m_standingOn = root;
        }
    }
    landAfterThrow(normal);
    return result;
}

// Ends the throw animation, judged by the normal of the current contact. The living always leave
// it: human-controlled and unoccupied soldiers land standing, AI players in a state that fits the
// direction. The dead change only on floor-like or wall-like contacts; between those limits the
// throw goes on.
void VHSoldier::landAfterThrow(const Vec3& normal)
{
    if (!playsExplosionThrow())
        return;
    const T& t = *m_soldierTemplate;
    const bool forward = getAnimationState(0) == t.state(T::LbExplosionForward);
    using namespace soldier_names;
    if (!m_isDead) {
        if (m_occupyingPlayer == nullptr || !m_occupyingPlayer->getIsAIPlayer())
            setAnimationStates(c_landStanding);
        else if (forward)
            setAnimationStates(c_explosionLandFrontSurvive);
        else
            setAnimationStates(c_explosionLandBackSurvive);
    } else if (normal.y > 0.3f) {
        if (forward)
            setAnimationStates(c_explosionLandFront);
        else
            setAnimationStates(c_explosionLandBack);
    } else if (std::fabs(normal.y) < 0.1f) {
        // At a wall the body bounces only if it struck with the side it was thrown towards. A
        // positive product means it faces away from the wall, which fits a backward throw;
        // otherwise it faces the wall, which fits a forward one.
        const float d = dot(getAbsoluteTransformation().getRow(2), normal);
        if (d > 0.0f && !forward)
            setAnimationStates(c_explosionBounceBack);
        else if (d <= 0.0f && forward)
            setAnimationStates(c_explosionBounceFront);
    }
}

// Reacts only if the soldier's player has a standing whose team equals the given one. The stored
// time moves only after more than three seconds: after a hit at 10, one at 12 is ignored and does
// not extend the wait.
void VHSoldier::projectileHit(int team)
{
    auto* standing = m_occupyingPlayer != nullptr ? static_cast<world::IPlayerStanding*>(
                                                        m_occupyingPlayer->queryInterface(world::IID_IPlayerStanding))
                                                  : nullptr;
    if (getVHPlayerFace(m_occupyingPlayer) == nullptr || standing == nullptr || standing->getTeam() != team)
        return;
    const float now = static_cast<float>(WorldPref::mWorldTime);
    // The sound of the notice has no object on the server.
    if (now - m_lastHitSoundTime > c_hitSoundInterval)
        m_lastHitSoundTime = now;
}

// The lowest damping among the worn parts counts, and values are not multiplied: 0.8 and 0.5 give
// 0.5. Without any part that has a template the result is 1.
float VHSoldier::getDamageDampingFromActiveKitParts() const
{
    bool any = false;
    float damping = 1.0f;
    for (const IActiveKitPart* part : m_activeKitParts)
        if (const ActiveKitPartTemplate* kt = part->getActiveKitPartTemplate()) {
            // The first value is taken as it is instead of being compared with the initial 1, so a
            // single part with a damping above 1 keeps its effect.
            damping = any ? std::min(damping, kt->getDamping()) : kt->getDamping();
            any = true;
        }
    return damping;
}

} // namespace kelv::vh::gameobjects
