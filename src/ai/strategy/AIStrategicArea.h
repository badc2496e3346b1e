#pragma once
// A strategic object and its kind the strategic area, as the level's AI
// scripts build them: a named box of the ground with a position per side, a
// basic temperature and a category, its neighbours, type flags, each side's
// status and takeable switch, the order position per pathfinding vehicle,
// which vehicles may or may not be sent there and the landing zones that
// serve them.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/core/AIEnums.h"
#include "ai/core/IWaypointAreas.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/strategy/AreaAssignment.h"
#include "ai/strategy/EnemyStatistics.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AILandingZone;
class ISAI;
class SAIMap;
class Strategy;

class AIStrategicObject : public AIStrategicObjectEnums {
public:
    using Status = StatusMapEnums::Status;

    explicit AIStrategicObject(std::string name) : m_name(std::move(name)) {}
    virtual ~AIStrategicObject() = default;

    const std::string& getName() const { return m_name; }
    // 0 for an area, 3 for another kind.
    virtual int getType() const { return 3; }
    // How much the object draws a point of the side; 0 unless a kind says more.
    virtual float gravity(const sarn::Vec3&, int) { return 0.0f; }
    virtual float gravity(const sarn::Vec2&, int) { return 0.0f; }
    // The side's commander's cycle: re-evaluate the object, adjust its
    // temperature to the strategy, and forget cached routes. Nothing to do
    // unless a kind says more.
    virtual void update(int, SAIMap*, ISAI*, bool& changed) { changed = false; }
    virtual void updateTemperature(const Strategy*, int) {}
    virtual void setAsDirty(int) {}
    // The side's temperature at the object; 0 unless a kind keeps one.
    virtual float getSideTemperature(int) const { return 0.0f; }
    // Every bot of the side ordered here goes back to its commander.
    void releaseAssignedResources(int side);
    // The commander's ratings and collections; nothing unless a kind says more.
    virtual float calculateDefenseNeed(int) { return 0.0f; }
    virtual float calculateAttackValue(int) { return 0.0f; }
    virtual bool collectResources(int, int& count)
    {
        count = 0;
        return false;
    }
    virtual int collectAdditionalResources(int, int) { return 0; }
    virtual bool retainBot(int, int) { return false; }
    virtual int getCategory() const { return -1; }
    // The object's number in the strategic-object manager.
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }

    // A bit per vehicle group, -1 for every group.
    int getAllowedVehicleGroups() const { return m_allowedGroups; }
    // The first group allowed clears the others; a group outside 0 to 31 is ignored.
    void addAllowedVehicleGroup(int group);
    // Allows the vehicle group of the type.
    void addAllowedUnit(int vehicleType);
    // A bit per vehicle type.
    int getExpelledVehicleTypes() const { return m_expelled; }
    void addExpelledUnit(int vehicleType);

    // A bit per StrategicObjectType.
    int getObjectTypeFlags() const { return m_typeFlags; }
    void setObjectTypeFlags(int flags) { m_typeFlags = flags; }

    // 1 or 2 sets that side Owned and the other Hostile; another number makes both Neutral at the next reset.
    void setSide(int side);
    // 1 or 2 by the initial statuses, else 0.
    int getSide() const;
    // Sides 1 and 2; another side is refused.
    Status getStatus(int side) const;
    // The configured status, and the live one with it.
    void setStatus(int side, Status status);
    // What play makes of the place; a reset gives back the configured status.
    void setLiveStatus(int side, Status status);
    bool isTakeable(int side) const;
    void setTakeable(int side, bool takeable);
    // The statuses the scripts set come back.
    void resetStatus();

    const std::list<AIStrategicObject*>& getNeighbours() const { return m_neighbours; }
    void addNeighbour(AIStrategicObject* neighbour);
    const std::list<AIStrategicObject*>& getNeighbouringObjects() const { return m_neighbouringObjects; }
    // Both ways, so neighbours added again are not doubled.
    virtual void removeAllNeighbours();

    using BotSet = std::set<int>;

    // Bot ids of sides 1 and 2, which the strategic AI keeps; 0 for another side.
    int getNumberOfPresentUnits(int side) const { return count(m_present, side); }
    int getNumberOfAvailableAttackers(int side) const { return count(m_attackers, side); }
    int getNumberOfAvailableDefenders(int side) const { return count(m_defenders, side); }
    int getNumberOfAvailableBots(bool attackers, int side) const
    {
        return attackers ? getNumberOfAvailableAttackers(side) : getNumberOfAvailableDefenders(side);
    }
    int getNumberOfAssignedUnits(int side) const { return count(m_assigned, side); }
    // The sets themselves; an empty one for another side.
    BotSet& getAvailableAttackers(int side) { return setOf(m_attackers, side); }
    BotSet& getAvailableDefenders(int side) { return setOf(m_defenders, side); }
    BotSet& getAvailableBots(bool attackers, int side) { return setOf(attackers ? m_attackers : m_defenders, side); }
    BotSet& getAssignedUnits(int side) { return setOf(m_assigned, side); }
    BotSet& getPresentUnits(int side) { return setOf(m_present, side); }
    // False for another side.
    bool registerAvailableAttacker(int bot, int side) { return insert(m_attackers, bot, side); }
    bool registerAvailableDefender(int bot, int side) { return insert(m_defenders, bot, side); }
    // Whether the bot was there.
    bool unregisterAvailableAttacker(int bot, int side) { return erase(m_attackers, bot, side); }
    bool unregisterAvailableDefender(int bot, int side) { return erase(m_defenders, bot, side); }
    // Erases at the iterator and moves it on; false at the end.
    bool unregisterAvailableAttacker(BotSet::iterator& it, int side) { return eraseAt(m_attackers, it, side); }
    bool unregisterAvailableDefender(BotSet::iterator& it, int side) { return eraseAt(m_defenders, it, side); }
    // How many there were.
    int unregisterAllAvailableAttackers(int side) { return clear(m_attackers, side); }
    int unregisterAllAvailableDefenders(int side) { return clear(m_defenders, side); }
    // Whether the bot at the iterator has equipment that its side knows as a unit.
    bool bookBot(bool attackers, int side, BotSet::iterator& it);
    bool isPresentUnit(int bot, int side) const { return isSide(side) && m_present[side - 1].count(bot) != 0; }
    bool setAsPresentUnit(int bot, int side) { return insert(m_present, bot, side); }
    // The element after the one removed, or the end when the bot was absent.
    BotSet::iterator removeAsPresentUnit(int bot, int side);
    void removeAsPresentUnit(BotSet::iterator& it, int side) { eraseAt(m_present, it, side); }
    bool removeGrouping(int grouping) { return m_groupings.erase(grouping) != 0; }

    // 1 while nothing is wanted, else the assigned share of the wanted strength.
    float getAssignedPartOfWantedStrength(int side) const;
    // Null for another side.
    EnemyStatistics* getBattleStatistics(int side) const { return isSide(side) ? m_battle[side - 1].get() : nullptr; }
    EnemyStatistics* getStrategicStatistics(int side) const
    {
        return isSide(side) ? m_strategic[side - 1].get() : nullptr;
    }

    // What each side's strategic AI works out at the object; 0 (attack true) for another side.
    struct SideState {
        float extent = 0.0f;
        float objectTemperature = 0.0f;
        float friendlyShare = 0.0f;
        float friendlyStrength = 0.0f;
        float enemyStrength = 0.0f;
        int priority = 0;
        int wantedStrength = 0;
        int assignedStrength = 0;
        bool attack = true;
    };
    SideState* sideState(int side) { return isSide(side) ? &m_sides[side - 1] : nullptr; }
    const SideState* sideState(int side) const { return isSide(side) ? &m_sides[side - 1] : nullptr; }
    void setPriority(int priority, int side)
    {
        if (SideState* s = sideState(side))
            s->priority = priority;
    }
    int getPriority(int side) const { return isSide(side) ? m_sides[side - 1].priority : 0; }
    void setAttack(bool attack, int side)
    {
        if (SideState* s = sideState(side))
            s->attack = attack;
    }
    bool isAttack(int side) const { return !isSide(side) || m_sides[side - 1].attack; }
    // Twice the side's extent.
    virtual float getXExtent(int side) const { return isSide(side) ? 2.0f * m_sides[side - 1].extent : 0.0f; }
    virtual float getYExtent(int side) const { return getXExtent(side); }
    // A random point in the side's box around its position, spread from its
    // lower corner; two draws of the shared generator.
    sarn::Vec2& randomizePos(int side, float spread, sarn::Vec2& out) const;
    virtual sarn::Pos2 getPosition(int) const { return sarn::Pos2(); }

    bool isAllowedVehicleGroup(int group) const
    {
        return group >= 0 && (static_cast<unsigned>(m_allowedGroups) >> (group % 32) & 1u) != 0;
    }
    bool isAllowedUnit(int vehicleType) const;
    bool allowsSomeVehicleGroups(int mask) const { return (m_allowedGroups & mask) != 0; }
    bool isExpelledUnit(int vehicleType) const
    {
        return vehicleType >= 0 && (static_cast<unsigned>(m_expelled) >> (vehicleType % 32) & 1u) != 0;
    }
    // By the group's name in the AI settings; an unknown name is ignored.
    void addAllowedVehicleGroup(const std::string& name);

    float getObjectiveValue() const { return m_objectiveValue; }
    void objectiveActivated(float weight) { m_objectiveValue += weight; }
    void objectiveDeactivated(float weight) { m_objectiveValue -= weight; }

