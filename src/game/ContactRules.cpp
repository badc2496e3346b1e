/*
 * Turns physical contacts into effects, damage and blasts. Both collision handlers work out the
 * impact angle and the contact point, look up the armour of what was hit, and multiply speed or
 * projectile damage by angle and material factors. The resulting amount goes to the damage call,
 * which settles credit and friendly fire; effects and explosions go to the session. Projectile
 * contacts also leave debug points and inform the AI handler, when there is one.
 */
#include "game/ContactRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/ai/IAICollisionHandler.h"
#include "game/DamageSupport.h"
#include "game/IRuleSession.h"
#include "gameobjects/IProjectile.h"
#include "world/IPhysicsNode.h"
#include "rules/IMaterialManager.h"

namespace kelv::vh {

namespace {

using sarn::Pos3;
using sarn::Vec3;
using sarn::world::IObject;

constexpr int c_water = 1;
// Ground contacts subtract this speed from a soldier's impact; object contacts use it as a
// threshold and as an allowance on the soldier's own speed.
constexpr float c_soldierSafeSpeed = 8.0f;
constexpr double c_lastOccupantBlame = 2.0;
// The colours travel as the x of a debug point. Both are below 2^24, so a float holds them
// exactly.
constexpr sarn::u32 c_missColour = 0xff0000u;
constexpr sarn::u32 c_hitColour = 0x00ff00u;

const sarn::world::IObjectTemplate* effectTemplate(int first, int second, float cosine)
{
    return rules::materialManager ? rules::materialManager->getEffectTemplate(first, second, cosine) : nullptr;
}

float damageMod(int first, int second)
{
    // Neutral without a material table, so a projectile keeps its own damage, while collisions
    // also multiply by damageForMaterial and come to 0.
    return rules::materialManager ? rules::materialManager->getDamageMod(first, second) : 1.0f;
}

// Without a material table, materials deal nothing.
float damageForMaterial(int material)
{
    return rules::materialManager ? rules::materialManager->getDamageForMaterial(material) : 0.0f;
}

// |cos| of the angle between the contact speed and the normal; 0 without either.
float impactCosine(const Vec3& speed, const Vec3& normal)
{
    const float lengths = speed.length() * normal.length();
    // Written as a negated test so that NaN also ends here, and so that the division below has a
    // positive divisor.
    if (!(lengths > 0.0f))
        return 0.0f;
    return std::min(1.0f, std::fabs(sarn::dot(speed, normal)) / lengths);
}

float angleFactor(const rules::IArmor& armor, float cosine)
{
    // Rises along a sine from the armour's angle mod at a grazing hit to 1 at a head-on one. With
    // a mod of 0.2 and a cosine of 0.5 it is 0.2 + 0.8 × 0.707, about 0.77.
    const float x = std::clamp(cosine * std::numbers::pi_v<float> / 2.0f, -1000.0f, 1000.0f);
    return armor.getAngleMod() + (1.0f - armor.getAngleMod()) * std::sin(x);
}

// The soldier's factor L² × A for a fall or a hit at speed s, with A the
// angle factor so far.
float soldierFactor(IObject* soldier, const rules::IArmor& armor, float a, float s)
{
    // The height lost since the last collision, less 1. From 15 down to 10 the fall is 4, so j is
    // 4 and the angle no longer matters; kit damping of 0.5 makes L 2 and the result 4.
    const float fall = armor.getLastCollisionHeight() - soldier->getAbsolutePosition().y - 1.0f;
    float j = 1.0f;
    if (fall >= 2.0f) {
        j = fall;
        a = 1.0f;
    } else if (fall >= 1.0f) {
        // Between 1 and 2 the angle factor slides towards 1, so there is no jump at 2: a fall of
        // 1.5 closes half the gap.
        j = fall;
        a += (fall - 1.0f) * (1.0f - a);
    }
    gameobjects::IVHSoldier* face = damage::soldierOf(soldier);
    // L does not go below 1, so kit parts can take away the extra from a fall but not reduce an
    // ordinary hit.
    const float l = std::max(1.0f, j * (face ? face->getDamageDampingFromActiveKitParts() : 1.0f));
    if (s > 30.0f)
        a = 1.0f;
    else if (s > 10.0f)
        a += (1.0f - a) * (s - 10.0f) / 20.0f;
    return l * l * a;
}

// The node's speed along the contact speed.
Vec3 projectedSpeed(const IObject* object, const Vec3& speed)
{
    const float length = speed.lengthSqr();
    if (object->m_physicsNode == nullptr || !(length > 0.0f))
        return Vec3(0.0f, 0.0f, 0.0f);
    const Vec3& v = object->m_physicsNode->getPositionalSpeed();
    // The vector projection of the node's velocity: with a contact speed of (10, 0, 0) and a
    // velocity of (6, 8, 0) the result is (6, 0, 0).
    return speed * (sarn::dot(v, speed) / length);
}

// The template of a vehicle, which names it as what killed in a run-over or
// a crash; -1 for a soldier or anything else.
int vehicleTemplate(IObject* root)
{
    if (root == nullptr || root->m_template == nullptr || damage::isSoldier(root) ||
        !root->m_template->queryImplementation(sarn::world::CID_PlayerControlObjectTemplate))
        return -1;
    return static_cast<int>(root->m_template->getId());
}

} // namespace

// Three cases: nothing hit, a target without live armour, and live armour. Only the last deals
// direct damage, and there a hit on the projectile's own root ends without effect, burst or AI
// call. A bursting projectile explodes in the other cases too.
void ContactRules::handleCollisionForProjectile(IObject* projectileObject, IObject* hit, const Vec3& speed,
                                                const Vec3& normal, const Vec3& relativePosition, int firstMaterial,
                                                int secondMaterial)
{
    auto* projectile = projectileObject ? static_cast<gameobjects::IProjectile*>(
                                              projectileObject->queryInterface(gameobjects::IID_IProjectile))
                                        : nullptr;
    if (projectile == nullptr)
        return;
    const float c = impactCosine(speed, normal);
    IObject* root = sarn::world::getRootParent(projectileObject);
    // The offset is relative to the projectile's root here, whereas handleCollision measures it
    // from the second object.
    const Pos3 point = root->getAbsolutePosition() + relativePosition;
    // Start, end and colour go to lists 0, 1 and 2 in step, so entries at the same index describe
    // one line.
    const auto debugLine = [&](sarn::u32 colour) {
        addDebugPoint(0, projectile->getFiringPosition());
        addDebugPoint(1, point);
        addDebugPoint(2, Pos3(static_cast<float>(colour), 0.0f, 0.0f));
    };
    const auto burst = [&](rules::IArmor* own, bool noStatistics) {
        if (projectile->getDamageType() != gameobjects::c_damageTypeBursting || !projectile->getHasCollisionEffect())
            return;
        const int material = projectile->getMaterial2();
        // The centre is moved 0.1 along the normal, off the surface, and the radius loses its
        // fraction: 4.7 becomes 4.
        m_session.handleExplosion(point + normal * 0.1f, std::trunc(projectile->getRadius()), material,
                                  damageForMaterial(material), projectile->getAttackerId(), own,
                                  projectile->getAttackerTeam(), projectile->getWeaponId(),
                                  projectile->getForceOnExploaion(), projectileObject, projectile->getYModOnExplosion(),
                                  projectile->canTK(), noStatistics);
    };
    ai::IAICollisionHandler* ai = m_session.getServices().aiCollisionHandler;
    if (hit == nullptr) {
        debugLine(c_missColour);
        m_session.playCollisionEffect(point, effectTemplate(firstMaterial, secondMaterial, 1.0f), normal, c,
                                      speed.length());
        burst(nullptr, false);
        if (ai)
            ai->handleProjectileMiss(projectile->getAttackerId(), projectileObject->m_id, point);
        return;
    }
    rules::IArmor* armor = damage::findArmor(hit);
    if (armor == nullptr || armor->isDestroyed()) {
        debugLine(c_missColour);
        m_session.playCollisionEffect(point, effectTemplate(firstMaterial, secondMaterial, c), normal, c,
                                      speed.length());
        burst(armor, false);
    } else {
        // A projectile never hits itself.
        if (sarn::world::getRootParent(hit) == root)
            return;
        // Base damage 40 at an angle factor of 0.77 and a material mod of 0.5 gives 15.4.
        const float amount = projectile->getDamage(firstMaterial, point) * angleFactor(*armor, c) *
                             damageMod(firstMaterial, secondMaterial);
        m_session.playCollisionEffect(point, effectTemplate(firstMaterial, secondMaterial, c), normal, c,
                                      speed.length());
        bool indicated = false;
        if (amount > 0.01f) {
            debugLine(c_hitColour);
            // The shot's origin is the hit position, so the hit direction
            // tells where it came from.
            IObject* armored = armor->getObject() ? armor->getObject() : hit;
            indicated = m_damage.giveDamage(
                armored, amount, projectile->getAttackerId(), projectile->getAttackerTeam(), projectile->getWeaponId(),
                projectile->getFiringPosition(), secondMaterial, true, projectile->canTK());
        } else {
            debugLine(c_missColour);
        }
        // Comes after the direct hit because it passes on whether that hit was already indicated
        // to the attacker.
        burst(armor, indicated);
    }
    if (ai)
        ai->handleCollision(projectileObject, hit, point);
}

// A missing first object selects the ground and water path, which returns on its own. The object
// path below it first settles who is to blame, then computes the amount, and plays the effect only
// once the early exits are passed.
void ContactRules::handleCollision(IObject* first, IObject* second, const Vec3& speed, const Vec3& normal,
                                   const Vec3& relativePosition, int firstMaterial, int secondMaterial)
{
    if (second == nullptr)
        return;
    const float c = impactCosine(speed, normal);
    // Kept apart from the vector because the soldier rules change s, while effects still use the
    // full contact speed.
    float s = speed.length();
    const Pos3 point = second->getAbsolutePosition() + relativePosition;
    if (first == nullptr) {
        // The ground or the water.
        const bool soldier = damage::isSoldier(second);
        if (soldier) {
            // A soldier landing at 10 is hurt as if at 2; below 8 there is neither damage nor
            // effect.
            s -= c_soldierSafeSpeed;
            if (s < 0.0f)
                return;
        }
        const bool water = firstMaterial == c_water;
        // Ground damage falls off faster with a flat angle than water damage: a cosine of 0.5
        // leaves 0.125 against 0.25.
        const float a = water ? c * c : c * c * c;
        m_session.playCollisionEffect(point, effectTemplate(water ? c_water : firstMaterial, secondMaterial, c), normal,
                                      c, speed.length());
        rules::IArmor* armor = damage::findArmor(second);
        if (armor == nullptr || (water && !armor->getDamageFromWater()))
            return;
        const float factor = soldier ? soldierFactor(second, *armor, a, s) : a;
        // Damage grows with the square of the speed. A vehicle at s = 10, factor 0.125, speed mod
        // 0.1, material mod 1 and material damage 5 takes 6.25.
        const float amount = factor * armor->getSpeedMod() * s * s * damageMod(firstMaterial, secondMaterial) *
                             damageForMaterial(firstMaterial);
        // Credited to whoever hit the object last; a vehicle is its own wreck.
        IObject* root = sarn::world::getRootParent(second);
        const int wreck = vehicleTemplate(root);
        // Water damage is passed on however small it is, while ground contacts need more than 1.
        // The attacker of -1 makes the damage call use the armour's last hit.
        if (water)
            m_damage.giveDamage(root, amount, -1, -1, wreck, Pos3(0.0f, 0.0f, 0.0f), firstMaterial, false, true);
        else if (amount > 1.0f)
            m_damage.giveDamage(root, amount, -1, -1, wreck, point, firstMaterial, false, true);
        return;
    }
    rules::IArmor* armor = damage::findArmor(second);
    const auto effect = [&] {
        m_session.playCollisionEffect(point, effectTemplate(firstMaterial, secondMaterial, c), normal, c,
                                      speed.length());
    };
    if (armor == nullptr || armor->isDestroyed()) {
        effect();
        return;
    }
    // Parts of one object tree touching each other cause neither damage nor effect.
    if (sarn::world::getRootParent(first) == sarn::world::getRootParent(second))
        return;
    // The driver is to blame, or the one who left the vehicle moments ago.
    VHPlayer* attacker = nullptr;
    // The previous occupant is considered only when the seat is empty.
    if (sarn::world::IPlayerControlObject* hitter = damage::controlOf(sarn::world::getRootParent(first))) {
        attacker = getVHPlayer(hitter->getOccupingPlayer());
        if (attacker == nullptr && m_session.getWorldTime() - hitter->getLastOccupideTime() < c_lastOccupantBlame)
            attacker = damage::playerFromId(hitter->getLastOccupidePlayer());
    }
    const bool bothMove = first->m_physicsNode && second->m_physicsNode;
    const Vec3 firstSpeed = projectedSpeed(first, speed);
    const Vec3 secondSpeed = projectedSpeed(second, speed);
    if (attacker && bothMove) {
        // Of two team mates the faster one is to blame; an object of no
        // player counts as another team.
        sarn::world::IPlayerControlObject* victim = damage::controlOf(sarn::world::getRootParent(second));
        // Equal speeds leave the blame with the first object's player.
        if (victim && victim->getTeam() == attacker->getTeam() && secondSpeed.length() > firstSpeed.length())
            attacker = nullptr;
    }
    // Without an attacker the id is -1, so the damage call credits the last one who hit the
    // target, if the armour has a record.
    const int attackerId = attacker ? attacker->getId() : -1;
    const int attackerTeam = attacker ? attacker->getTeam() : -1;
    const float material = damageMod(firstMaterial, secondMaterial) * damageForMaterial(firstMaterial);
    float amount = 0.0f;
    if (damage::isSoldier(second)) {
        if (s < c_soldierSafeSpeed)
            return;
        if (bothMove)
            s = firstSpeed.length() + std::max(secondSpeed.length() - c_soldierSafeSpeed, 0.0f);
        amount = soldierFactor(second, *armor, angleFactor(*armor, c), s) * armor->getSpeedMod() * s * s * material;
    } else {
        // The hitting object's armour scales what it does to others; without armour it counts as
        // 1.
        rules::IArmor* hitterArmor = damage::findArmor(first);
        const float hitter = hitterArmor ? hitterArmor->getDamageMod() : 1.0f;
        amount = hitter * angleFactor(*armor, c) * armor->getSpeedMod() * s * s * material;
    }
    effect();
    if (amount > 1.0f) {
        IObject* armored = armor->getObject() ? armor->getObject() : second;
        // A vehicle runs over what it hits; a vehicle that hits no vehicle is wrecked.
        int weapon = vehicleTemplate(sarn::world::getRootParent(first));
        if (weapon < 0)
            weapon = vehicleTemplate(sarn::world::getRootParent(second));
        m_damage.giveDamage(armored, amount, attackerId, attackerTeam, weapon, Pos3(0.0f, 0.0f, 0.0f), secondMaterial,
                             true, true);
    }
}

void ContactRules::addDebugPoint(std::size_t list, const Pos3& point)
{
    if (!m_session.getDrawDebug() || list >= m_debugPoints.size())
        return;
    auto& points = m_debugPoints[list];
    points.push_back(point);
    // Dropping the oldest point after each insertion keeps a list at its limit.
    if (points.size() > c_maxDebugPoints)
        points.pop_front();
}

// Turning debug drawing off only stops new points; those already stored stay until this call.
void ContactRules::clearDebugPoints()
{
    for (auto& points : m_debugPoints)
        points.clear();
}

} // namespace kelv::vh
