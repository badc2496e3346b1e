#pragma once
// Spawning a player as a soldier with its kit at a point of its chosen
// spawn group, and moving a living player to such a point; the spawn delay
// and the spawn waves with their countdowns.
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IRuleSession;
class ScoreRules;
class VHPlayer;

class SpawnRules {
public:
    // The score rules hold the team kills that keep a player from spawning.
    SpawnRules(IRuleSession& session, const ScoreRules& score) : m_session(session), m_score(score) {}

    // A soldier at a spawn point of the player's chosen group, with its kit;
    // true when the player now has a soldier and its kit.
    bool spawnPlayer(VHPlayer* player);
    // Moves a living player to a point of its chosen group.
    bool reSpawnPlayer(VHPlayer* player);

    // The settings of a fresh game server.
    void resetSettings();
    void setSpawnDelay(float seconds) { m_spawnDelay = seconds; }
    float getSpawnDelay() const { return m_spawnDelay; }
    void setSpawnWaves(bool on) { m_spawnWaves = on; }
    bool getSpawnWaves() const { return m_spawnWaves; }
    // Restarts the running wave countdown too.
    void setSpawnWaveTime(float seconds) { m_spawnWaveTime = m_spawnWaveCountdown = seconds; }
    float getSpawnWaveTime() const { return m_spawnWaveTime; }
    void setTimeToNextWave(float seconds) { m_timeToNextWave = seconds; }
    float getTimeToNextWave() const { return m_timeToNextWave; }
    // The running countdowns: to the next wave, and of the open wave.
    float getSpawnWaveTimer() const { return m_spawnWaveTimer; }
    void setSpawnWaveTimer(float seconds) { m_spawnWaveTimer = seconds; }
    float getSpawnWaveCountdown() const { return m_spawnWaveCountdown; }
    // A new round's countdowns.
    void restartWaves();
    // One playing tick of the waves: when the window closes, the dead who
    // could spawn wait a full wave.
    void updateSpawnWaves(float dt);
    // The wait of a player who joins now, 0 to the longest spawn delay.
    float spawnDelayForNewPlayer() const;

private:
    // False when the player's kit is missing or cannot be made; kit is the
    // object made, null for a kit template that makes none.
    bool makeKit(const VHPlayer* player, const sarn::Pos3& position, const sarn::Vec3& rotation,
                 sarn::world::IObject*& kit);

    IRuleSession& m_session;
    const ScoreRules& m_score;
    bool m_spawnWaves = true;
    float m_spawnDelay = 3.0f;
    float m_spawnWaveTime = 5.0f;
    float m_timeToNextWave = 20.0f;
    float m_spawnWaveTimer = 0.0f;
    float m_spawnWaveCountdown = 5.0f;
};

} // namespace kelv::vh