protected:
    using Units = BotSet[2];

    static bool isSide(int side) { return side == 1 || side == 2; }
    static int count(const Units& units, int side)
    {
        return isSide(side) ? static_cast<int>(units[side - 1].size()) : 0;
    }
    static BotSet& setOf(Units& units, int side);
    static bool insert(Units& units, int bot, int side) { return isSide(side) && units[side - 1].insert(bot).second; }
    static bool erase(Units& units, int bot, int side) { return isSide(side) && units[side - 1].erase(bot) != 0; }
    static bool eraseAt(Units& units, BotSet::iterator& it, int side);
    static int clear(Units& units, int side);

private:
    std::string m_name;
    int m_id = -1;
    int m_allowedGroups = -1;
    int m_expelled = 0;
    int m_typeFlags = 0;
    Status m_status[2] = {StatusMapEnums::Neutral, StatusMapEnums::Neutral};
    Status m_initialStatus[2] = {StatusMapEnums::Neutral, StatusMapEnums::Neutral};
    bool m_takeable[2] = {true, true};
    std::list<AIStrategicObject*> m_neighbours;
    std::list<AIStrategicObject*> m_neighbouringObjects;
    Units m_present;
    Units m_attackers;
    Units m_defenders;
    Units m_assigned;
    float m_objectiveValue = 0.0f;
    std::unique_ptr<EnemyStatistics> m_battle[2] = {std::make_unique<EnemyStatistics>(),
                                                    std::make_unique<EnemyStatistics>()};
    std::unique_ptr<EnemyStatistics> m_strategic[2] = {std::make_unique<EnemyStatistics>(),
                                                       std::make_unique<EnemyStatistics>()};
    SideState m_sides[2];
    std::set<int> m_groupings;
};

