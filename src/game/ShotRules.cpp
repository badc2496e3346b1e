/*
 * Carries shot events into the game rules: bullet counts go to the shooter, a launched vehicle is
 * spawned and the shooter moved into it, and projectile starts and ends go to the AI collision
 * handler when there is one. Shooters that are not a VHPlayer, null included, are ignored.
 */
#include "game/ShotRules.h"

#include <cmath>
#include <numbers>

#include "base/WorldPref.h"
#include "game/IRuleSession.h"
#include "game/ai/IAICollisionHandler.h"
#include "game/VHPlayer.h"
#include "gameobjects/ISpawnerServer.h"
#include "world/IObject.h"

namespace kelv::vh {

void ShotRules::countShot(sarn::world::IPlayer* shooter, sarn::u32 firingTemplateId)
{
    if (auto* player = dynamic_cast<VHPlayer*>(shooter))
        player->addBulletsFired(firingTemplateId);
}

void ShotRules::launchVehicle(sarn::world::IPlayer* shooter, const sarn::world::IObjectTemplate* vehicle,
                              const sarn::Mat4& frame, sarn::u32 launcherId)
{
    auto* player = dynamic_cast<VHPlayer*>(shooter);
    if (player == nullptr || vehicle == nullptr)
        return;
    // Facing the frame's forward axis: its yaw and pitch in degrees.
    const sarn::Vec3 ahead = frame.getRow(2);
    constexpr float c_degrees = 180.0f / std::numbers::pi_v<float>;
    // Yaw turns from z towards x and pitch is the rise over the horizontal length: ahead (1, 0, 0)
    // gives yaw 90 and pitch 0, ahead (0, 1, 0) gives yaw 0 and pitch 90.
    const sarn::Vec3 rotation(std::atan2(ahead.x, ahead.z) * c_degrees,
                              std::atan2(ahead.y, std::hypot(ahead.x, ahead.z)) * c_degrees, 0.0f);
    sarn::world::IObject* launched = m_spawner.spawnObject(vehicle, frame.getTranslation(), rotation);
    if (launched == nullptr)
        return;
    // The rotation given to the spawner has no roll, so the full frame is set here before the
    // shooter enters.
    launched->setAbsoluteTransformation(frame);
    m_session.exitVehicle(player, true);
    m_session.enterVehicle(player, launched, false, true);
    player->m_lastEntryToggleTime = static_cast<float>(sarn::WorldPref::mWorldTime);
    player->m_returnObjectId = static_cast<int>(launcherId);
    player->m_firedObjectId = static_cast<int>(launched->m_id);
}

void ShotRules::projectileFired(sarn::world::IObject* projectile)
{
    if (ai::IAICollisionHandler* ai = m_session.getServices().aiCollisionHandler)
        ai->handleProjectileFire(projectile);
}

void ShotRules::projectileEnded(sarn::world::IObject* projectile)
{
    if (ai::IAICollisionHandler* ai = m_session.getServices().aiCollisionHandler)
        ai->handleProjectileTimeout(projectile);
}

} // namespace kelv::vh
