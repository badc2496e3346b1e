#pragma once
// Searches through vehicle trees: the entry point a player may use, the
// numbering of a vehicle's positions, and what each position collects at
// start-up (weapons, input parts, spawn points). The walks keep their work
// lists between calls and are not re-entrant.
#include <list>
#include <vector>

#include "base/math/Vector.h"
#include "gameobjects/GameObjectLookups.h"
#include "gameobjects/IVHEntryPoints.h"
#include "world/IObject.h"

namespace kelv::sarn::world {
class IPlayerControlObject;
}

namespace kelv::vh::gameobjects {

using sarn::world::IObject;
using sarn::world::IPlayerControlObject;

// The nearest free position whose entry point lies within reach of pos and
// whose vehicle is of the team or neutral; nearestOccupied, when given, gets
// the nearest taken one of any team.
IPlayerControlObject* VHfindEntryPoint(const sarn::Pos3& pos, float radius, int team, bool useEntryRadius,
                                       IPlayerControlObject** nearestOccupied, bool unused);
// The object's position when it is free, its armour stands and the object
// lies within reach of pos; else null.
IPlayerControlObject* validateVHEntryPoint(IObject* object, const sarn::Pos3& pos, float radius,
                                           bool useEntryRadius);
// The position's own entry point (not one of a nested position), or null.
IObject* getEntryPoint(IPlayerControlObject* position);
// Numbers the positions without an id with the smallest free ids.
void postInitPcoId(IObject* root);
void findSpawnPoints(IObject* root, std::vector<IObject*>& out);
void findPlayerInputObjects(IObject* position, std::list<IObject*>& out);
void collectWeapons(IPlayerControlObject* position);
void disablePhysicsOnSoldier(IObject* soldier);
void reenablePhysicsOnSoldier(IObject* soldier);
bool hasSeatObject(IPlayerControlObject* position);

// The object itself or its first ancestor that is a position; null when none.
IPlayerControlObject* ownPosition(IObject* object);
// The own position of the object's root.
IPlayerControlObject* rootPosition(IObject* object);
IObject* objectOfPosition(IPlayerControlObject* position);

// The searches as the game server reaches them.
class VHEntryPoints : public IVHEntryPoints {
public:
    IPlayerControlObject* findEntryPoint(const sarn::Pos3& position, float radius, int team, bool useTemplateRadius,
                                         IPlayerControlObject** occupied, bool flag) override;
    IPlayerControlObject* validateEntryPoint(IPlayerControlObject* position, const sarn::Pos3& from, float radius,
                                             bool flag) override;
    IObject* getEntryPoint(IPlayerControlObject* position) override;
};

} // namespace kelv::vh::gameobjects
