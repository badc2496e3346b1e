#pragma once
// The game rules of one session, each built on the rules it hands on to,
// and the game-side parts that objects and the collision pass reach the
// rules by.
#include "game/ContactRules.h"
#include "game/DamageRules.h"
#include "game/ExplosionRules.h"
#include "game/KillRules.h"
#include "game/MaterialDamage.h"
#include "game/PickupRules.h"
#include "game/ScoreRules.h"
#include "game/ShotOwners.h"
#include "game/ShotRules.h"
#include "game/SoldierEventLog.h"
#include "game/SpawnRules.h"
#include "game/TicketRules.h"
#include "game/VehicleRules.h"
#include "io/Services.h"

namespace kelv::vh {

class IRuleSession;

class SessionRules {
public:
    // The session, the spawner and the context must outlive the rules. The
    // damage rules are handed the kill rules before these are built: they
    // only keep the reference.
    SessionRules(IRuleSession& session, gameobjects::ISpawnerServer& spawner, const sarn::io::Services& services)
        : m_scoreRules(session), m_damageRules(session, m_scoreRules, m_killRules, m_scoreRules), m_explosionRules(m_damageRules, services),
          m_ticketRules(session), m_spawnRules(session, m_scoreRules),
          m_killRules(session, m_ticketRules, m_spawnRules, m_scoreRules, m_scoreRules, m_damageRules), m_pickupRules(session),
          m_vehicleRules(session), m_shotRules(session, spawner), m_contactRules(session, m_damageRules)
    {
    }
    SessionRules(const SessionRules&) = delete;
    SessionRules& operator=(const SessionRules&) = delete;

    ScoreRules& getScoreRules() { return m_scoreRules; }
    const ScoreRules& getScoreRules() const { return m_scoreRules; }
    DamageRules& getDamageRules() { return m_damageRules; }
    const DamageRules& getDamageRules() const { return m_damageRules; }
    ExplosionRules& getExplosionRules() { return m_explosionRules; }
    TicketRules& getTicketRules() { return m_ticketRules; }
    const TicketRules& getTicketRules() const { return m_ticketRules; }
    SpawnRules& getSpawnRules() { return m_spawnRules; }
    const SpawnRules& getSpawnRules() const { return m_spawnRules; }
    KillRules& getKillRules() { return m_killRules; }
    PickupRules& getPickupRules() { return m_pickupRules; }
    VehicleRules& getVehicleRules() { return m_vehicleRules; }
    ShotRules& getShotRules() { return m_shotRules; }
    ContactRules& getContactRules() { return m_contactRules; }
    ShotOwners& getShotOwners() { return m_shotOwners; }
    SoldierEventLog& getSoldierEventLog() { return m_soldierEventLog; }
    MaterialDamage& getMaterialDamage() { return m_materialDamage; }

private:
    ScoreRules m_scoreRules;
    DamageRules m_damageRules;
    ExplosionRules m_explosionRules;
    TicketRules m_ticketRules;
    SpawnRules m_spawnRules;
    KillRules m_killRules;
    PickupRules m_pickupRules;
    VehicleRules m_vehicleRules;
    ShotRules m_shotRules;
    ContactRules m_contactRules;
    ShotOwners m_shotOwners;
    SoldierEventLog m_soldierEventLog;
    MaterialDamage m_materialDamage;
};

} // namespace kelv::vh
