#pragma once
// The tests of a plan: boolean operators, the bot's own state, objects known
// by handle and weapons held in plan variables. A handle is resolved at every
// evaluation, so a condition outlives its object and then gives the answer
// fixed for that case.
#include <list>

#include "ai/core/Aimer.h"
#include "ai/knowledge/AIObject.h" // SoldierPose
#include "ai/plan/BAPContext.h"
#include "ai/plan/BotScript.h"
#include "base/math/Frustum.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AIObjectControlInfo;
class Information;

// ---- boolean operators: own their members

class BAPBoleanOp : public BAPCondition {
public:
    ~BAPBoleanOp() override;
    virtual void addCondition(BAPCondition* condition);

    std::list<BAPCondition*> m_conditions;

protected:
    BAPBoleanOp() = default;
    explicit BAPBoleanOp(const std::list<BAPCondition*>& conditions);
};

// True when every member is (an empty one is).
class BAPConAnd final : public BAPBoleanOp {
    VH_AI_POOLED
    BAPConAnd() = default;
    explicit BAPConAnd(const std::list<BAPCondition*>& conditions) : BAPBoleanOp(conditions) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTAnd; }
};

// True when any member is (an empty one is not).
class BAPConOr final : public BAPBoleanOp {
    VH_AI_POOLED
    BAPConOr() = default;
    explicit BAPConOr(const std::list<BAPCondition*>& conditions) : BAPBoleanOp(conditions) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTOr; }
};

// The negation of its one member; false without one.
class BAPConNot final : public BAPBoleanOp {
    VH_AI_POOLED
    BAPConNot() = default;
    explicit BAPConNot(BAPCondition* condition);
    // Takes only the first of the list.
    explicit BAPConNot(const std::list<BAPCondition*>& conditions);
    // Takes the condition only while it holds none; otherwise it stays the caller's.
    void addCondition(BAPCondition* condition) override;
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTNot; }
};

// ---- the bot's own state

class BAPConEndOfPath final : public BAPCondition {
    VH_AI_POOLED
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTEndOfPath; }
};

// A pulse: true once per interval of game time. keepSchedule keeps a fixed
// rhythm that catches up; not started, the first interval counts from the
// first evaluation.
class BAPConTime final : public BAPCondition {
    VH_AI_POOLED
    BAPConTime(float interval, bool keepSchedule, bool started);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTTime; }

    float m_deadline;
    float m_interval;
    bool m_started;
    bool m_keepSchedule;
};

// False count - 1 times, then true on every evaluation.
class BAPConIteration final : public BAPCondition {
    VH_AI_POOLED
    explicit BAPConIteration(int count) : m_count(count) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTIteration; }
    int m_count;
};

class BAPConGeneric1arg final : public BAPCondition {
    VH_AI_POOLED
    using Test = bool (*)(void*, Bot*);
    BAPConGeneric1arg(void* data, Test test) : m_data(data), m_test(test) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTGeneric1arg; }
    void* m_data;
    Test m_test;
};

class BAPConGeneric2arg final : public BAPCondition {
    VH_AI_POOLED
    using Prepare = void (*)(void*, Bot*);
    using Test = bool (*)(void*, Bot*);
    BAPConGeneric2arg(void* data, Prepare prepare, Test test) : m_data(data), m_prepare(prepare), m_test(test) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTGeneric2arg; }
    void* m_data;
    Prepare m_prepare;
    Test m_test;
};

// The bot's vehicle lies at least margin inside the world map.
class BAPConInsideBattleZone final : public BAPCondition {
    VH_AI_POOLED
    explicit BAPConInsideBattleZone(float margin) : m_margin(margin) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTInsideBattleZone; }
    float m_margin;
};

// The bot's vehicle lies within the radius of the point, in 3-D or on the
// ground plane; true when the bot has no vehicle.
class BAPConPosition final : public BAPCondition {
    VH_AI_POOLED
    BAPConPosition(const sarn::Pos3& point, float radius);
    BAPConPosition(const sarn::Pos2& point, float radius);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTPosition; }

    sarn::Pos3 m_point; // a planar point keeps its second coordinate in y
    float m_radiusSq;
    bool m_is3d;
};

// Nothing of the world stands between the bot's eye and the point.
class BAPConLineOfFire final : public BAPCondition {
    VH_AI_POOLED
    BAPConLineOfFire(const sarn::Pos3& point, bool flag) : m_point(point), m_flag(flag) {}
    BAPConLineOfFire(const sarn::Pos3& point, bool flag, SoldierPose pose)
        : m_point(point), m_useCurrentPose(false), m_flag(flag), m_pose(pose)
    {
    }
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTLineOfFire; }

    sarn::Pos3 m_point;
    bool m_useCurrentPose = true;
    bool m_flag;
    SoldierPose m_pose = SPStanding;
};

// ---- objects known by handle

class BAPConObject : public BAPCondition {
public:
    unsigned m_target;

protected:
    explicit BAPConObject(unsigned target) : m_target(target) {}
    Information* target() const;
};