class AIStrategicArea : public AIStrategicObject, public IWaypointArea {
public:
    using Route = std::list<AIStrategicObject*>;
    using Routes = std::map<const AIStrategicObject*, Route>;
    using Distances = std::map<const AIStrategicObject*, float>;
    using SortedDistances = std::list<std::pair<float, AIStrategicObject*>>;

    // The vehicle search radius starts as the distance from the corner to the
    // position; there is one order position per search map of the pathfinding.
    AIStrategicArea(std::string name, const sarn::Pos2& topLeftCorner, const sarn::Pos2& position,
                    float basicTemperature, int searchMaps);

    const sarn::Pos2& getTopLeftCorner() const { return m_topLeft; }
    // Moves nothing else: the search radius and order positions stay.
    bool setTopLeftCorner(const sarn::Pos2& corner);
    // The same for both sides.
    sarn::Pos2 getPosition(int side) const override { return m_position[isSide(side) ? side - 1 : 0]; }
    bool setPosition(const sarn::Pos2& position);
    float getBasicTemperature() const { return m_basicTemperature; }
    // The sides' temperatures stay until the strategic AI works them out again.
    void setBasicTemperature(float temperature) { m_basicTemperature = temperature; }
    // Side 1 or 2; 0 for another.
    float getTemperature(int side) const { return isSide(side) ? m_temperature[side - 1] : 0.0f; }
    float getSideTemperature(int side) const override { return getTemperature(side); }
    // Side 1's box, on the ground plane.
    bool isInside(const sarn::Pos3& p) const override;
    bool isOwnedBy(int side) const override { return getStatus(side) == StatusMapEnums::Owned; }
    // Twice the side's reach from the corner along each axis.
    float getXExtent(int side) const override { return 2.0f * (getPosition(side).x - m_topLeft.x); }
    float getYExtent(int side) const override { return 2.0f * (getPosition(side).y - m_topLeft.y); }
    using AIStrategicObject::randomizePos;
    sarn::Vec2 randomizePos(int side, float spread) const override
    {
        sarn::Vec2 out;
        return randomizePos(side, spread, out);
    }
    // The extent within a unit of the position, falling off with the square of the distance beyond.
    float gravity(float distance, int side) const;
    float gravity(const sarn::Vec2& p, int side) override;
    float gravity(const sarn::Vec3& p, int side) override { return gravity(sarn::Vec2(p.x, p.z), side); }
    void setTemperature(int side, float temperature)
    {
        if (isSide(side))
            m_temperature[side - 1] = temperature;
    }
    // The distance from the corner to the position when the area was made.
    float getExtent() const { return m_extent; }
    float getVehicleSearchRadius() const { return m_vehicleSearchRadius; }
    void setVehicleSearchRadius(float radius) { m_vehicleSearchRadius = radius; }
    int getType() const override { return 0; }
    // -1 for none.
    int getCategory() const override { return m_category; }
    void setCategory(int category) { m_category = category; }

