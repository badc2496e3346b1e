// What the game server answers through the faces that objects, the world and
// the rules reach it by: each hands the call to the rule or part that owns it.
#include "game/GameServer.h"

namespace kelv::vh {

// Takes calls made on the game server and hands them, arguments unchanged, to the rule set, part
// or class that does the work. Where a call has a result, it goes back to the caller as the rule
// gave it. Only the clock and the scout camera id are stored here; other state changes happen in
// the code that is called. No pointer is tested for null on the way through. The clock is kept by
// address, so it must outlive its use by the server.
void GameServer::setClock(sarn::io::IClock& clock)
{
    m_clock = &clock;
    // The vote rules are handed the clock separately, so replacing m_clock alone would not pass
    // the new one to them.
    m_voteRules.setClock(clock);
}

bool GameServer::enterVehicle(VHPlayer* player, sarn::world::IPlayerObject* object, bool isDefault, bool isFake)
{
    return m_rules.getVehicleRules().enterVehicle(player, object, isDefault, isFake);
}

bool GameServer::exitVehicle(VHPlayer* player, bool isFake)
{
    return m_rules.getVehicleRules().exitVehicle(player, isFake);
}

void GameServer::toggleEntryPoint(VHPlayer* player, bool forced)
{
    m_rules.getVehicleRules().toggleEntryPoint(player, forced);
}

void GameServer::toggleScoutCamera(sarn::u32 objectId)
{
    // The id goes in as the current state and the result replaces it. If one call returns 7, the
    // next passes 7 as its second argument, so dropping the assignment would leave the toggle
    // working from a stale id.
    m_scoutCameraId = m_scout.toggleLocal(objectId, m_scoutCameraId);
}

void GameServer::answerTeamKill(int victimId, bool punish)
{
    m_rules.getScoreRules().answerTeamKill(victimId, punish);
}

void GameServer::exitAndPlaceCameraIfApplicable(sarn::world::IObject* destroyed, VHPlayer* player,
                                                sarn::world::IPlayerControlObject* vehicle)
{
    m_rules.getVehicleRules().exitAndPlaceCameraIfApplicable(destroyed, player, vehicle);
}

void GameServer::checkPlayerTriggers(VHPlayer* player, const sarn::io::PlayerInput& input)
{
    m_playerTriggers.checkPlayerTriggers(player, input);
}

void GameServer::say(int playerId, const std::string& text, bool teamOnly, bool secondFlag)
{
    m_chat.say(playerId, text, teamOnly, secondFlag);
}

void GameServer::radioMessage(int senderId, int messageId, bool teamWide)
{
    m_chat.radioMessage(senderId, messageId, teamWide);
}

void GameServer::setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets)
{
    // The qualifier is needed: without it the name would resolve to this method, which would call
    // itself without end.
    TicketRules::setCurrentNumberOfTickets(team, tickets);
}

void GameServer::handlePickup(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                              sarn::world::IPlayerObject* picker, bool unused)
{
    // The pickup rule runs before the Game step, so it sees the item and player as they were
    // before Game handles them. It gets neither the picker nor the flag.
    m_rules.getPickupRules().handlePickup(item, player);
    // Despite its name, the last parameter is passed on to Game, so it can't be dropped here
    // alone.
    Game::handlePickup(item, player, picker, unused);
}

void GameServer::handleDrop(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                            sarn::world::IPlayerObject* dropper, bool unused)
{
    // Same order as for a pickup: the rule first, then Game, which alone receives the dropper and
    // the flag.
    m_rules.getPickupRules().handleDrop(item, player);
    Game::handleDrop(item, player, dropper, unused);
}

bool GameServer::giveDamage(sarn::IBase* target, float damage, int attackerId, int attackerTeam, int weaponId,
                            const sarn::Pos3& hitPosition, int hitMaterial, bool kickBackAllowed, bool canTeamKill)
{
    // Damage with an attacker, weapon and hit position goes through the damage rules held by
    // m_rules, and their bool is the answer. applyObjectDamage below takes only a target and an
    // amount and reaches DamageRules by class name.
    return m_rules.getDamageRules().giveDamage(target, damage, attackerId, attackerTeam, weaponId, hitPosition,
                                               hitMaterial, kickBackAllowed, canTeamKill);
}

void GameServer::handleCollision(sarn::world::IObject* first, sarn::world::IObject* second, const sarn::Vec3& speed,
                                 const sarn::Vec3& normal, const sarn::Vec3& relativePosition, int firstMaterial,
                                 int secondMaterial)
{
    m_rules.getContactRules().handleCollision(first, second, speed, normal, relativePosition, firstMaterial,
                                              secondMaterial);
}

void GameServer::handleCollisionForProjectile(sarn::world::IObject* projectile, sarn::world::IObject* hit,
                                              const sarn::Vec3& speed, const sarn::Vec3& normal,
                                              const sarn::Vec3& relativePosition, int firstMaterial,
                                              int secondMaterial)
{
    m_rules.getContactRules().handleCollisionForProjectile(projectile, hit, speed, normal, relativePosition,
                                                           firstMaterial, secondMaterial);
}

sarn::world::IObject* GameServer::playCollisionEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                                      sarn::Vec3 direction, float cosine, float speed)
{
    // Game does the work, and the object it returns goes straight to the caller; nothing here
    // keeps a pointer to it.
    return Game::playCollisionEffect(position, t, direction, cosine, speed);
}

void GameServer::handleExplosion(const sarn::Pos3& position, float radius, int material, float damage,
                                 int attackerId, rules::IArmor* ownArmor, int attackerTeam, int weaponId,
                                 float force, sarn::world::IObject* source, float verticalScale, bool canTeamKill,
                                 bool noStatistics)
{
    m_rules.getExplosionRules().handleExplosion(position, radius, material, damage, attackerId, ownArmor,
                                                attackerTeam, weaponId, force, source, verticalScale, canTeamKill,
                                                noStatistics);
}

void GameServer::applyObjectDamage(sarn::world::IObject* target, float damage)
{
    // Qualified for the same reason as the ticket call: the plain name would find this method
    // again.
    DamageRules::applyObjectDamage(target, damage);
}

sarn::world::IObject* GameServer::playEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                             sarn::Vec3 direction)
{
    return Game::playEffect(position, t, direction);
}

} // namespace kelv::vh
