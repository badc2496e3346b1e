#pragma once
// Single controls and bot state: holding a button, clearing controls,
// sensing, turning, rolling an aircraft, holding a soldier pose, and the
// bookkeeping actions that change the bot rather than its input. Most carry
// parameters for their vehicle's executor and fail when run on their own.
#include <cstdint>

#include "ai/plan/BAPContext.h"
#include "ai/plan/BAPLook.h"
#include "io/Input.h"

namespace kelv::vh::ai {

// Presses while the press condition holds; a pressed channel waits for the
// release condition (none: released at once). The stop condition ends it.
class BAPATriggerContinously final : public BAPAction {
    VH_AI_POOLED
    BAPATriggerContinously(sarn::io::PlayerInputMap input, BAPCondition* pressCondition,
                           BAPCondition* releaseCondition, BAPCondition* stopCondition, std::uint64_t controls,
                           int planId);
    ~BAPATriggerContinously() override;
    BAPATriggerContinously(const BAPATriggerContinously&) = delete;
    BAPATriggerContinously& operator=(const BAPATriggerContinously&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTTriggerContinously; }
    bool hasDefault() override { return false; }

    sarn::io::PlayerInputMap m_input;
    BAPCondition* m_pressCondition;
    BAPCondition* m_releaseCondition;
    BAPCondition* m_stopCondition;
    bool m_pressed = false;
};

// Clears the steering, look and button channels, or one channel.
class BAPAResetControls final : public BAPAction {
    VH_AI_POOLED
    BAPAResetControls(bool resetSteering, bool resetLook, bool resetButtons, int planId);
    BAPAResetControls(sarn::io::PlayerInputMap input, int planId);

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTResetControls; }
    bool hasDefault() override { return false; }
    bool hasSingleInput() const { return m_controls != 0; }
    sarn::io::PlayerInputMap getInput() const { return m_input; }

    bool m_resetSteering;
    bool m_resetLook;
    bool m_resetButtons;
    sarn::io::PlayerInputMap m_input;
};

// Watches until the attention condition holds, then the bot attends fully.
class BAPASense final : public BAPAction {
    VH_AI_POOLED
    BAPASense(BAPCondition* attentionCondition, BAPCondition* breakCondition, int planId);
    ~BAPASense() override;
    BAPASense(const BAPASense&) = delete;
    BAPASense& operator=(const BAPASense&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTSense; }
    bool hasDefault() override { return false; }

    BAPCondition* m_attentionCondition;
    BAPCondition* m_breakCondition;
};

class BAPATurn : public BAPAction {
public:
    ~BAPATurn() override;
    BAPATurn(const BAPATurn&) = delete;
    BAPATurn& operator=(const BAPATurn&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTTurn; }
    bool hasDefault() override { return false; }
    // The direction to face in world coordinates, and whether it is known.
    virtual sarn::Vec3 getDirection(bool& valid) = 0;

    BAPCondition* m_breakCondition;
    float m_tolerance; // radians
    float m_entryValue1 = 0.0f;
    float m_entryValue2 = 0.0f;
    sarn::Vec3 m_entryVector;

protected:
    BAPATurn(float tolerance, BAPCondition* breakCondition, std::uint64_t controls, int planId);
};

class BAPATurnTowardsDirection final : public BAPATurn {
    VH_AI_POOLED
    BAPATurnTowardsDirection(const sarn::Vec3& direction, float tolerance, BAPCondition* breakCondition,
                             std::uint64_t controls, int planId);
    sarn::Vec3 getDirection(bool& valid) override;
    sarn::Vec3 m_direction;
};

// From the bot's equipment to the object, neither normalised nor flattened.
class BAPATurnTowardsObject final : public BAPATurn {
    VH_AI_POOLED
    BAPATurnTowardsObject(Bot* bot, unsigned target, float tolerance, BAPCondition* breakCondition,
                          std::uint64_t controls, int planId);
    sarn::Vec3 getDirection(bool& valid) override;
    Bot* m_bot;
    unsigned m_target;
};