    // The stored one for an index below the number of search maps, else the position.
    sarn::Pos2 getOrderPos(int index, int side) const;
    bool setOrderPos(int index, const sarn::Pos2& position);
    int getOrderPosCount() const { return static_cast<int>(m_orderPositions.size()); }

    // Setting the control-point flag looks up the control point inside the area.
    int addObjectTypeFlag(StrategicObjectType type);
    int setTypeFlags(int flags);
    // The first control point of the world inside the box from the corner to
    // the position, -1 for none.
    int getControlPoint() const { return m_controlPoint; }

    bool getShowNeighbours() const { return m_showNeighbours; }
    void setShowNeighbours(bool on) { m_showNeighbours = on; }

    // The neighbours and the attached landing zones.
    void removeAllNeighbours() override;

    // The side's cycle: what is inside now, who owns it, how much strength it wants.
    void update(int side, SAIMap* map, ISAI* commander, bool& changed) override;
    void updateTemperature(const Strategy* strategy, int side) override;
    float calculateDefenseNeed(int side) override;
    float calculateAttackValue(int side) override;
    virtual float calculateAttackCost(int side);
    bool hasNeighbourWithStatus(Status status, int side) const;

    // Route distances to the other areas, per side and vehicle group; an
    // ownership change makes them dirty.
    void setAsDirty(int side) override;
    void validateDistances(int side);
    void validateDistances(int side, int group);
    void getDistances(int side, SortedDistances& out, Routes& routes, Distances& distances, int groupMask);
    // Merges the group's sorted distances into the side's list, which stays ascending.
    void insertUnitDistances(int side, int group);
    // Takes the group out of the merged list; records left with no group go.
    void cleanUnitDistances(int side, int group);
    const std::list<AreaDistanceInfo>& getUnitDistances(int side) const { return m_unitDistances[side == 2 ? 1 : 0]; }
    // Empty for an area not reached.
    Route getRoute(int side, int group, const AIStrategicObject* from) const;

    // Takes the nearest available bots of the kind the side needs here.
    bool collectResources(int side, int& count) override;
    int collectAdditionalResources(int maxCount, int side) override;
    bool retainBot(int side, int bot) override;
    // Gives back the weakest ordered unit not yet here (else the weakest one
    // here) when the rest still meets 1.1 times the wanted strength. False
    // while the area is short.
    bool releaseSurplus(int side);
    // Gives the bot the waypoints from the route's first area to this one.
    virtual void orderBot(int side, const Route& route, int bot);

    bool isLandingZoneUser(int vehicleType) const;
    // The attached zone nearest the point, null when none lies within 1e9 squared units.
    AILandingZone* getClosestLandingZone(const sarn::Pos2& p) const;
    AILandingZone* getClosestLandingZone(const sarn::Pos3& p) const { return getClosestLandingZone(sarn::Pos2(p.x, p.z)); }
    // The vehicles with a free seat the side knows of within the vehicle
    // search radius, as information handles appended to out.
    void getKnownEmptyVehicles(std::vector<unsigned>& out, int side) const;
    void addToLandingZoneUsers(int vehicleType);
    // May hold null.
    const std::list<AILandingZone*>& getLandingZones() const { return m_landingZones; }
    // The zone of that name, looked up among the level's landing zones; a
    // name no zone has attaches nothing.
    std::string attachLandingZone(const std::string& name);
    // One name a line, in the order attached.
    std::string listLandingZones() const;

private:
    void findControlPoint();
    struct GroupCache {
        bool dirty = true;
        SortedDistances sorted;
        Routes routes;
        Distances distances;
    };
    std::vector<GroupCache>& cachesOf(int side);
    // Bots taken; stops at maxCount (none for -1) or when the wanted strength is met (met set).
    int collect(int side, int maxCount, bool untilWanted, bool& met);

    sarn::Pos2 m_topLeft;
    sarn::Pos2 m_position[2];
    float m_basicTemperature;
    float m_temperature[2];
    float m_extent;
    float m_vehicleSearchRadius;
    int m_category = 0;
    int m_controlPoint = -1;
    bool m_showNeighbours = false;
    std::vector<sarn::Pos2> m_orderPositions;
    int m_landingZoneUsers = 0;
    std::list<AILandingZone*> m_landingZones;
    std::vector<GroupCache> m_caches[2];
    std::list<AreaDistanceInfo> m_unitDistances[2];
};

// A mobile unit, not a ship nor a soldier, with a free seat: it or one of
// its secondary objects unoccupied, as the side knows them.
class FreeUnitPred final : public IAIInformationGridPredicate {
public:
    explicit FreeUnitPred(int side) : m_side(side) {}
    bool includeInformation(Information* info) const override;

private:
    int m_side;
};

} // namespace kelv::vh::ai
