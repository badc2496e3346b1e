#pragma once
// Where a ground or sea bot goes: straight at a point, along the bot's path
// to a point, or along a path to a goal found near an object. They do not
// steer: their vehicle's executor asks them each step which point to steer
// to and whether it is usable, and has them advance the path. On their own
// they fail. Each carries the pose rule an infantry bot moves by.
#include <cstdint>

#include "ai/plan/BAPLook.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class PlanBot;

class BAPAMoveTo : public BAPAction, public BAPAComponentSoldierPose {
public:
    ~BAPAMoveTo() override = default;
    BAPAMoveTo(const BAPAMoveTo&) = delete;
    BAPAMoveTo& operator=(const BAPAMoveTo&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTMoveTo; }
    bool hasDefault() override { return false; }

    virtual sarn::Pos2& getFirstPoint() = 0;
    virtual sarn::Pos2& getFirstPointAndBox(sarn::Pos2& corner1, sarn::Pos2& corner2, Bot* bot) = 0;
    // The point to steer to now; valid false fails the move.
    virtual sarn::Pos2& getSecondPoint(bool& valid) = 0;
    // How close to the steered-to point counts as reached.
    virtual float getMaxPointRemovalDistance() const = 0;
    virtual bool getIsEmergencyMove() const { return false; }
    virtual void getNewPoints(Bot* bot) = 0;
    // Once per step before the point is asked for.
    virtual bool update(Bot* bot, int);
    virtual bool usesPathfinding() = 0;

    const sarn::Pos3& getCoordinate() const { return m_coordinate; }
    float getMaxSpeed() const { return m_maxSpeed; }
    float getMaxArriveSpeed() const { return m_maxArriveSpeed; }
    BAPCondition* getBreakCondition() const { return m_breakCondition; }
    void setStatus(int status) { m_status = status; }

    sarn::Pos3 m_coordinate;
    float m_maxSpeed;
    float m_maxArriveSpeed;
    BAPCondition* m_breakCondition;
    bool m_pointValid = true;
    float m_entryValue = 0.0f;
    sarn::Vec2 m_entryDirection{1.0f, 0.0f};
    int m_status = 0;

protected:
    // Owns the break condition from here on.
    BAPAMoveTo(const sarn::Pos3& coordinate, float maxSpeed, float maxArriveSpeed, BAPCondition* breakCondition,
               std::uint64_t controls, int planId);
    // The conditions of the concrete kinds go with them.
    void deleteConditions(BAPCondition* other = nullptr);
};

class BAPAMoveToDirect final : public BAPAMoveTo {
    VH_AI_POOLED
    // The bot is not used.
    BAPAMoveToDirect(Bot* bot, const sarn::Pos3& target, float maxSpeed, float maxArriveSpeed,
                     BAPCondition* breakCondition, std::uint64_t controls, int planId, bool isEmergencyMove);
    ~BAPAMoveToDirect() override { deleteConditions(); }

    sarn::Pos2& getFirstPoint() override { return m_targetXZ; }
    sarn::Pos2& getFirstPointAndBox(sarn::Pos2& corner1, sarn::Pos2& corner2, Bot* bot) override;
    sarn::Pos2& getSecondPoint(bool& valid) override;
    float getMaxPointRemovalDistance() const override { return 0.1f; }
    bool getIsEmergencyMove() const override { return m_isEmergencyMove; }
    void getNewPoints(Bot*) override {}
    bool usesPathfinding() override { return false; }

    sarn::Pos2 m_targetXZ;
    bool m_isEmergencyMove;
};

// What the path-following kinds keep of the bot's path: the point to steer
// to next and whether it is the path's last.
struct BAPPathPoints {
    explicit BAPPathPoints(Bot* bot) : m_bot(bot) {}
    sarn::Pos2& firstPointAndBox(sarn::Pos2& corner1, sarn::Pos2& corner2);
    float removalDistance() const;

    sarn::Pos2 m_firstPoint{0.0f, 0.0f};
    sarn::Pos2 m_nextPathPoint{0.0f, 0.0f};
    sarn::Pos2 m_boxCorner1{0.0f, 0.0f};
    sarn::Pos2 m_boxCorner2{0.0f, 0.0f};
    bool m_endOfPath = false;
    Bot* m_bot;
};

// Follows the bot's path to the point; the search starts when it is made.
class BAPAMoveToFinding final : public BAPAMoveTo, public BAPPathPoints {
    VH_AI_POOLED
    BAPAMoveToFinding(Bot* bot, const sarn::Pos3& target, float maxSpeed, float maxArriveSpeed,
                      BAPCondition* breakCondition, std::uint64_t controls, int planId, bool usePathCache0,
                      float goalRadius);
    ~BAPAMoveToFinding() override { deleteConditions(); }

