/*
 * Gives plan statements a bot whose answers are fields and whose calls are logged or stored. Path
 * queries read scripted fields and do not advance on their own, and the constructor ties the bot
 * to its own interpreter and input record. runStep executes a single statement against such a bot
 * and returns its flags, and PlacedInformation supplies records whose position and matrix are kept
 * in step.
 */
#pragma once
// A bot as plan statements reach it: the fake bot with an input record that
// drives every channel, a scripted path and the state a plan sets on record,
// run by the fake plan interpreter; and world records whose transformation
// and plug-ins a test sets.
#include <vector>

#include "ai/plan/BAPFlow.h"
#include "ai/plan/PlanBot.h"
#include "support/FakeAIBot.h"
#include "support/FakeAITimer.h"
#include "support/FakePlanInterpreter.h"

namespace vhtest {

class FakePlanBot : public FakeBot, public kelv::vh::ai::PlanBot {
public:
    explicit FakePlanBot(unsigned id = 0) : FakeBot(id, nullptr)
    {
        // Sets bits 0 to 54, one for each of 55 channels: 1 shifted by 55, minus 1. The 64-bit
        // type is needed, since shifting a 32-bit int that far is undefined.
        input.mappedMask = (std::uint64_t(1) << 55) - 1;
        interpreter = &planInterpreter;
    }

    kelv::sarn::io::PlayerInput* getPlayerInput() const override { return const_cast<kelv::sarn::io::PlayerInput*>(&input); }
    kelv::vh::ai::AIPlayer* getAIPlayer() const override { return aiPlayer; }

    bool initPathfinding(const kelv::sarn::Pos3& goal, int cache, float radius) override
    {
        // The three lists grow together, so one index describes one call, and a call is logged
        // even when pathStarts makes it fail.
        pathGoals.push_back(goal);
        pathCaches.push_back(cache);
        pathRadii.push_back(radius);
        return pathStarts;
    }
    bool getNewIntermediatePathPos(bool& reachedEnd, kelv::vh::ai::MapPos& next) override
    {
        // Both outputs are written even when the answer is false, and the same point comes back
        // until the test changes it.
        reachedEnd = pathEnded;
        next = nextPathPos;
        return pathHasPoint;
    }
    bool updatePath() override
    {
        ++pathUpdates;
        return true;
    }
    bool reachedEndOfPath() const override { return pathEnded; }
    float getMaxPathPosRemovalDistance() override { return removalDistance; }
    const kelv::sarn::Pos2& getCurrDesiredGoalPos() const override { return desiredGoal; }
    int getPathVehicle() const override { return pathVehicle; }

    void setChangeTarget(unsigned handle) override { changeTarget = handle; }
    void scoutInterrupt() override { scouting = true; }
    void setPlanLock(bool on) override { planLock = on; }
    void setInvAttention(float value) override { invAttention = value; }
    void setUpdateCurrentEquipment() override { updateEquipment = true; }
    void setHadPrecisionTimeStamp(float time) override { precisionStamps.push_back(time); }
    kelv::vh::ai::IAILandingZone* getLandingZone() const override { return landingZone; }
    void setLandingZone(kelv::vh::ai::IAILandingZone* zone) override { landingZone = zone; }
    float getAttackerStrength() const override { return attackerStrength; }
    bool getAimCorrection(kelv::vh::ai::AimCorrection& out) override
    {
        out = shot;
        // The copied pointers are replaced by ones into this bot, so a test sets correction and
        // hasProjectileData rather than pointers in shot, and the result must not be used after
        // the bot is gone.
        out.correction = &correction;
        out.hasProjectileData = &hasProjectileData;
        return true;
    }

    FakePlanInterpreter planInterpreter;
    kelv::vh::ai::AIPlayer* aiPlayer = nullptr; // not owned
    kelv::sarn::io::PlayerInput input;
    std::vector<kelv::sarn::Pos3> pathGoals;
    std::vector<int> pathCaches;
    std::vector<float> pathRadii;
    bool pathStarts = true;
    bool pathHasPoint = true;
    bool pathEnded = false;
    kelv::vh::ai::MapPos nextPathPos{0, 0, 0};
    int pathUpdates = 0;
    float removalDistance = 1.0f;
    kelv::sarn::Pos2 desiredGoal;
    int pathVehicle = 0;
    bool scouting = false;
    bool planLock = false;
    float invAttention = 1.0f;
    bool updateEquipment = false;
    std::vector<float> precisionStamps;
    float attackerStrength = 0.0f;
    kelv::vh::ai::IAILandingZone* landingZone = nullptr;
    kelv::vh::ai::AimCorrection shot;
    kelv::sarn::Vec3 correction;
    bool hasProjectileData = false;
};

// The flags of one step of a statement, run as a child is.
struct StepFlags {
    bool ok = true;
    bool done = false;
};

inline StepFlags runStep(kelv::vh::ai::BAPStatement& statement, kelv::vh::ai::Bot* bot)
{
    // Starts from ok true and done false, so a flag the statement leaves alone keeps that value.
    StepFlags f;
    kelv::vh::ai::runChild(&statement, bot, f.ok, f.done);
    return f;
}

// A record with a placement of its own.
class PlacedInformation : public FakeInformation {
public:
    explicit PlacedInformation(Pos3 at = {}, kelv::vh::ai::IAIObject* object = nullptr) : FakeInformation(object, at)
    {
        placement[3].set(at.x, at.y, at.z, 1.0f);
    }
    kelv::sarn::Mat4 getTransformation() override { return placement; }
    Pos3 getPosition() override { return position; }
    // Faces along the direction (unit, on the ground plane).
    void face(const kelv::sarn::Vec3& forward)
    {
        placement.setRow(2, forward);
        // The side row is forward turned a quarter on the ground: forward (0, 0, 1) gives (1, 0,
        // 0), and (1, 0, 0) gives (0, 0, -1). Row 1 stays as it was.
        placement.setRow(0, kelv::sarn::Vec3(forward.z, 0.0f, -forward.x));
    }
    void moveTo(const Pos3& at)
    {
        position = at;
        placement.setRow(3, at);
    }
    kelv::sarn::Mat4 placement;
};

} // namespace vhtest
