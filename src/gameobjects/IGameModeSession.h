#pragma once
// What control points and flags ask of the game server: the scores of a
// capture, a pick-up and a return, the hand-over of a flag to and from its
// carrier, the flag a base puts up, and the spawn groups and object spawners
// that follow a point's owner. The game installs it while it runs a server.
#include <vector>

#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
class IObjectTemplate;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::gameobjects {

// The score messages these objects give.
enum GameModeScore : int { c_scoreFlagCapture = 0, c_scoreAttack = 1, c_scoreDefence = 2 };

class IGameModeSession {
public:
    virtual ~IGameModeSession() = default;
    virtual void handleScore(sarn::world::IPlayer* player, int kind) = 0;
    // Tell every client who holds the item, and have the item run its own pick-up or drop.
    virtual void handlePickup(sarn::world::IObject* item, sarn::world::IPlayer* player,
                              sarn::world::IObject* carrier) = 0;
    virtual void handleDrop(sarn::world::IObject* item, sarn::world::IPlayer* player,
                            sarn::world::IObject* carrier) = 0;
    // Null when the object cannot be made.
    virtual sarn::world::IObject* spawnObject(const sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                              const sarn::Vec3& rotation) = 0;
    // Gives the group to the team when the group exists and may change team.
    virtual void setSpawnGroupTeam(int group, int team) = 0;
    // The object spawners listed under the number, in list order; null for none.
    virtual const std::vector<sarn::world::IObject*>* getObjectSpawners(int id) = 0;
};

// Null while no game server runs.
inline IGameModeSession* gameModeSession = nullptr;

} // namespace kelv::vh::gameobjects
