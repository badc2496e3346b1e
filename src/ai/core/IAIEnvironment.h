#pragma once
// The AI's one interface to the game world: every spatial and game query of
// bots, behaviours, plans, AI objects and the strategic AI, and what the AI
// does to the world (damage, a bot's respawn). Lists of objects are lists of
// information handles unless they say otherwise. The AI main object makes
// the one implementation when the AI starts.
#include <list>
#include <vector>

#include "base/math/Vector.h"

namespace kelv::sarn {
class Frustum;
}
namespace kelv::sarn::geom {
class IGeometry;
}
namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

class AIPlayer;
class Bot;
class FireObject;
class IAIInformationGrid;
class IAIInformationGridPredicate;
class IAIObject;
class Information;
class Weapon;

// A filter of world objects by their AI objects.
class AIObjectPredicate {
public:
    virtual bool predicate(IAIObject* object) = 0;

protected:
    ~AIObjectPredicate() = default;
};

class IAIEnvironment {
public:
    using Handles = std::vector<unsigned>;
    using AIObjects = std::vector<IAIObject*>;

    // The bot's own memory of the shots aimed at it.
    virtual std::list<FireObject*>& getIncommingFire(Bot* bot) = 0;
    // Friendly units within 40 of p; nothing when the bot has no equipment.
    virtual void getFriendlyUnits(Handles& out, const sarn::Pos3& p, Bot* bot) = 0;
    virtual void getFriendlyObjects(Handles& out, const sarn::Pos3& p, Bot* bot) = 0;
    virtual void getFixedWeapons(Handles& out, const sarn::Pos3& p, Bot* bot) = 0;
    // Units and other objects that give the bot's side cover within its
    // mobile template's search radius, appended.
    virtual void getCover(const Bot& bot, Handles& out) = 0;
    // Units within 50 of p but the bot's own; the radius searched, 0 when
    // the bot has no equipment.
    virtual float getHardware(Handles& out, const sarn::Pos3& p, Bot* bot) = 0;
    virtual float getHardware(Handles& out, const sarn::Pos3& p, float radius, int side, Information* self) = 0;
    virtual void getNearbyStrangeSounds(Handles& out, const sarn::Pos3& p, Bot* bot) = 0;
    // Occupied enemy units around the bot; a negative radius is 600 for an
    // aircraft and 75 for anything else.
    virtual void getEnemyObjects(Handles& out, Bot* bot, float radius) = 0;
    virtual void getRadioedObjects(Handles& out, Bot* bot) = 0;
    virtual void getSuppliesNRepairs(Handles& out, Bot* bot) = 0;
    virtual void getKnownObjects(Handles& out, const sarn::Pos3& p, float radius) = 0;
    // Six values by combat strength type, from the side's strategic AI; null
    // without one.
    virtual const float* getEnemyStrengths(Bot* bot) = 0;
    virtual const float* getEnemyTypes(Bot* bot) = 0;
    virtual void update() = 0;
    // Appended from side 0's grid, then from the side's (units or not).
    virtual void getObjectsWithinRadius(Handles& out, float radius, const Bot& bot, bool units,
                                        const IAIInformationGridPredicate* predicate) = 0;
    virtual void getObjectsWithinRadius(Handles& out, const sarn::Pos3& p, float radius, int side, bool units,
                                        const IAIInformationGridPredicate* predicate) = 0;
    virtual void getObjectsWithinFrustum(Handles& out, const sarn::Frustum& frustum, int side, bool units,
                                         const IAIInformationGridPredicate* predicate) = 0;
    // The AI objects of the world's objects in the frustum, appended.
    virtual void getWorldFrustumObjects(AIObjects& out, const sarn::Frustum& frustum,
                                        AIObjectPredicate* predicate) = 0;
    // Whether the terrain or an object blocks the segment; excluded objects
    // (and, with the transparency test, see-through ones) let it pass.
    virtual bool collideLineWithWorld(const sarn::Pos3& from, const sarn::Pos3& to, const AIObjects& exclude,
                                      bool spheres, float radius, bool transparency) = 0;
    // Whether a lobbed shot of the weapon from from can reach to.
    virtual bool hasIndirectLineOfFire(Weapon* weapon, const sarn::Vec3& from, const sarn::Vec3& to,
                                       const AIObjects& exclude) = 0;
    // A random point on the object's collision geometry, in the world and in
    // the object's frame.
    virtual void pickRandomSensePosition(sarn::Pos3& world, sarn::Vec3& local, const sarn::Pos3& unused,
                                         IAIObject* object) = 0;
    // A random bone of a soldier, or the bone of that index; false for
    // anything but a soldier with a skeleton, or an index past its bones.
    virtual bool pickSoldierRandomSensePosition(sarn::Pos3& world, sarn::Vec3& local, IAIObject* object,
                                                unsigned& index) = 0;
    virtual bool getSoldierSensePosition(sarn::Pos3& world, sarn::Vec3& local, IAIObject* object,
                                         unsigned index) = 0;
    // Values of the strategic object the bot's side counts the bot at, or of
    // a strategic object for a side: temperature, security (1 without an
    // object), control and battle strengths (0 without one).
    virtual float getTemperature(Bot* bot) = 0;
    virtual float getTemperature(int object, int side) = 0;
    virtual float getSecurity(Bot* bot) = 0;
    virtual float getSecurity(int object, int side) = 0;
    virtual float getControl(Bot* bot) = 0;
    virtual float getControl(int object, int side) = 0;
    virtual float getFriendlyBattleStr(Bot* bot) = 0;
    virtual float getFriendlyBattleStr(int object, int side) = 0;
    virtual float getHostileBattleStr(Bot* bot) = 0;
    virtual float getHostileBattleStr(int object, int side) = 0;
    virtual int getTickets(int side) = 0;
    virtual int getNumberOfControlPoints(int side) = 0;
    // False for a number past the level's control points.
    virtual bool getControlPointInfo(int i, sarn::Vec3& position, float& radius) = 0;
    // The terrain.
    virtual float getHeight(float x, float z) = 0;
    virtual float getAltitude(const sarn::Pos3& p) = 0;
    virtual int getMaterial(float x, float z) = 0;
    virtual void getNormal(float x, float z, sarn::Vec3& normal) = 0;
    virtual float getHeightAndNormal(float x, float z, sarn::Vec3& normal) = 0;
    virtual float getSlope(float x, float z) = 0;
    virtual float getWaterLevel(float x, float z) = 0;
    // The ground under the bot for its path: true with the height of an
    // object surface, false with the terrain's; r gets the bot's radius.
    virtual bool getPathfindingHeightAndNormal(Bot* bot, float x, float z, float& height, sarn::Vec3& normal,
                                               float& radius) = 0;
    // Spawn groups: the side's numbers, a group's position, whether a bot
    // may spawn there, and what it then gets into.
    virtual std::list<int> getSpawnPointList(int side) = 0;
    virtual sarn::Vec3 getSpawnPointPosition(int group) = 0;
    virtual bool isEligibleSpawnpoint(int side, int group) = 0;
    virtual bool isEnterOnSpawnSpawnpoint(int group) = 0;
    // 0 for no group, 0xFFFFFFFF for nothing to enter, else the handle the
    // object's AI object gives for the side.
    virtual unsigned getEnterOnSpawnSpawnpointObject(int group, int side) = 0;
    virtual int getOwnerOfControlPoint(int i) = 0;
    virtual void teleportBot(AIPlayer* player) = 0;
    // The first control point inside the box of that minimum corner and
    // centre, in the world's order; -1 for none.
    virtual int findControlPoint(const sarn::Vec2& corner, const sarn::Vec2& centre) = 0;
    // Sides 0 to 2; null for any other.
    virtual IAIInformationGrid* getInformationGrid(int side, bool units) = 0;
    virtual float getGravity() = 0;
    // With both given, the game applies the damage to the information's
    // object with the attacker's player as its source; nothing otherwise.
    virtual void giveDamage(Information* information, Bot* attacker, float damage) = 0;
    virtual void playEffect(const sarn::Pos3& p, int a, int b) = 0;
    // The first geometry in the object's tree, depth first; null for none.
    virtual sarn::geom::IGeometry* getFirstGeometry(sarn::world::IObject* object) = 0;

    static inline IAIEnvironment* instance = nullptr;

    virtual ~IAIEnvironment()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIEnvironment() { instance = this; }
};

} // namespace kelv::vh::ai
