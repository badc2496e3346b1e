/*
 * Works out what a blast does to the objects within its radius: pushes take effect at once, while
 * damage is queued and dealt later through the damage rules. handleExplosion gathers the objects
 * and the occupants of their seats, and handleExplosionOnObject weighs distance, material,
 * friendly fire and, for soldiers, how much of the body the blast can see. dealQueuedDamage
 * switches between two queues, so damage queued by a chain of explosions waits for its next call.
 */
#include "game/ExplosionRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>

#include "base/Debug.h"
#include "world/ITerrain.h"
#include "game/DamageRules.h"
#include "game/DamageSupport.h"
#include "world/IGeometry.h"
#include "world/IPhysicsNode.h"
#include "rules/IMaterialManager.h"
#include "world/IObjectManager.h"

namespace kelv::vh {

namespace {

using sarn::Pos3;
using sarn::Vec3;
using sarn::world::IObject;

constexpr sarn::u32 c_damageableFlag = sarn::world::OFRoot;
constexpr sarn::u32 c_blockingFlag = sarn::world::OFCollision;
// Closer than this the offset from the blast is too short to give a usable direction.
constexpr float c_atCentre = 0.001f;
constexpr float c_underWaterPush = 0.1f;

// Lets the soldier's visibility rays through the exploding object and
// through soldiers.
class ExplosionPredicator : public sarn::world::ObjectPredicator {
public:
    ExplosionPredicator(IObject* ignoredRoot, sarn::u32 mask) : m_ignoredRoot(ignoredRoot), m_mask(mask) {}
    bool predicate(IObject* object) override
    {
        if (sarn::world::getRootParent(object) == m_ignoredRoot || damage::isSoldier(object))
            return false;
        // An object blocks a ray only when it carries every bit of the mask.
        return (object->m_flags & m_mask) == m_mask;
    }
    sarn::u32 getFlags() override { return m_mask; }
    bool performCulling(IObject*) override { return true; }

private:
    IObject* m_ignoredRoot;
    sarn::u32 m_mask;
};

// The first count points are tested, and the number seen divided by the divisor gives the visible
// share. A divisor larger than the count caps that share below 1.
struct Pose {
    std::array<Vec3, 9> points;
    std::size_t count;
    float divisor;
};

// Sample points in world axes around the soldier's position. A standing
// soldier shows at most half of itself to a blast.
const std::array<Pose, 3> c_poses{{
    {{Vec3(0.0f, -0.1f, 0.0f), Vec3(0.0f, -0.3f, 0.0f), Vec3(0.0f, -0.7f, 0.0f), Vec3(-0.2f, -0.1f, 0.0f),
      Vec3(-0.2f, -0.3f, 0.0f), Vec3(-0.2f, -0.7f, 0.0f), Vec3(0.2f, -0.1f, 0.0f), Vec3(0.2f, -0.3f, 0.0f),
      Vec3(0.2f, -0.7f, 0.0f)},
     9,
     18.0f},
    {{Vec3(0.0f, -0.1f, 0.0f), Vec3(0.0f, -0.3f, 0.0f), Vec3(0.0f, -0.7f, 0.0f), Vec3(-0.2f, -0.1f, 0.0f),
      Vec3(-0.2f, -0.3f, 0.0f), Vec3(-0.2f, -0.7f, 0.0f), Vec3(0.2f, -0.1f, 0.0f), Vec3(0.2f, -0.3f, 0.0f),
      Vec3(0.2f, -0.7f, 0.0f)},
     9,
     9.0f},
    {{Vec3(0.0f, -0.7f, 0.0f), Vec3(-0.5f, -0.7f, 0.0f), Vec3(0.5f, -0.7f, 0.0f)}, 3, 3.0f},
}};

// Whether the segment from `from` reaches its end past the terrain.
bool clearOfTerrain(const sarn::io::Services& services, const Pos3& from, const Vec3& ray)
{
    sarn::geom::IVectorCollider* terrain = services.terrain ? services.terrain->getVectorCollider() : nullptr;
    if (terrain == nullptr)
        return true;
    // The same segment either way: a downward ray is asked from its lower
    // end upwards, so the terrain test always starts below or level.
    const bool downward = ray.y < 0.0f;
    // For example, a ray from height 10 falling by 4 is tested from height 6 upwards by 4.
    const Vec3 start = downward ? from + ray : from;
    const Vec3 along = downward ? -ray : ray;
    Vec3 normal;
    Vec3 point;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    return !terrain->getDistanceToGeometry(false, sarn::world::idMat, start, along, normal, point, a, b, c, nullptr);
}

// The transformation row that points most along d, turned towards it.
Vec3 mainAxis(const IObject& object, const Vec3& d)
{
    const sarn::Mat4& m = object.getAbsoluteTransformation();
    const Vec3 side = m.getRow(0);
    const Vec3 up = m.getRow(1);
    const Vec3 forward = m.getRow(2);
    const float s = sarn::dot(d, side);
    const float u = sarn::dot(d, up);
    const float f = sarn::dot(d, forward);
    if (std::fabs(u) > std::fabs(s) && std::fabs(u) > std::fabs(f))
        return u < 0.0f ? -up : up;
    if (std::fabs(f) > std::fabs(s))
        return f < 0.0f ? -forward : forward;
    return s < 0.0f ? -side : side;
}

} // namespace

void ExplosionRules::handleExplosion(const Pos3& position, float radius, int material, float damage, int attackerId,
                                     rules::IArmor* ownArmor, int attackerTeam, int weaponId, float force,
                                     IObject* source, float verticalScale, bool canTeamKill, bool noStatistics)
{
    // Queued explosion damage always counts team kills.
    (void)canTeamKill;
    // Written as a negation so that NaN is refused along with zero and negative radii, before the
    // division below.
    if (m_services.objectManager == nullptr || !(radius > 0.0f))
        return;
    sarn::world::ObjectList candidates;
    sarn::world::ObjectFlagPredicator predicator(c_damageableFlag);
    m_services.objectManager->getObjectsFromGrid(position, radius, candidates, &predicator);
    const float inverseRadius = 1.0f / radius;
    bool enemyReached = false;
    // Remembers whether at least one object reported an enemy; the loop keeps going, since the
    // others still need their damage.
    const auto reach = [&](IObject* object) {
        if (handleExplosionOnObject(object, position, inverseRadius, radius, material, damage, attackerId, ownArmor,
                                    attackerTeam, weaponId, force, source, verticalScale))
            enemyReached = true;
    };
    for (IObject* candidate : candidates) {
        if (damage::findArmor(candidate))
            reach(candidate);
        // Occupants are reached through their vehicle.
        sarn::world::IPlayerControlObject* pco = damage::findControl(candidate);
        if (pco == nullptr)
            continue;
        const std::map<int, sarn::world::IPlayerControlObject*> positions = pco->getPcos();
        for (const auto& [id, seat] : positions) {
            // Empty seats and disabled occupants are passed over, as are occupants for which no
            // armour is found.
            IObject* occupant = seat ? seat->getOccupingObject() : nullptr;
            if (occupant && !(occupant->m_flags & sarn::world::OFDisabled) && damage::findArmor(occupant))
                reach(occupant);
        }
    }
    // Counts one hit for the whole explosion, however many enemies it reached, and only for weapon
    // ids above 0.
    if (enemyReached && !noStatistics && weaponId > 0)
        if (VHPlayer* attacker = damage::playerFromId(attackerId))
            attacker->addBulletsGivingDamage(static_cast<sarn::u32>(weaponId));
}

// The result says whether an enemy-controlled object was reached, not whether it was hurt: it can
// be true even if the damage comes out as 0. It is false when a soldier is fully covered, when
// there is no armour or it is the excluded one, and outside the radius.
bool ExplosionRules::handleExplosionOnObject(IObject* object, const Pos3& position, float inverseRadius, float radius,
                                             int material, float damage, int attackerId, rules::IArmor* ownArmor,
                                             int attackerTeam, int weaponId, float force, IObject* source,
                                             float verticalScale)
{
    const bool soldier = damage::isSoldier(object);
    float visible = 1.0f;
    if (soldier) {
        visible = checkForHitOnSoldier(position, radius, object, source);
        if (visible == 0.0f)
            return false;
    }
    // The search climbs to the parents, so a part without armour is judged by the armour above it.
    rules::IArmor* armor = damage::findArmor(object);
    if (armor == nullptr || armor == ownArmor)
        return false;
    // An object that is not a SimpleObject counts as material 0; without a material manager the
    // factor is 1.
    const auto* simple = dynamic_cast<const sarn::world::SimpleObject*>(object);
    const float materialFactor =
        m_services.materialManager
            ? m_services.materialManager->getDamageMod(material, simple ? simple->getMaterial() : 0)
            : 1.0f;
    Vec3 d = object->getAbsolutePosition() - position;
    // Stretches or flattens the blast vertically: with a scale of 2, an object 3 above counts as 6
    // away. The scaled offset also steers the push below.
    d.y *= verticalScale;
    const float dist = d.length();
    if (!(dist < radius))
        return false;
    // Damage falls off linearly. At distance 4 in a radius of 10 the falloff is 0.6; with damage
    // 50, material factor 1 and half the soldier visible, that gives 15.
    const float falloff = std::clamp((radius - dist) * inverseRadius, 0.0f, 1.0f);
    const float raw = falloff * damage * materialFactor * visible;
    const float final = m_damage.calcDamage(object, raw, attackerTeam, true);
    if (final > 0.0f) {
        Pos3 hitPosition = position;
        sarn::physics::IPhysicsNode* node = object->m_physicsNode;
        // Only an object without a parent and with a physics node is pushed; an attached one takes
        // the damage alone.
        if (object->m_parent == nullptr && node) {
            // The push does not fall off with the distance.
            float push = armor->getExplosionForceMod() * force * inverseRadius * visible;
            if (soldier && node->getUnderWater() != 0)
                push *= c_underWaterPush;
            // Carries the cut made by calcDamage over to the push: raw damage 20 reduced to 6
            // leaves 0.3 of it. The cap follows, so it limits the scaled value.
            push *= final / raw;
            push = std::min(push, armor->getExplosionForceMax());
            Vec3 direction;
            // Normalising a near-zero offset would give no meaningful direction, so the terrain's
            // normal is used instead, or straight up without terrain.
            if (dist < c_atCentre) {
                if (m_services.terrain)
                    m_services.terrain->getHeightAndNormal(position.x, position.z, direction);
                else
                    direction = Vec3(0.0f, 1.0f, 0.0f);
            } else {
                const Vec3 axis = mainAxis(*object, d);
                Vec3 n = d;
                n.normalize();
                if (soldier) {
                    // Beyond the cut-off share of the radius a soldier is not pushed. Within it
                    // the vertical part is replaced, not added to: at share 0.25 with a modifier
                    // of 2 it becomes 1.5, so the lift is strongest near the centre.
                    const float share = dist / radius;
                    if (share > m_expRadiusCutOnSoldier)
                        push = 0.0f;
                    else
                        n.y = (1.0f - share) * m_expUpForceModifierOnSoldier;
                }
                // Adding the object's main axis to the unit offset turns the push towards the side
                // facing away from the blast.
                direction = axis + n;
                direction.normalize();
            }
            node->setIsAwake();
            // The push acts at the blast's position, pulled in to the bounding sphere if it lies
            // outside: at distance 8 with a bounding radius of 2, the point is a quarter of the
            // way out. This offset is the true one, without the vertical scale.
            const Vec3 r = position - object->getAbsolutePosition();
            const float reach = object->getBoundingRadius();
            const Pos3 point = r.length() > reach ? object->getAbsolutePosition() + r * (reach / r.length()) : position;
            node->addAccelerationAtAbsolutePosition(point, direction * push);
            if (soldier)
                if (gameobjects::IVHSoldier* face = damage::soldierOf(object))
                    face->triggerFallingAnimation();
            hitPosition = point;
        }
        // Stores the object's id instead of a pointer, because the object may be gone before the
        // damage is dealt.
        m_damageQueues[m_damageQueueIndex].push_back({object->m_id, final, attackerId,
                                                      static_cast<sarn::u32>(attackerTeam),
                                                      static_cast<sarn::u32>(weaponId), hitPosition});
    }
    // The team is taken from the root object, so a part or occupant counts for the vehicle it
    // belongs to. A root that cannot be controlled never counts as an enemy.
    sarn::world::IPlayerControlObject* pco = damage::controlOf(sarn::world::getRootParent(object));
    return pco && pco->getTeam() != attackerTeam;
}

float ExplosionRules::checkForHitOnSoldier(const Pos3& position, float radius, IObject* soldier,
                                           IObject* source) const
{
    (void)radius;
    gameobjects::IVHSoldier* face = damage::soldierOf(soldier);
    // Without the soldier interface the first pose is assumed. A pose outside the table yields 0,
    // which the caller treats as fully covered.
    const int pose = face ? face->getPose() : 0;
    if (pose < 0 || pose >= static_cast<int>(c_poses.size())) {
        sarn::Debug(sarn::c_DTError) << "Unknown pose";
        return 0.0f;
    }
    const Pose& samples = c_poses[static_cast<std::size_t>(pose)];
    // A ray reaches the soldier when no object or terrain stands in its way.
    std::array<Vec3, 9> rays;
    std::array<IObject*, 9> blockers{};
    // Each ray is an offset from the blast to a sample point, not a point in the world; both tests
    // below rely on that.
    for (std::size_t i = 0; i < samples.count; ++i)
        rays[i] = soldier->getAbsolutePosition() + samples.points[i] - position;
    if (sarn::world::IObjectManager* objects = m_services.objectManager) {
        // With no source only soldiers are let through.
        ExplosionPredicator predicator(source ? sarn::world::getRootParent(source) : nullptr, c_blockingFlag);
        objects->intersectLinesFrom(position, std::span(rays.data(), samples.count), &predicator,
                                    std::span(blockers.data(), samples.count));
    }
    int seen = 0;
    // A blocker equal to the soldier counts as seen. Without an object manager the blockers stay
    // null and terrain alone decides.
    for (std::size_t i = 0; i < samples.count; ++i)
        if ((blockers[i] == nullptr || blockers[i] == soldier) && clearOfTerrain(m_services, position, rays[i]))
            ++seen;
    // Six of nine points seen give 6 / 18 = 0.33 in the first pose but 6 / 9 = 0.67 in the second.
    return static_cast<float>(seen) / samples.divisor;
}

void ExplosionRules::dealQueuedDamage()
{
    // The index has to change before any damage is dealt, since dealing it may set off explosions
    // that queue more.
    const std::size_t dealt = m_damageQueueIndex;
    // What this damage causes goes into the other queue, for the next tick.
    m_damageQueueIndex = 1 - m_damageQueueIndex;
    std::vector<QueuedDamage> entries;
    // Swapping empties the queue and leaves the loop with a list of its own that new entries
    // cannot disturb.
    entries.swap(m_damageQueues[dealt]);
    for (const QueuedDamage& entry : entries) {
        IObject* object = nullptr;
        if (sarn::world::IObjectManager* objects = m_services.objectManager) {
            // The grid is asked first; an object it does not hold is then looked up among all
            // registered ones.
            object = objects->getObjectFromGrid(entry.objectId);
            if (object == nullptr) {
                const sarn::world::ObjectMap& all = objects->getAllRegisteredObjects();
                const auto found = all.find(entry.objectId);
                object = found == all.end() ? nullptr : found->second;
            }
        }
        // The object has disappeared since the blast, so its damage is dropped.
        if (object == nullptr)
            continue;
        // The amount already went through calcDamage when it was queued, so it goes straight to
        // the bookkeeping, marked as splash and with kick-back allowed.
        m_damage._giveDamage(object, entry.damage, entry.attackerId, static_cast<int>(entry.attackerTeam),
                             static_cast<int>(entry.weaponId), entry.hitPosition, -1, true, true, true);
    }
}

} // namespace kelv::vh
