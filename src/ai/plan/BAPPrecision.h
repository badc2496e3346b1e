#pragma once
// Whether the aim is good enough to fire: each test is tied to an aim or a
// look action of the same plan and reads what it computed last. A precise
// aim stamps the time on the bot.
#include "ai/plan/BotScript.h"

namespace kelv::vh::ai {

class BAPAAimAt;
class BAPAAimAt3d;
class BAPALook;

class BAPConnectedCondition : public BAPCondition {};

// The look direction lies within the angle of the camera's.
class BAPCConLookDeviation final : public BAPConnectedCondition {
    VH_AI_POOLED
    BAPCConLookDeviation(BAPALook* lookAction, float maxAngle, bool horizontalOnly);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTLookDeviation; }
    float m_minCosine;
    BAPALook* m_lookAction;
    bool m_horizontalOnly;
};

// The predicted shot passes the target closely enough: at once, or, waiting
// for the closest approach, once the miss distance grows again.
class BAPCConPrecision final : public BAPConnectedCondition {
    VH_AI_POOLED
    BAPCConPrecision(unsigned target, BAPAAimAt* aimAction, float precision, bool waitForClosest);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTPrecision; }
    unsigned m_target;
    float m_precisionSq;
    BAPAAimAt* m_aimAction;
    bool m_waitForClosest;
    float m_closestSq;
};

class BAPCConPrecision3d final : public BAPConnectedCondition {
    VH_AI_POOLED
    BAPCConPrecision3d(unsigned target, BAPAAimAt3d* aimAction, float precision, bool waitForClosest);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTPrecision3d; }
    unsigned m_target;
    float m_precisionSq;
    BAPAAimAt3d* m_aimAction;
    bool m_waitForClosest;
    float m_closestSq;
};

// A bomb's fall meets the target at its impact time or at its nearest pass.
class BAPCConBombPrecision3d final : public BAPConnectedCondition {
    VH_AI_POOLED
    BAPCConBombPrecision3d(BAPAAimAt3d* aimAction, float precision, bool waitForClosest);
    bool evaluate(Bot* bot) override;
    int getConditionType() const override { return BAPCTBombPrecision3d; }
    float m_precisionSq;
    BAPAAimAt3d* m_aimAction;
    float m_closestImpactSq;
    float m_closestNearestSq;
    bool m_waitForClosest;
};

} // namespace kelv::vh::ai
