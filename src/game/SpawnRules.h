#pragma once
// Spawning a player as a soldier with its kit at a point of its chosen
// spawn group, and moving a living player to such a point.
namespace kelv::vh {

class IRuleSession;
class VHPlayer;

class SpawnRules {
public:
    explicit SpawnRules(IRuleSession& session) : m_session(session) {}

    // A soldier at a spawn point of the player's chosen group, with its kit;
    // true when the player now has a soldier and its kit.
    bool spawnPlayer(VHPlayer* player);
    // Moves a living player to a point of its chosen group.
    bool reSpawnPlayer(VHPlayer* player);

private:
    IRuleSession& m_session;
};

} // namespace kelv::vh
