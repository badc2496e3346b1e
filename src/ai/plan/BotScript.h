#pragma once
// A bot's plan: a tree of statements whose root the bot holds. Every level of
// the tree runs through the bot's plan interpreter, which calls a statement's
// own execute when no vehicle executor serves its type. Conditions are the
// small tests that statements evaluate.
#include <cstdint>
#include <string>

#include "ai/core/AIEnums.h"
#include "ai/core/PlanInterpreter.h"
#include "ai/plan/BAPPool.h"

namespace kelv::vh::ai {

class Bot;

// A bot takes no plan of more levels: each level runs on the stack of the
// one above it.
constexpr int c_maxPlanDepth = 64;

class BotScript {
public:
    // ok false: the statement failed; done true: it finished. A statement that
    // does neither this step leaves the flags as it found them. The result is
    // only passed up.
    virtual bool execute(Bot* bot, bool& ok, bool& done) = 0;
    // Whether the tree from here holds more than that many levels. A
    // statement holding others answers levels < 1 or asks each of them with
    // one level less, so the walk never goes deeper than the limit.
    virtual bool deeperThan(int levels) { return levels < 1; }
    virtual ~BotScript() = default;
};

class BAPStatement : public BotScript {
public:
    ~BAPStatement() override;

    // Bit n: the statement drives input channel n.
    virtual std::uint64_t getControls() { return m_controls; }
    virtual int getId() = 0;
    // False for the kinds that need an executor of the bot's vehicle.
    virtual bool hasDefault() = 0;
    virtual void debug(BotScriptDebugger::DebugLevel level, std::string& text);

    // Whoever took the statement in: its parent statement, the generator of
    // a plan's root, or the bot. Nothing in the plan reads it.
    void* m_parent = nullptr;
    std::uint64_t m_controls = 0;
    // The generator that built it; a generator reuses a plan whose root is its own.
    int m_planId;

    // Made and destroyed, for diagnostics only.
    static int news;
    static int destroys;

protected:
    explicit BAPStatement(int planId);
};

class BAPCondition {
public:
    virtual bool evaluate(Bot* bot) = 0;
    virtual int getConditionType() const = 0;
    virtual ~BAPCondition() = default;

    // The statement or condition operator that holds it.
    void* m_owner = nullptr;
};

enum BAPConditionType : int {
    BAPCTLookDeviation = 0, BAPCTPrecision = 1, BAPCTPrecision3d = 2, BAPCTBombPrecision3d = 3, BAPCTAnd = 4,
    BAPCTEndOfPath = 5, BAPCTFalse = 6, BAPCTGeneric1arg = 7, BAPCTGeneric2arg = 8, BAPCTInsideBattleZone = 9,
    BAPCTIteration = 10, BAPCTLineOfFire = 11, BAPCTNot = 12, BAPCTObjectBehind = 13, BAPCTObjectDistance = 14,
    BAPCTObjectDistanceToPoint = 15, BAPCTObjectEnemyOccupied = 16, BAPCTObjectExists = 17, BAPCTObjectHealth = 18,
    BAPCTObjectInFront = 19, BAPCTObjectInLandingZone = 20, BAPCTObjectInsideFrustum = 21,
    BAPCTObjectLineOfFire = 22, BAPCTObjectMoved = 23, BAPCTObjectOccupied = 24, BAPCTObjectSpeed = 25,
    BAPCTObjectTouchingLand = 26, BAPCTObjectValidAiming = 27, BAPCTObjectValidPosition = 28,
    BAPCTObjectVisible = 29, BAPCTOr = 30, BAPCTPointAt = 31, BAPCTPosition = 32, BAPCTSharedCondition = 33,
    BAPCTTime = 34, BAPCTTrue = 35, BAPCTWeaponMagAmmo = 36, BAPCTWeaponReadyToFire = 37,
    BAPCTWeaponTargetReachable = 38, BAPCTWeaponHeat = 39, BAPCTOpLessThan = 40,
};

class BAPConTrue final : public BAPCondition {
    VH_AI_POOLED
    bool evaluate(Bot*) override { return true; }
    int getConditionType() const override { return BAPCTTrue; }
};

class BAPConFalse final : public BAPCondition {
    VH_AI_POOLED
    bool evaluate(Bot*) override { return false; }
    int getConditionType() const override { return BAPCTFalse; }
};

} // namespace kelv::vh::ai
