#pragma once
// Pointing a weapon at an object or a point: the aim executors ask the
// action each step for a direction from the weapon's frame, which the action
// solves with lead and elevation (and, on the ground, the bot's learnt
// correction). On their own they fail.
#include <cstdint>

#include "ai/core/Aimer.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPContext.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPAAimAt : public BAPAction {
public:
    enum AimAtType : int { AATPoint = 0, AATObject = 1 };
    ~BAPAAimAt() override { delete m_breakCondition; }
    BAPAAimAt(const BAPAAimAt&) = delete;
    BAPAAimAt& operator=(const BAPAAimAt&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTAimAt; }
    bool hasDefault() override { return false; }

    BAPCondition* getBreakCondition() const { return m_breakCondition; }
    virtual int getAimAtType() = 0;
    virtual bool getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, const sarn::Vec3& shooterVelocity,
                           bool scaleOffset, const sarn::Vec3& offsetScale, sarn::Vec3& aimVec, float precision,
                           float drag, float speed, float gravityScale, bool highArc, Bot* bot) = 0;
    virtual bool getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const = 0;
    virtual const sarn::Mat4& getAimerTransform() const { return m_aimerTransform; }
    virtual bool isAimingValid() const { return m_aimingValid; }
    // These answer false, writing nothing, before a successful solution.
    virtual bool getLastAimVec(sarn::Vec3& out) const;
    virtual bool getPredictedPosition(sarn::Pos3& out) const;
    virtual bool getImpactTime(float& out) const;
    // Where the shot along the frame's forward axis is t seconds after leaving the muzzle.
    virtual void getImpactPosition(sarn::Vec3& out, float t) const;

    // The bot's learnt correction, first brought up to date with its last
    // tracked shot; a zero vector for a bot that keeps none.
    static sarn::Vec3 correctAim(Bot* bot);

    sarn::Vec3 m_aimOffset;
    sarn::Vec3 m_entryVectors[8];
    std::uint32_t m_entryWords[3] = {};
    float m_lastAimUpdate = -5e9f;
    BAPCondition* m_breakCondition = nullptr;
    Aimer m_aimer;
    // Left by the turret entries: the errors still to turn, the horizontal
    // pi after a step that did not aim. The key turret regulates by their
    // change from one step to the next.
    float m_remainingHorizontalError = 0.0f;
    float m_remainingVerticalError = 0.0f;
    BAPVariable<bool>* m_validVariable = nullptr;
    BAPVariable<sarn::Vec3>* m_aimVariable = nullptr;
    sarn::Vec3 m_aimVec;
    sarn::Vec3 m_predictedPosition;
    sarn::Mat4 m_aimerTransform;
    float m_impactTime = 0.0f;
    bool m_aimingValid = false;

protected:
    BAPAAimAt() : BAPAction(0) {}
    BAPAAimAt(BAPVariable<bool>* valid, BAPVariable<sarn::Vec3>* aim)
        : BAPAction(0), m_validVariable(valid), m_aimVariable(aim)
    {
    }
    void take(BAPCondition* breakCondition, std::uint64_t controls, int planId);
    // Sets the aimer for the weapon; the muzzle in world coordinates.
    sarn::Vec3 prepare(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, bool scaleOffset,
                       const sarn::Vec3& offsetScale, float drag, float speed, float gravityScale);
    // Samples the relative target and solves; the stored results follow.
    bool solve(const sarn::Vec3& relativeTarget, const sarn::Vec3& relativeVelocity, float precision, bool highArc);
};

class BAPAAimAtObject final : public BAPAAimAt {
    VH_AI_POOLED
    BAPAAimAtObject(Bot* bot, unsigned target, const sarn::Pos3& aimOffset, BAPCondition* breakCondition,
                    std::uint64_t controls, int planId, bool useInformationPosition, BAPVariable<bool>* valid,
                    BAPVariable<sarn::Vec3>* aim);
    int getAimAtType() override { return AATObject; }
    bool getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, const sarn::Vec3& shooterVelocity,
                   bool scaleOffset, const sarn::Vec3& offsetScale, sarn::Vec3& aimVec, float precision, float drag,
                   float speed, float gravityScale, bool highArc, Bot* bot) override;
    bool getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const override;

    Bot* m_bot;
    unsigned m_target;
    bool m_useInformationPosition;
};

