/*
 * Answers an engine's interface from plain fields, with no simulation behind them. Setters write a
 * field and the matching getter reads it back, while ratio, differential speed, braking and gear
 * timer have no setter here, so a test writes those fields itself. feedbackLoop is scripted too:
 * it logs its input and answers a preset number.
 */
#pragma once
// An engine's physics node whose state is public fields.
#include <vector>

#include "physics/IPhysicsEngine.h"

namespace vhtest {

class FakePhysicsEngine : public kelv::sarn::physics::IPhysicsEngine {
public:
    float getEngineSpeed() const override { return engineSpeed; }
    void setEngineSpeed(float v) override { engineSpeed = v; }
    float getFeedbackValue() const override { return feedback; }
    void setFeedbackValue(float v) override { feedback = v; }
    float getDifferentialValue() const override { return differential; }
    void setDifferentialValue(float v) override { differential = v; }
    bool getStateFlag() const override { return flag; }
    void setStateFlag(bool on) override { flag = on; }
    unsigned getGear() const override { return gear; }
    void setGear(unsigned g) override { gear = g; }
    float getCurrentRatio() const override { return ratio; }
    float getCurrentDifferentialRPM(float) const override { return differentialRpm; }
    bool getIsBraking() const override { return braking; }
    float getGearChangeTimer() const override { return gearChangeTimer; }
    float feedbackLoop(const kelv::sarn::Vec3& change, const kelv::sarn::Vec3&) override
    {
        // Only the first vector is logged, one entry a call; the second is dropped, and the answer
        // comes from feedbackAnswer, not from feedback.
        fedBack.push_back(change);
        return feedbackAnswer;
    }

    float engineSpeed = 0.0f;
    float feedback = 0.0f;
    float differential = 0.0f;
    bool flag = false;
    unsigned gear = 0;
    float ratio = 1.0f;
    float differentialRpm = 0.0f;
    bool braking = false;
    float gearChangeTimer = 0.0f;
    float feedbackAnswer = 0.0f;
    std::vector<kelv::sarn::Vec3> fedBack;
};

} // namespace vhtest
