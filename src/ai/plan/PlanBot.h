#pragma once
// The bot as plan statements reach it: beyond what the framework drives,
// its input record, its path, its plan lock and change target, its shot
// record and its player. The bot core implements it; a plan run by a bot
// that does not treats what it needs as missing.
#include "ai/core/Bot.h"
#include "ai/core/MapPos.h"
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class AIPlayer;
class IAILandingZone;

// What the aim actions learn their correction from: the bot's tracked shot.
struct AimCorrection {
    sarn::Vec3* correction = nullptr;
    bool* hasProjectileData = nullptr;
    bool passedPoint = false;
    sarn::Vec3 firePosition;
    sarn::Vec3 prePoint;
    sarn::Vec3 postPoint;
    sarn::Vec3 projectileTargetPoint;
    float lastFiringTime = 0.0f;
};

// A second face of the bot, beside Bot.
class PlanBot {
public:
    virtual ~PlanBot() = default;

    virtual sarn::io::PlayerInput* getPlayerInput() const = 0;
    virtual AIPlayer* getAIPlayer() const = 0;

    // ---- path (caches as the bot numbers them)
    virtual bool initPathfinding(const sarn::Pos3& goal, int cache, float goalRadius) = 0;
    virtual bool getNewIntermediatePathPos(bool& reachedEnd, MapPos& next) = 0;
    virtual bool updatePath() = 0;
    virtual bool reachedEndOfPath() const = 0;
    virtual float getMaxPathPosRemovalDistance() = 0;
    virtual const sarn::Pos2& getCurrDesiredGoalPos() const = 0;
    // The pathfinding vehicle index of its equipment, -1 for none.
    virtual int getPathVehicle() const = 0;

    // ---- state a plan sets
    virtual void setChangeTarget(unsigned handle) = 0;
    virtual void scoutInterrupt() = 0;
    virtual void setPlanLock(bool on) = 0;
    virtual void setInvAttention(float value) = 0;
    virtual void setUpdateCurrentEquipment() = 0;
    virtual void setHadPrecisionTimeStamp(float time) = 0;
    // The zone of the bot's landing order; null without one. Not owned.
    virtual IAILandingZone* getLandingZone() const = 0;
    virtual void setLandingZone(IAILandingZone* zone) = 0;

    // ---- threat and shots
    virtual float getAttackerStrength() const = 0;
    // False when the bot keeps no shot record.
    virtual bool getAimCorrection(AimCorrection& out) = 0;
};

// The plan face of a bot, null for one without it.
inline PlanBot* planBot(Bot* bot) { return dynamic_cast<PlanBot*>(bot); }

} // namespace kelv::vh::ai
