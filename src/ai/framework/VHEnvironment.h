/*
 * Declares a concrete implementation of the abstract IAIEnvironment, so AI code can ask about the
 * world through the interface without knowing this class. Most queries share one shape: the caller
 * passes a container or reference to be filled, says who is asking through a bot or a side number,
 * and may narrow the result with a predicate. A few queries have no data here and answer inline
 * with an emptied list. The grids are held in arrays indexed by side and owned by the object, so
 * they live exactly as long as it does.
 */
#pragma once
// The AI's world interface in this game: spatial queries answered from each
// side's information grids (side 0's, of objects that belong to nobody,
// always first), lines of sight and fire through the terrain and the
// world's objects, the terrain, spawn groups, control points, tickets, the
// strategic AI's values, and the game's damage and respawn. It keeps two
// grids per side 0 to 2, one of units and one of everything else.
#include <array>
#include <memory>
#include <vector>

#include "ai/core/Aimer.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/knowledge/AIInformationGrid.h"
#include "base/math/BaseMatrix4.h"

namespace kelv::sarn::world {
// A forward declaration is enough because this header only handles pointers to IObject; code that
// calls its members needs the full type.
class IObject;
}

namespace kelv::vh::ai {

class VHEnvironment final : public IAIEnvironment {
public:
    // Sizes both grid arrays, so a side used as their index must be 0, 1 or 2; 3 would be one past
    // the end, and operator[] on std::array does not check.
    static constexpr int c_sides = 3;

    // Grids of cells per axis over the world map from (0, 0); the AI
    // settings' dimension and the world's map size when not given.
    VHEnvironment();
    // The cell count applies to each axis, so 64 cells over a map of 2048 by 1024 give cells of 32
    // by 16.
    VHEnvironment(int cells, sarn::Vec2 mapSize);
    ~VHEnvironment() override = default;
    // Deleting the copy operations also keeps the compiler from supplying moves, so an environment
    // stays where it was built and is passed by pointer or reference.
    VHEnvironment(const VHEnvironment&) = delete;
    VHEnvironment& operator=(const VHEnvironment&) = delete;

