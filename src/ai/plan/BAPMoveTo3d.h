#pragma once
// Where an aircraft flies: to a point, ahead along a direction, or to an
// object. They hold the target, the flight values and the axes of the last
// step that the aircraft executors steer by; on their own they fail.
#include <cstdint>

#include "ai/plan/BAPActions.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPAMoveTo3d final : public BAPAction {
    VH_AI_POOLED
    // The second point is not used.
    BAPAMoveTo3d(Bot* bot, const sarn::Pos3& goal, const sarn::Pos3& second, float maxSpeed, float maxArriveSpeed,
                 BAPCondition* breakCondition, std::uint64_t controls, float altitude, int planId);
    ~BAPAMoveTo3d() override { delete m_breakCondition; }
    BAPAMoveTo3d(const BAPAMoveTo3d&) = delete;
    BAPAMoveTo3d& operator=(const BAPAMoveTo3d&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTMoveTo; }
    bool hasDefault() override { return false; }
    float getMaxSpeed() const { return m_maxSpeed; }
    float getMaxArriveSpeed() const { return m_maxArriveSpeed; }
    BAPCondition* getBreakCondition() const { return m_breakCondition; }
    sarn::Pos3& getFirstPoint() { return m_goal; }

    float m_maxSpeed;
    float m_maxArriveSpeed;
    BAPCondition* m_breakCondition;
    sarn::Pos3 m_goal;
    float m_altitude;
    float m_lastHeight = 0.0f;
    sarn::Vec3 m_lastForward;
    sarn::Vec3 m_lastUp;
    sarn::Vec3 m_lastRight;
};

class BAPAMoveTo3dDirection final : public BAPAction {
    VH_AI_POOLED
    BAPAMoveTo3dDirection(const sarn::Pos3& start, float maxSpeed, float maxArriveSpeed, const sarn::Vec3& direction,
                          BAPCondition* breakCondition, std::uint64_t controls, float altitude, int planId);
    // Start and direction are fixed at the first step, from where the
    // aircraft is and heads then.
    BAPAMoveTo3dDirection(float distanceAhead, float maxSpeed, float maxArriveSpeed, BAPCondition* breakCondition,
                          std::uint64_t controls, float altitude, int planId);
    ~BAPAMoveTo3dDirection() override { delete m_breakCondition; }
    BAPAMoveTo3dDirection(const BAPAMoveTo3dDirection&) = delete;
    BAPAMoveTo3dDirection& operator=(const BAPAMoveTo3dDirection&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTMoveToDirection; }
    bool hasDefault() override { return false; }

    float m_maxSpeed;
    float m_maxArriveSpeed;
    float m_altitude;
    sarn::Pos3 m_start;
    sarn::Vec3 m_direction;
    sarn::Vec3 m_lastAxes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    BAPCondition* m_breakCondition;
    sarn::Vec3 m_entryVector;
    int m_entryPhase = 0;
    float m_distanceAhead = 0.0f;
    bool m_needsStart;
};

class BAPAMoveTo3dObject final : public BAPAction {
    VH_AI_POOLED
    BAPAMoveTo3dObject(unsigned target, float mobileTargetDistance, float extraValue, float fixedTargetDistance,
                       float altitude, BAPCondition* breakCondition, std::uint64_t controls, int planId);
    ~BAPAMoveTo3dObject() override { delete m_breakCondition; }
    BAPAMoveTo3dObject(const BAPAMoveTo3dObject&) = delete;
    BAPAMoveTo3dObject& operator=(const BAPAMoveTo3dObject&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTMoveToObject; }
    bool hasDefault() override { return false; }
    BAPCondition* getBreakCondition() const { return m_breakCondition; }
    // Where the target is now, or was last while it resolved.
    sarn::Pos3& getFirstPoint();

    unsigned m_target;
    float m_mobileTargetDistance;
    float m_extraValue;
    float m_fixedTargetDistance;
    BAPCondition* m_breakCondition;
    sarn::Pos3 m_goal;
    float m_entryValue = 0.0f;
    float m_altitude;
    sarn::Vec3 m_lastUp{0.0f, 1.0f, 0.0f};
    sarn::Vec3 m_lastRight{0.0f, 0.0f, 1.0f};
    sarn::Vec3 m_lastForward{1.0f, 0.0f, 0.0f};
    bool m_targetIsMobile = false;
    float m_lastHeight = 0.0f;
};

} // namespace kelv::vh::ai