    sarn::Pos2& getFirstPoint() override { return m_firstPoint; }
    sarn::Pos2& getFirstPointAndBox(sarn::Pos2& corner1, sarn::Pos2& corner2, Bot*) override
    {
        return firstPointAndBox(corner1, corner2);
    }
    sarn::Pos2& getSecondPoint(bool& valid) override;
    float getMaxPointRemovalDistance() const override { return removalDistance(); }
    void getNewPoints(Bot*) override {}
    bool update(Bot* bot, int) override;
    bool usesPathfinding() override { return true; }

    float m_goalRadius;
};

class BAPAMoveToObject : public BAPAMoveTo {
public:
    int getId() override { return BAPSTMoveToObject; }

    unsigned m_target;
    float m_radius;

protected:
    BAPAMoveToObject(unsigned target, float radius, float maxSpeed, float maxArriveSpeed, BAPCondition* breakCondition,
                     std::uint64_t controls, int planId);
};

// Follows a path to a goal near the object: up to it when farther than the
// minimum distance, away from it when closer; re-paths while its condition
// rises or holds at the end of the path.
class BAPAMoveToObjectFinding final : public BAPAMoveToObject, public BAPPathPoints {
    VH_AI_POOLED
    BAPAMoveToObjectFinding(Bot* bot, unsigned target, float radius, float maxSpeed, float maxArriveSpeed,
                            BAPCondition* breakCondition, std::uint64_t controls, int planId, bool useObjectCache2,
                            BAPCondition* repathCondition, float minDistance);
    ~BAPAMoveToObjectFinding() override { deleteConditions(m_repathCondition); }

    sarn::Pos2& getFirstPoint() override { return m_firstPoint; }
    sarn::Pos2& getFirstPointAndBox(sarn::Pos2& corner1, sarn::Pos2& corner2, Bot*) override
    {
        return firstPointAndBox(corner1, corner2);
    }
    sarn::Pos2& getSecondPoint(bool& valid) override;
    float getMaxPointRemovalDistance() const override { return removalDistance(); }
    void getNewPoints(Bot*) override {}
    bool update(Bot* bot, int) override;
    bool usesPathfinding() override { return true; }
    // Finds the goal and starts the path to it.
    void initObjectFinding();

    bool m_useObjectCache2;
    bool m_objectPointValid = false;
    BAPCondition* m_repathCondition;
    bool m_repathLatched = true;
    float m_minDistance;

private:
    bool findGoal(sarn::Pos3& goal, float& goalRadius);
    void takeNextPathPoint(PlanBot* bot);
};

// Along a direction: the executor turns on the spot while the turn-only
// condition holds and otherwise follows the points the kind gives, asking it
// for the next when it comes near. No plan builds one yet; a kind supplies
// the points.
class BAPAMoveToDirection : public BAPAction, public BAPAComponentSoldierPose {
public:
    ~BAPAMoveToDirection() override;
    BAPAMoveToDirection(const BAPAMoveToDirection&) = delete;
    BAPAMoveToDirection& operator=(const BAPAMoveToDirection&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTMoveToDirection; }
    bool hasDefault() override { return false; }

    virtual sarn::Pos2& getFirstPoint() = 0;
    // The point to steer to beyond the first; valid false fails the move.
    virtual sarn::Pos2& getSecondPoint(bool& valid) = 0;
    // The second point becomes the first and a new second is taken.
    virtual void getNewPoints(Bot* bot, bool& valid) = 0;

    BAPCondition* getBreakCondition() const { return m_breakCondition; }
    BAPCondition* getTurnOnlyCondition() const { return m_turnOnlyCondition; }
    const sarn::Vec3& getDirection() const { return m_direction; }
    float getMaxSpeed() const { return m_maxSpeed; }

    sarn::Pos3 m_start;
    sarn::Vec3 m_direction; // of unit length
    float m_maxSpeed;
    float m_maxArriveSpeed;
    BAPCondition* m_breakCondition;
    BAPCondition* m_turnOnlyCondition;
    float m_lastSpeed = 0.0f;
    sarn::Vec2 m_lastFacing{0.0f, 0.0f};
    // What the vehicles' executors keep: a tank turning hard until the way
    // lies ahead, a boat's approach to the line (1 steering along it, 2 on it).
    bool m_turnHard = false;
    int m_approachState = 0;

protected:
    // Owns both conditions from here on; either may be null.
    BAPAMoveToDirection(const sarn::Pos3& start, const sarn::Vec3& direction, float maxSpeed, float maxArriveSpeed,
                        BAPCondition* breakCondition, BAPCondition* turnOnlyCondition, std::uint64_t controls,
                        int planId);
};

} // namespace kelv::vh::ai