class BAPConObjectExists final : public BAPConObject {
    VH_AI_POOLED
    explicit BAPConObjectExists(unsigned target) : BAPConObject(target) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectExists; }
};

// The bot holds a spotted record of it.
class BAPConObjectVisible final : public BAPConObject {
    VH_AI_POOLED
    explicit BAPConObjectVisible(unsigned target) : BAPConObject(target) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectVisible; }
};

class BAPConObjectHealth final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectHealth(unsigned target, float threshold) : BAPConObject(target), m_threshold(threshold) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectHealth; }
    float m_threshold;
};

// Slower than the threshold; an object that cannot move always is.
class BAPConObjectSpeed final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectSpeed(unsigned target, float threshold) : BAPConObject(target), m_threshold(threshold) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectSpeed; }
    float m_threshold;
};

// True when the object moved more than the distance from where it was last
// found to have moved (the world origin at first).
class BAPConObjectMoved final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectMoved(unsigned target, float distance) : BAPConObject(target), m_distanceSq(distance * distance) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectMoved; }
    sarn::Pos3 m_lastPosition;
    float m_distanceSq;
};

class BAPConObjectOccupied final : public BAPConObject {
    VH_AI_POOLED
    explicit BAPConObjectOccupied(unsigned target) : BAPConObject(target) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectOccupied; }
};

class BAPConObjectTouchingLand final : public BAPConObject {
    VH_AI_POOLED
    explicit BAPConObjectTouchingLand(unsigned target) : BAPConObject(target) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectTouchingLand; }
};

// An occupied vehicle of another side.
class BAPConObjectEnemyOccupied final : public BAPConObject {
    VH_AI_POOLED
    explicit BAPConObjectEnemyOccupied(unsigned target) : BAPConObject(target) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectEnemyOccupied; }
};

// Inside the zone of the bot's landing order; false without one.
class BAPConObjectInLandingZone final : public BAPConObject {
    VH_AI_POOLED
    explicit BAPConObjectInLandingZone(unsigned target) : BAPConObject(target) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectInLandingZone; }
};

// Its position is valid ground for a map type; true once it has gone.
class BAPConObjectValidPosition final : public BAPConObject {
    VH_AI_POOLED
    // The map type of the object's own mobile template.
    explicit BAPConObjectValidPosition(unsigned target);
    BAPConObjectValidPosition(unsigned target, int mapType) : BAPConObject(target), m_mapType(mapType) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectValidPosition; }
    int m_mapType;
};

// Its distance from the bot's vehicle lies within [min, max]; true once it
// has gone.
class BAPConObjectDistance final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectDistance(unsigned target, float max, bool usePositionEstimate, bool flat);
    BAPConObjectDistance(unsigned target, float min, float max, bool usePositionEstimate, bool flat);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectDistance; }

    float m_minSq;
    float m_maxSq;
    bool m_usePositionEstimate;
    bool m_flat;
};

// The same from a fixed point.
class BAPConObjectDistanceToPoint final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectDistanceToPoint(const sarn::Vec3& point, unsigned target, float max, bool usePositionEstimate,
                                bool flat);
    BAPConObjectDistanceToPoint(const sarn::Vec3& point, unsigned target, float min, float max,
                                bool usePositionEstimate, bool flat);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectDistanceToPoint; }

    sarn::Vec3 m_point;
    float m_minSq;
    float m_maxSq;
    bool m_usePositionEstimate;
    bool m_flat;
};

// The bot stands behind the object: the direction from it to the bot makes
// at least the limit angle with its facing. True once it has gone.
class BAPConObjectBehind final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectBehind(unsigned target, float cosLimit, bool usePositionEstimate)
        : BAPConObject(target), m_cosLimit(cosLimit), m_usePositionEstimate(usePositionEstimate)
    {
    }
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectBehind; }
    float m_cosLimit;
    bool m_usePositionEstimate;
};

// The object lies ahead of a plane offset in front of the bot, across its facing.
class BAPConObjectInFront final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectInFront(unsigned target, float offset) : BAPConObject(target), m_offset(offset) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectInFront; }
    float m_offset;
};

// The object lies inside the bot's camera view.
class BAPConObjectInsideFrustum final : public BAPConObject {
    VH_AI_POOLED
    enum TransformType : int { TTCamera = 0 };
    BAPConObjectInsideFrustum(unsigned target, TransformType type) : BAPConObject(target), m_transformType(type) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectInsideFrustum; }

    TransformType m_transformType;
    sarn::Frustum m_frustum;
    bool m_frustumDirty = true;
};

// The bot has a current sighting of the object.
class BAPConObjectLineOfFire final : public BAPConObject {
    VH_AI_POOLED
    BAPConObjectLineOfFire(unsigned target, bool flag) : BAPConObject(target), m_flag(flag) {}
    BAPConObjectLineOfFire(unsigned target, bool flag, SoldierPose pose)
        : BAPConObject(target), m_useCurrentPose(false), m_flag(flag), m_pose(pose)
    {
    }
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectLineOfFire; }
    bool m_useCurrentPose = true;
    bool m_flag;
    SoldierPose m_pose = SPStanding;
};