// Rolls an aircraft to the roll value (radians) on the side of the roll
// mode; its heading and up axis are taken when it is made.
class BAPARoll3d final : public BAPAction {
    VH_AI_POOLED
    BAPARoll3d(Bot* bot, int rollMode, float rollValue, float maxSpeed, BAPCondition* breakCondition,
               std::uint64_t controls, float altitude, int planId);
    ~BAPARoll3d() override;
    BAPARoll3d(const BAPARoll3d&) = delete;
    BAPARoll3d& operator=(const BAPARoll3d&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTRoll3d; }
    bool hasDefault() override { return false; }
    float getMaxSpeed() const { return m_maxSpeed; }
    BAPCondition* getBreakCondition() const { return m_breakCondition; }

    float m_maxSpeed;
    float m_rollValue;
    int m_rollMode;
    // The least height above the ground kept while rolling.
    float m_altitude;
    float m_entryValues[10] = {};
    sarn::Vec3 m_startHeading;
    sarn::Vec3 m_startUp;
    sarn::Vec3 m_startUpCopy;
    BAPCondition* m_breakCondition;
    // The attitude at the executor's last step.
    sarn::Vec3 m_previousRight{1.0f, 0.0f, 0.0f};
    sarn::Vec3 m_previousUp{0.0f, 1.0f, 0.0f};
};

// Holds a soldier pose by the pose rule; always claims the lie and crouch channels.
class BAPASoldierPose final : public BAPAction, public BAPAComponentSoldierPose {
    VH_AI_POOLED
    BAPASoldierPose(SoldierPose pose, BAPCondition* runCondition, int planId);
    BAPASoldierPose(SoldierPose pose, BAPCondition* runCondition, BAPCondition* breakCondition, int planId);
    BAPASoldierPose(SoldierPose normalPose, SoldierPose incomingFirePose, int fireObjectsThreshold,
                    SoldierPose dangerPose, float controlThreshold, BAPCondition* runCondition,
                    BAPCondition* breakCondition, int planId);
    ~BAPASoldierPose() override;
    BAPASoldierPose(const BAPASoldierPose&) = delete;
    BAPASoldierPose& operator=(const BAPASoldierPose&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTSoldierPose; }
    bool hasDefault() override { return false; }
    BAPCondition* getRunCondition() const { return m_runCondition; }
    BAPCondition* getBreakCondition() const { return m_breakCondition; }

    BAPCondition* m_runCondition;
    BAPCondition* m_breakCondition;
};

// The next decision looks at the vehicle the bot controls again.
class BAPAUpdateVehicle final : public BAPAction {
    VH_AI_POOLED
    explicit BAPAUpdateVehicle(int planId) : BAPAction(planId) {}
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTUpdateVehicle; }
    bool hasDefault() override { return true; }
};

// Adds the amount to the notifications of the bot's record of the target.
class BAPANotifyBot final : public BAPAction {
    VH_AI_POOLED
    enum Type : int { NTSpotted = 0 };
    BAPANotifyBot(Type type, BAPVariable<int>* amount, BAPVariable<unsigned int>* target)
        : BAPAction(0), m_type(type), m_amount(amount), m_targetVariable(target)
    {
    }
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTNotifyBot; }
    bool hasDefault() override { return true; }

    Type m_type;
    BAPVariable<int>* m_amount;
    BAPVariable<unsigned int>* m_targetVariable;
};

// Turns the physics of the bot's own primary object on or off.
class BAPAPhysicsEnable final : public BAPAction {
    VH_AI_POOLED
    explicit BAPAPhysicsEnable(bool enable) : BAPAction(0), m_enable(enable) {}
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTPhysicsEnable; }
    bool hasDefault() override { return true; }
    bool m_enable;
};

} // namespace kelv::vh::ai
