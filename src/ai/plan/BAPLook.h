#pragma once
// Where a bot looks, which weapon it holds, an expression run once, an idle
// wait, and the pose rule the move and pose actions carry: standing,
// crouching or lying by the threat around the bot and the water it stands in.
#include <cstdint>

#include "ai/knowledge/AIObject.h" // SoldierPose
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPContext.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Weapon;

// The look entries ask for a direction each step; run on its own a look fails.
class BAPALook : public BAPAction {
public:
    ~BAPALook() override;
    BAPALook(const BAPALook&) = delete;
    BAPALook& operator=(const BAPALook&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTLookAt; }
    bool hasDefault() override { return false; }
    virtual sarn::Vec3 getLookDirection(bool& ok) = 0;
    BAPCondition* getBreakCondition() const { return m_breakCondition; }
    // How far off the look may be and still count as on its direction.
    float getLookTolerance() const { return m_lookParameter; }

    BAPCondition* m_breakCondition;
    float m_lookParameter;
    // Left by the look entries: the horizontal error still to turn (pi after
    // a step that did not look) and the camera's forward axis after the step.
    float m_remainingHorizontalError = 0.0f;
    sarn::Vec3 m_cameraForward;

protected:
    BAPALook(float lookParameter, BAPCondition* breakCondition, std::uint64_t controls, int planId);
};

// Along the facing of the equipment the bot had when the plan was made.
class BAPALookAhead final : public BAPALook {
    VH_AI_POOLED
    BAPALookAhead(Bot* bot, float lookParameter, BAPCondition* breakCondition, std::uint64_t controls, int planId);
    sarn::Vec3 getLookDirection(bool& ok) override;
    unsigned m_equipment;
};

// Towards an object, from the bot's equipment; not normalised.
class BAPALookAtObject final : public BAPALook {
    VH_AI_POOLED
    BAPALookAtObject(Bot* bot, unsigned target, float lookParameter, BAPCondition* breakCondition,
                     std::uint64_t controls, int planId);
    sarn::Vec3 getLookDirection(bool& ok) override;
    Bot* m_bot;
    unsigned m_target;
};

class BAPALookInDir final : public BAPALook {
    VH_AI_POOLED
    BAPALookInDir(const sarn::Vec3& direction, float lookParameter, BAPCondition* breakCondition,
                  std::uint64_t controls, int planId);
    sarn::Vec3 getLookDirection(bool& ok) override;
    sarn::Vec3 m_direction;
};

// Selects a weapon of the bot's equipment by its selection channel and
// reloads an empty one; done once the weapon in hand is ready to fire.
class BAPAChangeWeapon final : public BAPAction {
    VH_AI_POOLED
    BAPAChangeWeapon(Bot* bot, int weaponIndex, int planId);
    ~BAPAChangeWeapon() override;
    BAPAChangeWeapon(const BAPAChangeWeapon&) = delete;
    BAPAChangeWeapon& operator=(const BAPAChangeWeapon&) = delete;
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTChangeWeapon; }
    bool hasDefault() override { return true; }

    Bot* m_bot;
    int m_weaponIndex;
    Weapon* m_weapon = nullptr; // a reference held, as its fire arm may go first
    int m_selectChannel = -1; // -1: none the input record has
};

// Runs its expression once.
class BAPAEvaluate final : public BAPStatement {
public:
    explicit BAPAEvaluate(BAPExpression* expression) : BAPStatement(0), m_expression(expression) {}
    ~BAPAEvaluate() override { delete m_expression; }
    BAPAEvaluate(const BAPAEvaluate&) = delete;
    BAPAEvaluate& operator=(const BAPAEvaluate&) = delete;
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTEvaluate; }
    bool hasDefault() override { return true; }
    BAPExpression* m_expression;
};

// Holds its channels until the condition does.
class BAPAIdle final : public BAPAction {
    VH_AI_POOLED
    BAPAIdle(BAPCondition* condition, std::uint64_t controls, int planId);
    ~BAPAIdle() override { delete m_condition; }
    BAPAIdle(const BAPAIdle&) = delete;
    BAPAIdle& operator=(const BAPAIdle&) = delete;
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTIdle; }
    bool hasDefault() override { return true; }
    void debug(BotScriptDebugger::DebugLevel level, std::string& text) override;
    BAPCondition* m_condition;
};

// The pose rule: under enough incoming fire one pose, else the normal pose
// where the bot's side holds control and the danger pose where it does not;
// decided at most once per time duration; water forces the bot up.
class BAPAComponentSoldierPose {
public:
    BAPAComponentSoldierPose(SoldierPose normalPose, SoldierPose incommingFirePose, float fireObjectsThreshold,
                             SoldierPose dangerPose, float controlThreshold, float timeDuration);
    virtual ~BAPAComponentSoldierPose() = default;

    virtual void setNormalPose(SoldierPose p) { m_normalPose = p; }
    virtual void setIncommingFirePose(SoldierPose p) { m_incommingFirePose = p; }
    virtual void setFireObjectsThreshold(float t) { m_fireObjectsThreshold = t; }
    virtual void setDangerPose(SoldierPose p) { m_dangerPose = p; }
    virtual void setControlThreshold(float t) { m_controlThreshold = t; }
    virtual void setTimeDuration(float t) { m_timeDuration = t; }
    virtual SoldierPose getNormalPose() { return m_normalPose; }
    virtual SoldierPose getIncommingFirePose() { return m_incommingFirePose; }
    virtual float getFireObjectsThreshold() { return m_fireObjectsThreshold; }
    virtual SoldierPose getDangerPose() { return m_dangerPose; }
    virtual float getControlThreshold() { return m_controlThreshold; }
    virtual float getTimeDuration() { return m_timeDuration; }
    virtual SoldierPose getCurrentPose() { return m_currentPose; }
    virtual SoldierPose computeCurrentPose(float fireObjects, float control, float time, const sarn::Pos3& position);

    SoldierPose m_normalPose;
    SoldierPose m_incommingFirePose;
    float m_fireObjectsThreshold;
    SoldierPose m_dangerPose;
    SoldierPose m_currentPose;
    float m_controlThreshold;
    float m_timeDuration;
    float m_lastPoseTime;
};

// A draw in (0, 1] from the engine's generator.
float planRandom();

// Sets a channel of the bot's input record; a channel outside the record is
// left alone with one warning per statement kind.
void setPlanInput(Bot* bot, int channel, float value);

} // namespace kelv::vh::ai