    // Returns a modifiable reference, not a copy: changes the caller makes reach the underlying
    // list. getSpawnPointList, by contrast, hands back a list of its own.
    std::list<FireObject*>& getIncommingFire(Bot* bot) override;
    void getFriendlyUnits(Handles& out, const sarn::Pos3& p, Bot* bot) override;
    // Clearing matters even with nothing to report: a list that comes in with four handles leaves
    // with none, so a reused list can't pass old results off as new ones.
    void getFriendlyObjects(Handles& out, const sarn::Pos3&, Bot*) override { out.clear(); }
    void getFixedWeapons(Handles& out, const sarn::Pos3&, Bot*) override { out.clear(); }
    void getCover(const Bot& bot, Handles& out) override;
    float getHardware(Handles& out, const sarn::Pos3& p, Bot* bot) override;
    float getHardware(Handles& out, const sarn::Pos3& p, float radius, int side, Information* self) override;
    void getNearbyStrangeSounds(Handles& out, const sarn::Pos3& p, Bot* bot) override;
    void getEnemyObjects(Handles& out, Bot* bot, float radius) override;
    void getRadioedObjects(Handles& out, Bot*) override { out.clear(); }
    void getSuppliesNRepairs(Handles& out, Bot*) override { out.clear(); }
    void getKnownObjects(Handles& out, const sarn::Pos3&, float) override;
    const float* getEnemyStrengths(Bot* bot) override;
    const float* getEnemyTypes(Bot* bot) override;
    // Deliberately empty body: calling it through the interface changes nothing in this object.
    void update() override {}
    void getObjectsWithinRadius(Handles& out, float radius, const Bot& bot, bool units,
                                const IAIInformationGridPredicate* predicate) override;
    void getObjectsWithinRadius(Handles& out, const sarn::Pos3& p, float radius, int side, bool units,
                                const IAIInformationGridPredicate* predicate) override;
    void getObjectsWithinFrustum(Handles& out, const sarn::Frustum& frustum, int side, bool units,
                                 const IAIInformationGridPredicate* predicate) override;
    // Not an override, unlike the radius and frustum queries, so it can only be called through a
    // VHEnvironment, not through an IAIEnvironment pointer.
    void getObjectsWithinRectangle(Handles& out, const sarn::Vec2& minimum, const sarn::Vec2& maximum, int side,
                                   bool units, const IAIInformationGridPredicate* predicate);
    void getWorldFrustumObjects(AIObjects& out, const sarn::Frustum& frustum, AIObjectPredicate* predicate) override;
    bool collideLineWithWorld(const sarn::Pos3& from, const sarn::Pos3& to, const AIObjects& exclude, bool spheres,
                              float radius, bool transparency) override;
    bool hasIndirectLineOfFire(Weapon* weapon, const sarn::Vec3& from, const sarn::Vec3& to,
                               const AIObjects& exclude) override;
    void pickRandomSensePosition(sarn::Pos3& world, sarn::Vec3& local, const sarn::Pos3& unused,
                                 IAIObject* object) override;
    bool pickSoldierRandomSensePosition(sarn::Pos3& world, sarn::Vec3& local, IAIObject* object,
                                        unsigned& index) override;
    bool getSoldierSensePosition(sarn::Pos3& world, sarn::Vec3& local, IAIObject* object, unsigned index) override;
    float getTemperature(Bot* bot) override;
    float getTemperature(int object, int side) override;
    float getSecurity(Bot* bot) override;
    float getSecurity(int object, int side) override;
    float getControl(Bot* bot) override;
    float getControl(int object, int side) override;
    float getFriendlyBattleStr(Bot* bot) override;
    float getFriendlyBattleStr(int object, int side) override;
    float getHostileBattleStr(Bot* bot) override;
    float getHostileBattleStr(int object, int side) override;
    int getTickets(int side) override;
    int getNumberOfControlPoints(int side) override;
    bool getControlPointInfo(int i, sarn::Vec3& position, float& radius) override;
    float getHeight(float x, float z) override;
    float getAltitude(const sarn::Pos3& p) override;
    int getMaterial(float x, float z) override;
    void getNormal(float x, float z, sarn::Vec3& normal) override;
    float getHeightAndNormal(float x, float z, sarn::Vec3& normal) override;
    float getSlope(float x, float z) override;
    float getWaterLevel(float x, float z) override;
    bool getPathfindingHeightAndNormal(Bot* bot, float x, float z, float& height, sarn::Vec3& normal,
                                       float& radius) override;
    std::list<int> getSpawnPointList(int side) override;
    sarn::Vec3 getSpawnPointPosition(int group) override;
    bool isEligibleSpawnpoint(int side, int group) override;
    bool isEnterOnSpawnSpawnpoint(int group) override;
    unsigned getEnterOnSpawnSpawnpointObject(int group, int side) override;
    int getOwnerOfControlPoint(int i) override;
    void teleportBot(AIPlayer* player) override;
    int findControlPoint(const sarn::Vec2& corner, const sarn::Vec2& centre) override;
    // The caller gets a plain pointer and must not delete it, since the unique_ptr arrays below
    // own the grids.
    IAIInformationGrid* getInformationGrid(int side, bool units) override;
    float getGravity() override;
    void giveDamage(Information* information, Bot* attacker, float damage) override;
    void playEffect(const sarn::Pos3& p, int a, int b) override;
    sarn::geom::IGeometry* getFirstGeometry(sarn::world::IObject* object) override;

private:
    // The record of what the bot controls, or null.
    static Information* equipmentOf(const Bot& bot);
    // The strategic object the bot's side counts the bot at, -1 for none.
    static int botPosition(Bot* bot);

    sarn::Mat4 m_identity;
    // Indexed by side, with 0 for objects that belong to nobody. Each pointer starts out null
    // until a grid is assigned to it.
    std::array<std::unique_ptr<AIInformationGrid>, c_sides> m_grids;
    // Parallel to m_grids, with the same side index; the two arrays must stay the same length.
    std::array<std::unique_ptr<AIInformationGrid>, c_sides> m_unitGrids;
    Aimer m_aimer;
    // Raw pointers, so clearing or destroying the vector deletes none of the objects.
    std::vector<sarn::world::IObject*> m_childObjects;
    AIObjects m_aiObjects;
    std::list<FireObject*> m_noFire;
};

} // namespace kelv::vh::ai
