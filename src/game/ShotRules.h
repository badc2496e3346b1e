#pragma once
// What a shot asks of the game: the shooter's count of rounds by weapon,
// the seat in a vehicle that a weapon launches, and the word to the AI of
// each round launched and ended.
#include "gameobjects/IShotSession.h"

namespace kelv::vh {

namespace gameobjects {
class ISpawnerServer;
}

class IRuleSession;

class ShotRules : public gameobjects::IShotSession {
public:
    ShotRules(IRuleSession& session, gameobjects::ISpawnerServer& spawner) : m_session(session), m_spawner(spawner) {}

    void countShot(sarn::world::IPlayer* shooter, sarn::u32 firingTemplateId) override;
    void launchVehicle(sarn::world::IPlayer* shooter, const sarn::world::IObjectTemplate* vehicle,
                       const sarn::Mat4& frame, sarn::u32 launcherId) override;
    void projectileFired(sarn::world::IObject* projectile) override;
    void projectileEnded(sarn::world::IObject* projectile) override;

private:
    IRuleSession& m_session;
    gameobjects::ISpawnerServer& m_spawner;
};

} // namespace kelv::vh