// A firing direction from the bot's vehicle at the object exists and the
// shooter's camera can turn to it. Given both variables, it reads them
// instead of aiming.
class BAPConAiming : public BAPConObject {
public:
    BAPVariable<bool>* m_valid;
    BAPVariable<sarn::Vec3>* m_direction;
    unsigned m_shooter; // -1: the bot's vehicle
    Aimer m_aimer;

    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTObjectValidAiming; }

    // The bot's vehicle as the shooter, or another.
    BAPConAiming(unsigned target, BAPVariable<bool>* valid, BAPVariable<sarn::Vec3>* direction)
        : BAPConAiming(target, ~0u, valid, direction)
    {
    }
    BAPConAiming(unsigned target, unsigned shooter, BAPVariable<bool>* valid, BAPVariable<sarn::Vec3>* direction)
        : BAPConObject(target), m_valid(valid), m_direction(direction), m_shooter(shooter)
    {
    }

protected:
    bool internalAiming(Bot* bot, sarn::Vec3& direction);
    virtual bool validate(AIObjectControlInfo& camera, const sarn::Vec3& direction) = 0;
};

class BAPConObjectValidAiming final : public BAPConAiming {
    VH_AI_POOLED
    using BAPConAiming::BAPConAiming;

private:
    bool validate(AIObjectControlInfo& camera, const sarn::Vec3& direction) override;
};

class BAPConObjectValidPitchAiming final : public BAPConAiming {
    VH_AI_POOLED
    using BAPConAiming::BAPConAiming;

private:
    bool validate(AIObjectControlInfo& camera, const sarn::Vec3& direction) override;
};

class BAPConObjectValidYawAiming final : public BAPConAiming {
    VH_AI_POOLED
    using BAPConAiming::BAPConAiming;

private:
    bool validate(AIObjectControlInfo& camera, const sarn::Vec3& direction) override;
};

// The bot's vehicle faces the object's position plus the offset.
class BAPConPointAt final : public BAPCondition {
    VH_AI_POOLED
    BAPConPointAt(unsigned target, const sarn::Vec3& offset, float angle);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTPointAt; }
    unsigned m_target;
    float m_cosLimit;
    sarn::Vec3 m_offset;
};

// ---- weapons held in plan variables

class BAPConWeapon : public BAPCondition {
public:
    BAPVariable<Weapon*>* m_weapon;

protected:
    explicit BAPConWeapon(BAPVariable<Weapon*>* weapon) : m_weapon(weapon) {}
    Weapon* weapon() const { return m_weapon ? m_weapon->m_value : nullptr; }
};

class BAPConWeaponReadyToFire final : public BAPConWeapon {
    VH_AI_POOLED
    explicit BAPConWeaponReadyToFire(BAPVariable<Weapon*>* weapon) : BAPConWeapon(weapon) {}
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTWeaponReadyToFire; }
};

// True while the weapon may fire: it stops at the high heat and starts
// again only once cooled to the low one.
class BAPConWeaponHeat final : public BAPConWeapon {
    VH_AI_POOLED
    BAPConWeaponHeat(BAPVariable<Weapon*>* weapon, float high) : BAPConWeaponHeat(weapon, high, high) {}
    BAPConWeaponHeat(BAPVariable<Weapon*>* weapon, float high, float low)
        : BAPConWeapon(weapon), m_high(high), m_low(low)
    {
    }
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTWeaponHeat; }
    float m_high;
    float m_low;
    bool m_overheated = false;
};

// Magazine low (at most count rounds) or, in change mode, changed (not count).
class BAPConWeaponMagAmmo final : public BAPConWeapon {
    VH_AI_POOLED
    BAPConWeaponMagAmmo(BAPVariable<Weapon*>* weapon, BAPVariable<int>* count, bool changeMode)
        : BAPConWeapon(weapon), m_count(count), m_changeMode(changeMode)
    {
    }
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTWeaponMagAmmo; }
    BAPVariable<int>* m_count;
    bool m_changeMode;
};

// The weapon can reach the spotted target: always for a weapon that is not
// thrown, for a thrown one when a throw reaches it. The target's spotted
// place goes into the result.
class BAPConWeaponTargetReachable final : public BAPConWeapon {
    VH_AI_POOLED
    BAPConWeaponTargetReachable(BAPVariable<sarn::Vec3>* result, BAPVariable<Weapon*>* weapon,
                                BAPVariable<unsigned>* target)
        : BAPConWeapon(weapon), m_result(result), m_target(target)
    {
    }
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTWeaponTargetReachable; }
    BAPVariable<sarn::Vec3>* m_result;
    BAPVariable<unsigned>* m_target;
    Aimer m_aimer;
};

} // namespace kelv::vh::ai
