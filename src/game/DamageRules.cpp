/*
 * Carries a hit from the damage call through to the object and the people in it. giveDamage
 * settles who is credited and scales the amount for friendly fire; _giveDamage then records the
 * hit on the armour, deals with the occupants, returns a share to an attacker who hit team mates,
 * and hands the damage to the session last. A lethal hit sends each occupant through
 * destroyOccupant, which ends in an exit or a scored kill. The armour's last-hit record links
 * separate hits, since damage without an attacker is credited from it.
 */
#include "game/DamageRules.h"

#include <algorithm>
#include <map>

#include "game/ai/IAICollisionHandler.h"
#include "game/DamageSupport.h"
#include "game/IEventLogger.h"
#include "game/IRuleSession.h"
#include "game/ISetup.h"
#include "game/ScoreRules.h"
#include "game/ServerSettings.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/IClientConnection.h"
#include "world/ICameraObject.h"

namespace kelv::vh {

namespace {

using sarn::world::IObject;
using sarn::world::IPlayerControlObject;

constexpr int c_scoreKill = 3;
constexpr int c_scoreTeamKill = 6;
// Hit points left at or below this count as destroyed, so a rounding remainder such as 0.0005 does
// not keep a target alive.
constexpr float c_lethalMargin = 0.001f;
constexpr float c_smallestKickBack = 0.01f;
constexpr float c_strongestHit = 0.75f;
constexpr int c_teamKillRecordBase = 256;
// The special game event that shows an attacker its hit.
constexpr int c_hitIndication = 1;

// Limits a ratio to 0 to 2: 3 becomes 2 and -1 becomes 0.
float friendlyFire(float ratio)
{
    // NaN fails both tests and would stay; it is no friendly fire then.
    return ratio >= 0.0f ? std::min(ratio, 2.0f) : 0.0f;
}

bool serverHitIndication()
{
    // Without a setup object the indication is on.
    return setupInterface == nullptr || setupInterface->getServerSettings().serverHitIndication;
}

IObject* asObject(sarn::IBase* base)
{
    return base ? static_cast<IObject*>(base->queryInterface(sarn::world::IID_IObject)) : nullptr;
}

// The share of the armour's maximum the hit takes, as the byte clients show
// (0 to 191).
int hitStrength(float damage, const rules::IArmor& armor)
{
    const float max = static_cast<float>(armor.getMaxHitPoints());
    // Armour with a maximum of 0 would divide by zero; there, positive damage shows as the
    // strongest hit.
    float share = max > 0.0f ? damage / max : (damage > 0.0f ? c_strongestHit : 0.0f);
    share = std::clamp(share, 0.0f, c_strongestHit);
    // Damage 30 of 120 is a share of 0.25 and gives 63; the cap of 0.75 gives 191.
    return static_cast<int>(share * 255.0f);
}

// Eight sectors of 45 degrees: 0 straight ahead, 4 behind, 1 to 3 on the
// positive side of the side axis.
int hitDirection(const IObject& target, const sarn::Pos3& hitPosition)
{
    sarn::Vec3 u = hitPosition - target.getAbsolutePosition();
    u.normalize();
    const sarn::Mat4& m = target.getAbsoluteTransformation();
    // The cosine of the angle to the forward axis. The limits are the cosines of 22.5 and 67.5
    // degrees and their negatives, so each sector is centred on its direction: 45 degrees gives
    // 0.707, hence 1 or 7 by side.
    const float a = sarn::dot(u, m.getRow(2));
    const bool positiveSide = sarn::dot(u, m.getRow(0)) >= 0.0f;
    if (a > 0.9238f)
        return 0;
    if (a > 0.3826f)
        return positiveSide ? 1 : 7;
    if (a > -0.3826f)
        return positiveSide ? 2 : 6;
    if (a > -0.9238f)
        return positiveSide ? 3 : 5;
    return 4;
}

} // namespace

// The result tells whether the attacker was shown a hit, not whether damage was done. Outside the
// playing state hits are dropped.
bool DamageRules::giveDamage(sarn::IBase* targetBase, float damage, int attackerId, int attackerTeam, int weaponId,
                             const sarn::Pos3& hitPosition, int hitMaterial, bool kickBackAllowed, bool canTeamKill)
{
    IObject* target = asObject(targetBase);
    if (target == nullptr || m_session.getGameStatus() != GameStatus::Playing)
        return false;
    rules::IArmor* armor = damage::findArmor(target);
    if (armor == nullptr)
        return false;
    bool indicated = false;
    // If player 7 last hit with weapon 12, a crash naming vehicle 40 is credited to 7 with 40, and
    // one naming nothing to 7 with 12. The team stays as passed, so with -1 no friendly fire ratio
    // applies.
    if (attackerId == -1) {
        attackerId = armor->getLastHitPlayer();
        // A crash names the vehicle it wrecks; anything else the last hit's weapon.
        if (weaponId < 0)
            weaponId = armor->getLastHitDamageType();
    } else if (serverHitIndication() && weaponId >= 0) {
        VHPlayer* attacker = damage::playerFromId(attackerId);
        IPlayerControlObject* root = damage::controlOf(sarn::world::getRootParent(target));
        // Teams are not compared, so a hit on a team mate is indicated as well.
        if (attacker && root && root->getTeam() != 0) {
            m_session.triggerSpecialGameEvent(c_hitIndication, attacker);
            attacker->addBulletsGivingDamage(static_cast<sarn::u32>(weaponId));
            indicated = true;
        }
    }
    const float scaled = calcDamage(target, damage, attackerTeam, false);
    _giveDamage(target, scaled, attackerId, attackerTeam, weaponId, hitPosition, hitMaterial, false, kickBackAllowed,
                canTeamKill);
    return indicated;
}

float DamageRules::calcDamage(IObject* target, float damage, int attackerTeam, bool splash) const
{
    // God mode covers a local human's own body, the vehicle he is in and that vehicle's root,
    // whoever attacks.
    if (m_godMode && sarn::world::playerManager) {
        for (VHPlayer* player : vhPlayers()) {
            IObject* vehicle = player->getVehicle();
            const bool drives = player->getDefaultVehicle() == target || vehicle == target ||
                                (vehicle && sarn::world::getRootParent(vehicle) == target);
            if (drives && damage::isLocalHuman(player))
                return 0.0f;
        }
    }
    // Only teams 1 and 2 have friendly fire. With a ratio of 0.5, a hit of 40 on the attacker's
    // own team becomes 20.
    if (target == nullptr || (attackerTeam != 1 && attackerTeam != 2))
        return damage;
    IObject* root = sarn::world::getRootParent(target);
    IPlayerControlObject* pco = damage::controlOf(root);
    if (pco == nullptr || pco->getTeam() != attackerTeam)
        return damage;
    if (damage::isSoldier(root))
        return damage * (splash ? m_soldierFFRatioOnSplash : m_soldierFFRatio);
    return damage * (splash ? m_vehicleFFRatioOnSplash : m_vehicleFFRatio);
}

void DamageRules::_giveDamage(IObject* target, float damage, int attackerId, int attackerTeam, int weaponId,
                              const sarn::Pos3& hitPosition, int hitMaterial, bool splash, bool kickBackAllowed,
                              bool canTeamKill)
{
    (void)attackerTeam;
    rules::IArmor* armor = target ? damage::findArmor(target) : nullptr;
    if (armor == nullptr || armor->isDestroyed())
        return;
    VHPlayer* attacker = damage::playerFromId(attackerId);
    // Damage without a known attacker leaves the old record in place, which is what giveDamage
    // falls back on later.
    if (attacker) {
        armor->setLastHitPlayer(attackerId);
        armor->setLastHitDamageType(weaponId);
        armor->setLastHitCanTK(canTeamKill);
    }
    // Stored as an offset from the root's position, so it stays meaningful when the object moves.
    armor->setLastHitPlace(hitPosition - sarn::world::getRootParent(target)->getAbsolutePosition());
    if (target->m_template == nullptr ||
        !target->m_template->queryImplementation(sarn::world::CID_SimpleObjectTemplate))
        return;
    const int strength = hitStrength(damage, *armor);
    bool teamHit = false;
    if (IPlayerControlObject* pco = damage::findControl(target)) {
        // Decided before the damage is applied: the occupants are handled first and the hit points
        // drop at the end of the method.
        const bool lethal = armor->getHitPoints() - damage <= c_lethalMargin;
        // If handling the occupants leads to another hit on the same armour, the destruction is
        // not logged again.
        if (lethal && armor != m_destroying)
            m_session.logEvent("destroyVehicle", attacker, [target](IEventLogger& log) {
                log.addEventParam("vehicle", target->m_template->getName());
                log.addEventParam("vehicle_pos", target->getAbsolutePosition());
            });
        // The previous value is put back after the loop, so one destruction can run inside
        // another.
        const rules::IArmor* outer = m_destroying;
        if (lethal)
            m_destroying = armor;
        // Exits during the destruction may change the seats.
        const std::map<int, IPlayerControlObject*> positions = pco->getPcos();
        for (const auto& [id, position] : positions) {
            VHPlayer* occupant = position ? getVHPlayer(position->getOccupingPlayer()) : nullptr;
            if (occupant == nullptr)
                continue;
            if (lethal)
                destroyOccupant(target, occupant, pco, attacker, weaponId, hitMaterial, canTeamKill);
            // A local human gets no message; other occupants get one if they have a connection,
            // even when this hit killed them.
            if (!damage::isLocalHuman(occupant))
                if (IClientConnection* connection = m_session.getClient(occupant->getId()))
                    connection->getGameEvents().addEvent(HitFromPosEvent(
                        static_cast<char>(hitDirection(*target, hitPosition)), static_cast<char>(strength)));
            if (attacker && attacker != occupant && attacker->getTeam() == occupant->getTeam())
                teamHit = true;
        }
        m_destroying = outer;
    }
    if (attacker) {
        if (ai::IAICollisionHandler* ai = m_session.getServices().aiCollisionHandler; ai && weaponId >= 0)
            ai->handleProjectileDamage(target, damage, attackerId, weaponId, hitPosition);
        // A hit of 40, after friendly fire scaling, at a ratio of 0.5 returns 20 to the attacker's
        // default vehicle. That call forbids a further kick back, so the damage cannot bounce on.
        const float kickBack = damage * (splash ? m_kickBackOnSplash : m_kickBack);
        if (teamHit && kickBackAllowed && kickBack > c_smallestKickBack)
            giveDamage(attacker->getDefaultVehicle(), kickBack, -1, -1, -1, sarn::Pos3(0.0f, 0.0f, 0.0f), -1,
                                 false, canTeamKill);
    }
    m_session.applyObjectDamage(target, damage);
}

// A dead occupant is only taken out. One with a return object is moved out first and dies only if
// still under the same control; anyone else is killed where he sits, and his camera then follows
// the attacker's vehicle.
void DamageRules::destroyOccupant(IObject* target, VHPlayer* occupant, IPlayerControlObject* pco, VHPlayer* attacker,
                                  int weaponId, int hitMaterial, bool canTeamKill)
{
    if (!occupant->m_isAlive) {
        m_session.exitVehicle(occupant, false);
        return;
    }
    if (occupant->m_returnObjectId != -1) {
        m_session.exitAndPlaceCameraIfApplicable(target, occupant, pco);
        // Thrown clear of the vehicle: the destruction itself does not kill.
        if (damage::findControl(occupant->getVehicle()) != pco)
            return;
        killWithScore(occupant, attacker, weaponId, hitMaterial, canTeamKill);
        return;
    }
    killWithScore(occupant, attacker, weaponId, hitMaterial, canTeamKill);
    IObject* camera = occupant->getDefaultCamera();
    auto* view = camera
                     ? static_cast<sarn::world::ICameraObject*>(camera->queryInterface(sarn::world::IID_ICameraObject))
                     : nullptr;
    if (attacker && attacker->getVehicle() && view)
        view->setTraceObjectId(attacker->getVehicle()->m_id);
}

// Scores before killing, and only when there is an attacker who is an enemy or may team kill.
// killPlayer gets true for enemy kills alone.
void DamageRules::killWithScore(VHPlayer* victim, VHPlayer* attacker, int weaponId, int hitMaterial, bool canTeamKill)
{
    if (attacker == nullptr) {
        m_kills.killPlayer(victim, false);
        return;
    }
    if (attacker->getTeam() != victim->getTeam()) {
        m_scoring.handleScore(attacker, c_scoreKill, victim, weaponId, hitMaterial);
        m_kills.killPlayer(victim, true);
        return;
    }
    if (!canTeamKill) {
        m_kills.killPlayer(victim, false);
        return;
    }
    // A player who kills himself gets here too, being on his own team: the score call is made, but
    // no team kill is recorded.
    m_scoring.handleScore(attacker, c_scoreTeamKill, victim, weaponId, hitMaterial);
    const bool exempt =
        attacker->getIsAIPlayer() || victim->getIsAIPlayer() || attacker == victim || damage::isLocalHuman(attacker);
    if (!exempt) {
        // The killer's id is stored with an offset, so id 5 becomes 261.
        victim->m_teamKillerRef = attacker->getId() + c_teamKillRecordBase;
        // In punish mode the counts are left alone here and only the note on the victim remains.
        // Otherwise the raised count is tested at once, and an attacker at the limit dies before
        // the victim does.
        if (!m_score.getTKPunishMode()) {
            ++attacker->m_teamKillPunishCount;
            ++attacker->m_teamKillCount;
            if (m_score.reachedTKToKick(attacker->m_teamKillCount))
                m_kills.killPlayer(attacker, false);
        }
    }
    m_kills.killPlayer(victim, false);
}

void DamageRules::applyObjectDamage(IObject* target, float damage)
{
    // Objects that are not a SimpleObject, and null, fail the cast and take nothing.
    if (auto* simple = dynamic_cast<sarn::world::SimpleObject*>(target))
        simple->handleDamage(damage);
}

// The four ratios pass through the same limit, so calcDamage can multiply without checking: 0
// means no damage to team mates, 1 full and 2 double.
void DamageRules::setSoldierFFRatio(float ratio) { m_soldierFFRatio = friendlyFire(ratio); }
void DamageRules::setVehicleFFRatio(float ratio) { m_vehicleFFRatio = friendlyFire(ratio); }
void DamageRules::setSoldierFFRatioOnSplash(float ratio) { m_soldierFFRatioOnSplash = friendlyFire(ratio); }
void DamageRules::setVehicleFFRatioOnSplash(float ratio) { m_vehicleFFRatioOnSplash = friendlyFire(ratio); }

} // namespace kelv::vh