class BAPAAimAtPoint final : public BAPAAimAt {
    VH_AI_POOLED
    BAPAAimAtPoint(Bot* bot, BAPVariable<sarn::Vec3>* point, const sarn::Vec3& aimOffset, BAPCondition* breakCondition,
                   std::uint64_t controls, int planId, BAPVariable<bool>* valid, BAPVariable<sarn::Vec3>* aim);
    int getAimAtType() override { return AATPoint; }
    bool getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, const sarn::Vec3& shooterVelocity,
                   bool scaleOffset, const sarn::Vec3& offsetScale, sarn::Vec3& aimVec, float precision, float drag,
                   float speed, float gravityScale, bool highArc, Bot* bot) override;
    bool getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const override;

    BAPVariable<sarn::Vec3>* m_point;
    Bot* m_bot;
};

// The aircraft family: no learnt correction.
class BAPAAimAt3d : public BAPAction {
public:
    ~BAPAAimAt3d() override { delete m_breakCondition; }
    BAPAAimAt3d(const BAPAAimAt3d&) = delete;
    BAPAAimAt3d& operator=(const BAPAAimAt3d&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTAimAt; }
    bool hasDefault() override { return false; }

    virtual int getAimAtType() = 0;
    // The target object's record handle; none for a point.
    virtual unsigned getTargetHandle() const { return 0; }
    virtual bool getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const = 0;
    virtual bool getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, const sarn::Vec3& shooterVelocity,
                           sarn::Vec3& aimVec, float precision, float drag, float speed, float gravityScale,
                           bool highArc) = 0;
    virtual const sarn::Mat4& getAimerTransform() const { return m_aimerTransform; }
    virtual bool isAimVecValid() const { return m_aimingValid; }
    // These write the stored value always and answer whether it is valid.
    virtual bool getLastAimVec(sarn::Vec3& out);
    virtual bool getPredictedPosition(sarn::Vec3& out) const;
    virtual bool getImpactTime(float& out) const;
    virtual void getImpactPosition(sarn::Vec3& out, float t) const;
    virtual bool getNearestImpactPosition(sarn::Vec3& out, float& time) const;
    // The sampled target dt from now, in world coordinates.
    virtual void getPredictedPosition(float dt, sarn::Vec3& out) const;

    BAPCondition* m_breakCondition;
    sarn::Vec3 m_aimOffset;
    sarn::Vec3 m_controlVectors[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
    sarn::Vec3 m_entryVectors[4];
    sarn::Vec3 m_aimVec;
    sarn::Vec3 m_predictedPosition;
    sarn::Mat4 m_aimerTransform;
    float m_impactTime = 0.0f;
    bool m_aimingValid = false;
    Aimer m_aimer;
    std::uint32_t m_entryWords[4] = {};
    float m_lastAimUpdate = -5e9f;
    float m_controlValue; // handed to the aircraft controller
    float m_extraValue;   // stored only

protected:
    BAPAAimAt3d(const sarn::Vec3& aimOffset, BAPCondition* breakCondition, std::uint64_t controls, int planId, float a,
                float b);
    sarn::Vec3 muzzle() const { return m_aimerTransform.getRow(3); }
};

class BAPAAimAtObject3d final : public BAPAAimAt3d {
    VH_AI_POOLED
    BAPAAimAtObject3d(Bot* bot, unsigned target, const sarn::Pos3& aimOffset, BAPCondition* breakCondition,
                      std::uint64_t controls, int planId, float a, float b);
    int getAimAtType() override { return BAPAAimAt::AATObject; }
    unsigned getTargetHandle() const override { return m_target; }
    bool getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const override;
    bool getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, const sarn::Vec3& shooterVelocity,
                   sarn::Vec3& aimVec, float precision, float drag, float speed, float gravityScale,
                   bool highArc) override;
    Bot* m_bot;
    unsigned m_target;
};

class BAPAAimAtPoint3d final : public BAPAAimAt3d {
    VH_AI_POOLED
    // The target is point + offset.
    BAPAAimAtPoint3d(const sarn::Pos3& point, const sarn::Pos3& offset, BAPCondition* breakCondition,
                     std::uint64_t controls, int planId, float a, float b);
    int getAimAtType() override { return BAPAAimAt::AATPoint; }
    bool getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const override;
    bool getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, const sarn::Vec3& shooterVelocity,
                   sarn::Vec3& aimVec, float precision, float drag, float speed, float gravityScale,
                   bool highArc) override;
    sarn::Pos3 m_point;
    sarn::Vec3 m_storedMuzzle;
};

} // namespace kelv::vh::ai
